// ShaderDialektTest.cpp -- the dialect's translation to HLSL as text: prelude, signatures and semantics,
// declarations, defines, includes and preprocessor messages.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "Kern/Quarn_System.h"
#include "LogMitschnitt.h"
#include "Shading/Quarn_ShaderDialekt.h"
#include "TestShader.h"

namespace
{
// Every test goes through this helper, so the rule about the final zero byte is checked for each
// translated source. It uses EXPECT because gtest's ASSERT macros only work in functions that
// return void.
std::string Uebersetze(const char* quelle, bool pixel = false, const Quarn_ShaderDefines& defines = {})
{
    TSpeicher t;
    UebersetzeShaderDialekt(t, quelle, defines, pixel);
    // The result ends in exactly one zero byte, which its size counts.
    EXPECT_GE(t.GetGroesse(), 1u);
    EXPECT_EQ(t.GetDaten()[t.GetGroesse() - 1], 0);
    std::string text(reinterpret_cast<const char*>(t.GetDaten()), t.GetGroesse() - 1);
    // A zero byte in the middle would cut the shader short for anyone who reads it as a C string.
    EXPECT_EQ(text.find('\0'), std::string::npos);
    return text;
}

// The translation without what the prelude leaves in the text.
std::string Koerper(const char* quelle, bool pixel = false, const Quarn_ShaderDefines& defines = {})
{
    // Translated once from an empty source and kept for all later calls.
    static const std::string prelude = Uebersetze("");
    std::string text = Uebersetze(quelle, pixel, defines);
    // Cutting by length is only right if the text really begins with the prelude, so that is
    // checked first.
    EXPECT_EQ(text.compare(0, prelude.size(), prelude), 0) << text;
    return text.substr(prelude.size());
}

// The signature the translation wrote, from "void main( " to its ")".
std::string Signatur(const std::string& text, size_t ab = 0)
{
    // Searching from ab lets a caller find a later signature. The end is the first ")", which
    // works because the parameters themselves contain no parentheses.
    const size_t a = text.find("void main( ", ab);
    if (a == std::string::npos)
        return "";
    return text.substr(a, text.find(')', a) - a + 1);
}
} // namespace

TEST(ShaderDialekt, PreludeNamesTheGlBackEndAndKeepsEveryOtherLine)
{
    const std::string p = kShaderPrelude;
    size_t zeilen = 0;
    for (char c : p)
        zeilen += c == '\n';
    EXPECT_EQ(zeilen, 23u);
    EXPECT_EQ(p.back(), '\n');
    // The Direct3D text is 1292 characters; its first line is one character longer than ours.
    EXPECT_EQ(p.size(), 1291u);
    EXPECT_EQ(p.substr(0, p.find('\n')), "#define GRAFIK_OPENGL 1");
    EXPECT_NE(p.find("\n#define SAMPLE_2D_LOD( name, tex, lod) tex2Dlod( name, float4( tex.xy, 0.0f, lod))\n"),
              std::string::npos);
    EXPECT_NE(p.find("\nfloat4 MachV4(float x) { return float4( x, x, x, x); }\n#line 1\n"), std::string::npos);

    // The prelude's macros reach the source; GRAFIK_DIRECTX is not defined here.
    const std::string k = Koerper("#if GRAFIK_OPENGL == 1 && !defined(GRAFIK_DIRECTX)\nja\n#endif\n"
                                  "DEF_SAMPLER_2D( T); SAMPLE_CUBE( W, v)\n");
    // The condition holds only if one back end's name is defined and the other's is not, so "ja"
    // proves both.
    EXPECT_NE(k.find("ja"), std::string::npos) << k;
    EXPECT_NE(k.find("sampler2D T; texCUBE( W, v)"), std::string::npos) << k;
}

TEST(ShaderDialekt, SpriteSourcesGetTheirSemantics)
{
    // The first vertex input and the first output take POSITION0, and the rest count up from
    // TEXCOORD0, inputs and outputs each on their own.
    EXPECT_EQ(
        Signatur(Uebersetze(TestShader::kSpriteVS)),
        "void main( float2 vertexPos : POSITION0, float3 instZielPos : TEXCOORD0, float2 instGroesse : TEXCOORD1, "
        "float4 instGrafik : TEXCOORD2, float4 instFarbe : TEXCOORD3, float2 instParam : TEXCOORD4, "
        "out float4 fragPos : POSITION0, out float4 fragFarbe : TEXCOORD0, out float2 fragTex : TEXCOORD1, "
        "out float4 fragTexGrenz : TEXCOORD2)");
    const std::string ps = Uebersetze(TestShader::kSpritePS, true);
    // The pixel inputs start at TEXCOORD0 because a pixel shader has no position input here.
    // fragFarbe, fragTex and fragTexGrenz so get the same numbers as the vertex outputs of these
    // names, which is what connects the two stages.
    EXPECT_EQ(Signatur(ps), "void main( float4 fragFarbe : TEXCOORD0, float2 fragTex : TEXCOORD1, "
                            "float4 fragTexGrenz : TEXCOORD2, out float4 ergFarbe : COLOR0)");
    EXPECT_EQ(ps.find('$'), std::string::npos);
    EXPECT_EQ(ps.find("$rein"), std::string::npos);
    EXPECT_NE(ps.find("sampler2D Textur;"), std::string::npos);
}

TEST(ShaderDialekt, SignaturesAndDeclarations)
{
    // In the row "register counts" a matrix advances the number by its first dimension: float3x4 m
    // goes from 5 to 8. The array float4 d[3] advances it by 3, from 8 to 11. acht[8] moves it by
    // one only, and float4x4 zwei[2] by four, from 1 to 5. The order of declarations therefore
    // decides the semantics, and vertex outputs must match pixel inputs in it.
    struct Fall
    {
        const char* name;
        const char* quelle;
        bool pixel;
        const char* erwartet; // the whole text after the prelude; the preprocessor ends the last line
    } faelle[] = {
        {"matrix input spans four registers",
         "$rein float2 a;$rein float4x4 m;$rein float4 b;$raus float4 p;$raus float4 f;$main()", false,
         "void main( float2 a : POSITION0, float4x4 m : TEXCOORD0, float4 b : TEXCOORD4, out float4 p : POSITION0, "
         "out float4 f : TEXCOORD0)\n"},
        {"pixel shader", "$rein float4 f;$raus float4 e;$main()", true,
         "void main( float4 f : TEXCOORD0, out float4 e : COLOR0)\n"},
        {"no inputs", "$raus float4 p;$raus float2 t;$main() {}", false,
         "void main( out float4 p : POSITION0, out float2 t : TEXCOORD0) {}\n"},
        {"no $main(): declarations still removed", "$rein float2 a; x $raus float4 b; y", false, " x  y\n"},
        {"$main with a blank loses only its $", "$rein float2 a;$main( ) z", false, "main( ) z\n"},
        {"$rein without blank is removed, not collected", "$reinfloat4 x;$rein float2 a;$main()", false,
         "void main( float2 a : POSITION0)\n"},
        {"declaration without ; drops the rest", "vorher $rein float2 a nachher\nmehr", false, "vorher "},
        {"second $main() gets a second signature", "$rein float2 a;$main()$main()", false,
         "void main( float2 a : POSITION0)void main( float2 a : POSITION0)\n"},
        {"white space after the blank is skipped", "$rein \t  float2 a;$main()", false,
         "void main( float2 a : POSITION0)\n"},
        {"register counts",
         "$rein float2 p;$rein float4 acht[8];$rein float4x4 zwei[2];$rein float3x4 m;"
         "$rein float4 d[3];$rein float f;$main()",
         false,
         "void main( float2 p : POSITION0, float4 acht[8] : TEXCOORD0, float4x4 zwei[2] : TEXCOORD1, "
         "float3x4 m : TEXCOORD5, float4 d[3] : TEXCOORD8, float f : TEXCOORD11)\n"},
        {"outputs count registers too", "$raus float4 p;$raus float4x3 m;$raus float2 t[2];$raus float4 f;$main()",
         false,
         "void main( out float4 p : POSITION0, out float4x3 m : TEXCOORD0, out float2 t[2] : TEXCOORD4, "
         "out float4 f : TEXCOORD6)\n"},
        {"pixel outputs", "$raus float4 a;$raus float4 b;$main()", true,
         "void main( out float4 a : COLOR0, out float4 b : COLOR1)\n"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Koerper(f.quelle, f.pixel), f.erwartet) << f.name;
}

TEST(ShaderDialekt, DefinesComeFirstAndSourceLinesCountAfterThem)
{
    const std::string k =
        Koerper("#if EFFEKTSTUFE == 1\neins\n#endif\nFARBE __LINE__\n", true, {{"EFFEKTSTUFE", "1"}, {"FARBE", "rot"}});
    EXPECT_NE(k.find("eins"), std::string::npos) << k;
    // Line 4 of the source follows the two define lines.
    EXPECT_NE(k.find("rot 6"), std::string::npos) << k;
    // The value decides, not the mere presence of the name.
    EXPECT_EQ(Koerper("#if EFFEKTSTUFE == 1\neins\n#endif\n", true, {{"EFFEKTSTUFE", "0"}}).find("eins"),
              std::string::npos);
}

TEST(ShaderDialekt, IncludesAreReadBelowTheApplicationFolder)
{
    LogMitschnitt log;
    // gSystem is shared by all tests, so the old folder is kept here and put back at the end.
    const std::filesystem::path alt = gSystem.anwendungsOrdner;
    gSystem.anwendungsOrdner = log.ordner.pfad;
    std::filesystem::create_directories(log.ordner.pfad / "Shader");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the translation opens it.
    std::ofstream(log.ordner.pfad / "Shader" / "teil.inc") << "float4 ausDemTeil;\n";

    const std::string k = Koerper("#include \"Shader/teil.inc\"\nnachher\n");
    EXPECT_NE(k.find("float4 ausDemTeil;"), std::string::npos) << k;
    EXPECT_NE(k.find("nachher"), std::string::npos);

    // Without include directories an angle-bracket name is never found: a warning, and the text goes on.
    log.zeilen.clear();
    const std::string w = Koerper("#include <Shader/teil.inc>\nnachher\n");
    EXPECT_EQ(w.find("ausDemTeil"), std::string::npos) << w;
    EXPECT_NE(w.find("nachher"), std::string::npos);
    EXPECT_TRUE(log.Enthaelt("Cannot open include file \"Shader/teil.inc\""));
    gSystem.anwendungsOrdner = alt;
}

TEST(ShaderDialekt, PreprocessorMessagesAreLoggedPieceByPiece)
{
    // Must exist before the translation runs, or its messages would be missed.
    LogMitschnitt log;
    const std::string k = Koerper("a\n#error kaputt\nb $main()\n");
    // The translation still completes.
    EXPECT_NE(k.find("b void main( )"), std::string::npos) << k;
    // ASSERT, because the next lines index into the list.
    ASSERT_GE(log.zeilen.size(), 3u);
    // The head and the text are separate log entries, as the preprocessor hands them over piece by
    // piece.
    EXPECT_EQ(log.zeilen[0], "cpp: \"SpoeSpoe\", line 2: Error: ");
    EXPECT_EQ(log.zeilen[1], "#error directive encountered");
}

TEST(ShaderDialekt, DeclarationsNeedATypeAndAName)
{
    struct Fall
    {
        const char* deklaration;
        bool vollstaendig;
    } faelle[] = {
        {"float4 farbe", true},
        {"float4x4 m", true},
        {"float4 feld[3]", true},
        {"float2 t [2] ", true},
        {"row_major float4x4 m", true},
        {"float", false},
        {"", false},
        {"float4 [2]", false},
        {"float4 2x", false},
        {"  name", false},
        {"float4 farbe[", false},
        {"float t[4 e", false},
        {"float4 f[]", false},
        {"float4 f[2] x", false},
        {"float4 a, b", false},
    };
    // A declaration needs at least two words, the last being a valid name, so "  name" and "float4
    // 2x" fail. One array size in closed brackets may follow, with blanks around it, but nothing
    // after that. Words before the type such as row_major are allowed.
    for (const Fall& f : faelle)
        EXPECT_EQ(IstVollstaendigeDeklaration(f.deklaration), f.vollstaendig) << f.deklaration;

    TSpeicher t;
    std::vector<std::string> d;
    UebersetzeShaderDialekt(t, "$rein float2 a;$raus  float4 b;$rein float c[2];$reinx y;", {}, false, &d);
    // The inputs come first and then the outputs, although b stands between the two inputs in the
    // source. Blanks before the type are gone, and "$reinx y" is missing because no blank follows
    // $rein.
    EXPECT_EQ(d, (std::vector<std::string>{"float2 a", "float c[2]", "float4 b"}));
}
