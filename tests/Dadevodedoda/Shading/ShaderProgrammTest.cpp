// ShaderProgrammTest.cpp -- shaders compiled from dialect sources over the recording device: the constant-name
// map with Direct3D 9's registers, sampler numbers, program handles, refused constants, compile failures, the
// re-declared pixel inputs and the debugging dumps.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Grafik/Quarn_VertexEingabe.h"
#include "GrafikTestHilfe.h"
#include "Shading/Quarn_PixelShader.h"
#include "Shading/Quarn_Programm.h"
#include "Shading/Quarn_VertexShader.h"
#include "TestDatei.h"
#include "TestShader.h"

namespace
{
// Every kind of constant, each one used, so that the map shows the layout.
const char* kKonstantenVS = R"($rein float4 pos;
$raus float4 p;
$raus float4 f;
struct Licht { float4 farbe; float2 ort; };
struct AB { float4 a; float b; };
float gS;
float2 gV;
float4x4 gM;
row_major float4x4 gR;
float4x3 gK;
row_major float4x3 gKR;
float4 gFeld[3];
Licht gLicht;
AB n[2];
$main()
{
    p = mul( gM, pos) + mul( gR, pos) + gFeld[0] + gFeld[2] + gLicht.farbe + n[1].a;
    f = float4( mul( pos, gK) + mul( pos, gKR), gS) + float4( gV, gLicht.ort) + MachV4( n[0].b);
}
)";

// Fixture on the null context: its helpers create shaders through `kontext`, compile them and hand
// back the object whether or not the compile worked. The result of `UebersetzeQuelltext` is
// dropped here, so a test has to check `zustand` itself; it streams `meldungen` so that a failure
// shows the compiler's text.
class ShaderProgrammTest : public NullKontextTest
{
protected:
    Quarn_VertexShader* Vertex(const char* quelle)
    {
        Quarn_VertexShader* v = kontext->ErzeugeVertexShader();
        v->UebersetzeQuelltext(quelle);
        return v;
    }
    Quarn_PixelShader* Pixel(const char* quelle)
    {
        Quarn_PixelShader* p = kontext->ErzeugePixelShader();
        p->UebersetzeQuelltext(quelle);
        return p;
    }
    // The smallest vertex input a program can be built with here: a single four-float channel at
    // offset 0, closed with `Beenden()`. The tests pair it even with the sprite shader, which
    // reads more inputs, because they look at names and handles and not at vertex data.
    Quarn_VertexEingabe* Eingabe()
    {
        Quarn_VertexEingabe* e = kontext->ErzeugeVertexEingabe();
        e->AddKanal(0, VDT_FLOAT4, 0, false);
        e->Beenden();
        return e;
    }
    // Needs the handle of a live device object: `Finde` gives null for an unknown one, and the
    // result is dereferenced at once. Check `zustand` before calling it on a freshly compiled
    // shader.
    const std::string& Code(GeraetHandle h) { return geraet->Finde(h)->code; }
};
} // namespace

// Registers are handed out in order of declaration, and even a lone float takes a whole one. The
// four-by-four matrices take four each (`gM` 2 to 5, `gR` 6 to 9). For `float4x3` the storage
// order decides: the column-major `gK` needs three (10 to 12), the row-major `gKR` four (13 to
// 16). An array takes the sum of its elements, so each `AB` in `n` needs two registers and `n[1]`
// starts at 22 + 2 = 24.
TEST_F(ShaderProgrammTest, NameMapHasDirect3DRegisters)
{
    Quarn_VertexShader* v = Vertex(kKonstantenVS);
    ASSERT_EQ(v->zustand, Quarn_BasisObjekt::AufGeraet) << v->meldungen;
    const std::map<std::string, int> erwartet = {
        {"gS", 0},          {"gV", 1},        {"gM", 2},        {"gR", 6},        {"gK", 10},     {"gKR", 13},
        {"gFeld", 17},      {"gFeld[0]", 17}, {"gFeld[1]", 18}, {"gFeld[2]", 19}, {"gLicht", 20}, {"gLicht.farbe", 20},
        {"gLicht.ort", 21}, {"n", 22},        {"n[0]", 22},     {"n[0].a", 22},   {"n[0].b", 23}, {"n[1]", 24},
        {"n[1].a", 24},     {"n[1].b", 25},
    };
    // Compares the whole map, so a surplus entry fails as much as a missing one. Arrays and
    // structs appear under their own name, per element and per member, with the bare name sharing
    // the register of its first part.
    EXPECT_EQ(v->konstanten, erwartet);
    // The registers are the shared file's: the GLSL reads them from the vertex block.
    EXPECT_NE(Code(v->geraetShader).find("layout(std140) uniform VSC { vec4 vsC[256]; };"), std::string::npos);
    EXPECT_EQ(geraet->Anzahl(Op::ErzeugeVertexShader), 1u);
}

// The two stages are compiled separately and meet only through the names of their varyings. Those
// names are built from the semantic and not from the source's variable name, so both sides must
// print the same `xv_TEXCOORD` name for the same slot.
TEST_F(ShaderProgrammTest, SpritePairCompilesWithLocationsAndVaryingsBySemantic)
{
    Quarn_VertexShader* v = Vertex(TestShader::kSpriteVS);
    Quarn_PixelShader* p = Pixel(TestShader::kSpritePS);
    ASSERT_EQ(v->zustand, Quarn_BasisObjekt::AufGeraet) << v->meldungen;
    ASSERT_EQ(p->zustand, Quarn_BasisObjekt::AufGeraet) << p->meldungen;
    const std::string& vs = Code(v->geraetShader);
    const std::string& ps = Code(p->geraetShader);
    for (const char* teil :
         {"#version 330", "layout(location = 0) in vec2 vertexPos;", "layout(location = 1) in vec3 instZielPos;",
          "layout(location = 5) in vec2 instParam;", "out vec4 xv_TEXCOORD0;", "out vec2 xv_TEXCOORD1;",
          "out vec4 xv_TEXCOORD2;", "gl_Position"})
        EXPECT_NE(vs.find(teil), std::string::npos) << teil << "\n" << vs;
    for (const char* teil : {"in vec4 xv_TEXCOORD0;", "in vec2 xv_TEXCOORD1;", "uniform sampler2D Textur;",
                             "layout(location = 0) out vec4"})
        EXPECT_NE(ps.find(teil), std::string::npos) << teil << "\n" << ps;
    // Vertex inputs and varyings must not show up in the map; only constants and samplers have
    // registers a caller can set.
    EXPECT_EQ(v->konstanten, (std::map<std::string, int>{{"gQuellGroesse", 0}, {"gZielGroesse", 1}}));
    EXPECT_EQ(p->konstanten, (std::map<std::string, int>{{"Textur", 0}}));
    ASSERT_EQ(geraet->Finde(p->geraetShader)->sampler.size(), 1u);
    EXPECT_EQ(geraet->Finde(p->geraetShader)->sampler[0].name, "Textur");
    EXPECT_EQ(geraet->Finde(p->geraetShader)->sampler[0].slot, 0u);

    Quarn_Programm* prog = kontext->ErzeugeProgramm(Eingabe(), v, p);
    // A constant handle packs two 12-bit registers: the vertex shader's in the low half, the pixel
    // shader's in the high half, with 0xFFF for a shader that lacks the name. Here 0x001 is vertex
    // register 1 and 0xFFF says the pixel shader has no `gZielGroesse`.
    EXPECT_EQ(prog->FindeKonstante("gZielGroesse"), 0xFFF001u);
    // Sampler handles are two bytes in the opposite order: pixel slot low, vertex slot high, 0xFF
    // for absent. 0xFF00 is therefore pixel slot 0 with no vertex sampler.
    EXPECT_EQ(prog->FindeSampler("Textur"), 0xFF00u);
    // Same widths on both sides: the program uses the pixel shader as it is.
    EXPECT_EQ(prog->geraetPixelShader, p->geraetShader);
}

// Covers each combination a handle can express: a name in the pixel shader alone, in the vertex
// shader alone, in both, and in neither. It then follows one handle through to the registers
// written by a draw.
TEST_F(ShaderProgrammTest, HandlesAddressBothShaders)
{
    // Declaration order fixes the expected numbers: `gBeide` gets vertex register 0 and `gNurV`
    // register 1.
    Quarn_VertexShader* v = Vertex("$rein float4 pos;$raus float4 p;float4 gBeide;float4 gNurV;sampler2D VTex;\n"
                                   "$main() { p = pos * gBeide * gNurV + tex2Dlod( VTex, pos); }");
    // `a`, `b` and `c` fill pixel registers 0 to 2 so that `gNurP` lands on 3 and `gBeide` on 4,
    // different from its vertex register. `Zweite` asks for slot 3 explicitly, which leaves a gap
    // after `Textur` in slot 0.
    Quarn_PixelShader* p =
        Pixel("$raus float4 e;float4 a;float4 b;float4 c;float4 gNurP;float4 gBeide;\n"
              "DEF_SAMPLER_2D( Textur); sampler2D Zweite : register(s3);\n"
              "$main() { e = a + b + c + gNurP + gBeide + tex2D( Textur, a.xy) + tex2D( Zweite, b.xy); }");
    ASSERT_EQ(v->zustand, Quarn_BasisObjekt::AufGeraet) << v->meldungen;
    ASSERT_EQ(p->zustand, Quarn_BasisObjekt::AufGeraet) << p->meldungen;
    Quarn_Programm* prog = kontext->ErzeugeProgramm(Eingabe(), v, p);
    EXPECT_EQ(prog->FindeKonstante("gNurP"), 0x3FFFu); // only the pixel shader's, at register 3
    EXPECT_EQ(prog->FindeKonstante("gNurV"), 0xFFF001u);
    // Pixel register 4 in the high half and vertex register 0 in the low half: (4 << 12) | 0 =
    // 0x004000.
    EXPECT_EQ(prog->FindeKonstante("gBeide"), 0x004000u);
    // With both halves absent the handle is all ones. It can still be passed to
    // `SetProgrammKonstante`, as done further down, and then writes nothing.
    EXPECT_EQ(prog->FindeKonstante("keine"), 0xFFFFFFu);
    EXPECT_EQ(prog->FindeSampler("Textur"), 0xFF00u);
    EXPECT_EQ(prog->FindeSampler("Zweite"), 0xFF03u);
    // The handle holds the slot counted within the vertex samplers, 0 here, while the device
    // shader's table holds the absolute slot, which starts at `kVertexSampler0`.
    EXPECT_EQ(prog->FindeSampler("VTex"), 0x00FFu);
    EXPECT_EQ(prog->FindeSampler("keiner"), 0xFFFFu);
    // Vertex texture samplers have slots of their own behind the pixel samplers.
    ASSERT_EQ(geraet->Finde(v->geraetShader)->sampler.size(), 1u);
    EXPECT_EQ(geraet->Finde(v->geraetShader)->sampler[0].slot, kVertexSampler0);

    // Setting the pixel-only constant writes pixel register 3 and leaves the vertex range empty.
    kontext->SetProgrammKonstante(prog->FindeKonstante("gNurP"), 1, 2, 3, 4);
    // Were the absent halves not filtered out, this call would show up below as a second range or
    // as a changed pixel register.
    kontext->SetProgrammKonstante(prog->FindeKonstante("keine"), 9, 9, 9, 9);
    kontext->SetProgramm(prog);
    Quarn_VertexBuffer* vb = kontext->ErzeugeVertexBuffer(64, 0, nullptr, 0, 0);
    const uint16_t i[3] = {0, 1, 2};
    kontext->SetVertexBuffer(0, vb, 16);
    kontext->SetIndexBuffer(kontext->ErzeugeIndexBuffer(i, sizeof i, 0));
    // Constants are only collected when set and reach the device with the draw. Forgetting the
    // recorded calls right before it leaves just those the draw itself causes.
    geraet->Vergiss();
    kontext->ZeichneIndexElemente(1);
    EXPECT_EQ(geraet->Alle(Op::SetVertexKonstanten).size(), 0u);
    ASSERT_EQ(geraet->Alle(Op::SetPixelKonstanten).size(), 1u);
    // `a` is the first register of the uploaded range and `b` the number of registers: a single
    // one, starting at 3.
    EXPECT_EQ(geraet->Alle(Op::SetPixelKonstanten)[0].a, 3u);
    EXPECT_EQ(geraet->Alle(Op::SetPixelKonstanten)[0].b, 1u);
    EXPECT_EQ(geraet->pixelKonstanten[3][3], 4.0f);
}

// Each case must fail before the device is asked for a shader: no handle, state still `Neu`, no
// create call, and the reason in the log. The cases cover unsupported constant types, too many
// registers, an error from the compiler itself and a declaration the dialect translation rejects.
TEST_F(ShaderProgrammTest, RefusedAndBrokenShadersReportTheCompilersMessages)
{
    // One failing source: `name` labels the assertions, `pixel` picks the shader kind, and
    // `meldung` is text that the second log line has to contain.
    struct Fall
    {
        const char* name;
        const char* quelle;
        bool pixel;
        const char* meldung;
    } faelle[] = {
        {"bool constant", "$raus float4 e; bool gSchalter; $main() { e = gSchalter ? 1 : 0; }", true,
         "?Konstante \"gSchalter\": bool- und int-Konstanten werden nicht unterstützt"},
        {"int constant", "$raus float4 e; int gAnzahl; $main() { e = gAnzahl; }", true,
         "?Konstante \"gAnzahl\": bool- und int-Konstanten"},
        {"more registers than the pixel file", "$raus float4 e; float4 g[225]; $main() { e = g[224]; }", true,
         "?Die Konstanten belegen 225 Register, erlaubt sind 224."},
        {"unknown name", "$rein float4 p; $raus float4 o; $main() { o = p * nirgends; }", false,
         "'nirgends' : unknown variable"},
        // The compiler would crash on a parameter without a name.
        {"declaration without a name", "$rein float1 f;$rein float;$raus float4 e;$main() { e = f; }", true,
         "?Deklaration \"float\" nennt keinen Typ und Namen."},
    };
    // The two shader kinds share no compile call through their base class, so each branch compiles
    // its own type and keeps only a base pointer for the checks they have in common.
    for (const Fall& f : faelle)
    {
        // Log and recorded calls are cleared per case, because the checks below address log lines
        // by index and expect zero create calls.
        log->zeilen.clear();
        geraet->Vergiss();
        Quarn_BasisObjekt* objekt;
        bool ok;
        if (f.pixel)
        {
            Quarn_PixelShader* p = kontext->ErzeugePixelShader();
            ok = p->UebersetzeQuelltext(f.quelle);
            objekt = p;
            EXPECT_EQ(p->geraetShader, 0u) << f.name;
        }
        else
        {
            Quarn_VertexShader* v = kontext->ErzeugeVertexShader();
            ok = v->UebersetzeQuelltext(f.quelle);
            objekt = v;
            EXPECT_EQ(v->geraetShader, 0u) << f.name;
        }
        EXPECT_FALSE(ok) << f.name;
        EXPECT_EQ(objekt->zustand, Quarn_BasisObjekt::Neu) << f.name;
        EXPECT_EQ(geraet->Anzahl(f.pixel ? Op::ErzeugePixelShader : Op::ErzeugeVertexShader), 0u) << f.name;
        const std::string art = f.pixel ? "Pixel" : "Vertex";
        ASSERT_GE(log->zeilen.size(), 3u) << f.name;
        EXPECT_EQ(log->zeilen[0],
                  "!Quarn_" + art + "Shader::UebersetzeQuelltext(...): Übersetzung gescheitert. DirectX meinte:")
            << f.name;
        EXPECT_EQ(log->zeilen[1].substr(0, 1), "?") << f.name;
        // The leading question mark is the log's line prefix and is tested separately, so it is
        // cut from the expected text. The rest may stand anywhere in the line, which leaves room
        // for a source position in front of the compiler's message.
        EXPECT_NE(log->zeilen[1].find(f.meldung[0] == '?' ? f.meldung + 1 : f.meldung), std::string::npos)
            << f.name << ": " << log->zeilen[1];
        EXPECT_EQ(Fehler(art + "Shader-Übersetzung gescheitert."), 1u) << f.name;
        EXPECT_TRUE(log->Enthaelt("Quarn_" + art + "Shader::UebersetzeAusString")) << f.name;
    }
}

// GLSL wants the same type on both sides of a varying, whereas the dialect lets a pixel shader
// read fewer components than the vertex shader writes. The program resolves this with a pixel
// shader of its own, whose inputs have the vertex widths and are read through a swizzle.
TEST_F(ShaderProgrammTest, PixelInputNarrowerThanTheVertexOutputIsRedeclaredForTheProgram)
{
    Quarn_VertexShader* v = Vertex("$rein float4 pos;$raus float4 p;$raus float4 farbe;$raus float3 n;\n"
                                   "$main() { p = pos; farbe = pos; n = pos.xyz; }");
    // `farbe` reads two of four components and `n` one of three, so both inputs have to be
    // widened, to vec4 and vec3.
    Quarn_PixelShader* p = Pixel("$rein float2 farbe;$rein float n;$raus float4 e;\n"
                                 "$main() { e = float4( farbe, n, farbe.y); }");
    ASSERT_EQ(p->zustand, Quarn_BasisObjekt::AufGeraet) << p->meldungen;
    Quarn_Programm* prog = kontext->ErzeugeProgramm(Eingabe(), v, p);
    // An assertion that ends the test, since the checks on the code and on the lifetime below mean
    // nothing if the program shares the shader's handle.
    ASSERT_NE(prog->geraetPixelShader, p->geraetShader);
    const std::string& code = Code(prog->geraetPixelShader);
    EXPECT_NE(code.find("in vec4 xv_TEXCOORD0;"), std::string::npos) << code;
    EXPECT_NE(code.find("in vec3 xv_TEXCOORD1;"), std::string::npos) << code;
    EXPECT_NE(code.find("xv_TEXCOORD0.xy"), std::string::npos) << code;
    EXPECT_NE(code.find("xv_TEXCOORD1.x"), std::string::npos) << code;
    EXPECT_EQ(code.find("in vec2 xv_TEXCOORD0;"), std::string::npos) << code;
    // The shader's own device shader is untouched, and the program's goes with the program.
    EXPECT_NE(Code(p->geraetShader).find("in vec2 xv_TEXCOORD0;"), std::string::npos);
    // Copied out first because `prog` is gone after `VernichteObjekt`, while the handle is still
    // needed to look the device object up.
    const GeraetHandle eigener = prog->geraetPixelShader;
    kontext->VernichteObjekt(prog);
    EXPECT_EQ(geraet->Finde(eigener), nullptr);
    EXPECT_NE(geraet->Finde(p->geraetShader), nullptr);
}

// Each shader kind counts its dumps separately: the vertex shaders give vs000 and vs001, and the
// pixel shader compiled between them gives ps000.
TEST_F(ShaderProgrammTest, DebugDumpsAreNumberedPerKindAndCompiled)
{
    // Dumps land in the working directory, so the test moves into the log's temporary folder.
    // Folder and debug switch are both process-wide and are put back before the first assertion.
    const std::filesystem::path alt = std::filesystem::current_path();
    std::filesystem::current_path(log->ordner.pfad);
    debugShader.SetBool(true);
    Quarn_VertexShader* v1 = Vertex(TestShader::kSpriteVS);
    Quarn_PixelShader* p1 = Pixel(TestShader::kSpritePS);
    Quarn_VertexShader* v2 = Vertex("$rein float4 pos;$raus float4 p;$main() { p = pos; }");
    debugShader.SetBool(false);
    std::filesystem::current_path(alt);
    EXPECT_EQ(v1->zustand, Quarn_BasisObjekt::AufGeraet) << v1->meldungen;
    EXPECT_EQ(p1->zustand, Quarn_BasisObjekt::AufGeraet) << p1->meldungen;
    EXPECT_EQ(v2->zustand, Quarn_BasisObjekt::AufGeraet) << v2->meldungen;

    auto lies = [&](const char* name) { return LiesTestDatei(log->ordner.pfad / name); };
    // Translates the source again to get the expected dump: the file holds the translated text,
    // not the dialect. The size includes the closing zero byte, so the comparison expects that
    // byte in the file as well.
    auto uebersetzt = [](const char* quelle, bool pixel) {
        TSpeicher t;
        UebersetzeShaderDialekt(t, quelle, {}, pixel);
        return std::string(reinterpret_cast<const char*>(t.GetDaten()), t.GetGroesse());
    };
    EXPECT_EQ(lies("vs000.txt"), uebersetzt(TestShader::kSpriteVS, false));
    EXPECT_EQ(lies("ps000.txt"), uebersetzt(TestShader::kSpritePS, true));
    EXPECT_EQ(lies("vs001.txt"), uebersetzt("$rein float4 pos;$raus float4 p;$main() { p = pos; }", false));
    EXPECT_FALSE(std::filesystem::exists(log->ordner.pfad / "ps001.txt"));
}

// The source is extended by an include and an unfinished `$rein`, so that the cuts and flips also
// hit those two paths of the translation.
TEST_F(ShaderProgrammTest, BrokenSourcesFailCleanly)
{
    // Every prefix and flipped bytes of a real source: the translation always ends in its zero byte, and a
    // compile either gives a device shader or reports a failure, never anything between.
    const std::string quelle = std::string(TestShader::kSpriteVS) + "\n#include \"fehlt.inc\"\n$rein";
    // Returns nothing because the fatal assertions inside need a void function; they leave only
    // this lambda, and the loops go on with the next text.
    auto pruefe = [&](const std::string& text, bool uebersetzen) {
        TSpeicher t;
        UebersetzeShaderDialekt(t, text.c_str(), {{"A", "B"}}, false);
        ASSERT_GE(t.GetGroesse(), 1u);
        ASSERT_EQ(t.GetDaten()[t.GetGroesse() - 1], 0);
        // Translation runs on each text, the costlier compile on a sample: every 37th prefix, and
        // every 123rd byte position in the second loop, whose index steps by 3 and must also
        // divide by 41.
        if (!uebersetzen)
            return;
        Quarn_VertexShader* v = kontext->ErzeugeVertexShader();
        const bool ok = v->UebersetzeQuelltext(text.c_str());
        // Result, device handle and state must agree, whichever way the compile went.
        EXPECT_EQ(ok, v->geraetShader != 0);
        EXPECT_EQ(ok, v->zustand == Quarn_BasisObjekt::AufGeraet);
        kontext->VernichteObjekt(v);
    };
    // Runs from the empty string up to and including the complete text.
    for (size_t n = 0; n <= quelle.size(); ++n)
        pruefe(quelle.substr(0, n), n % 37 == 0);
    for (size_t i = 0; i < quelle.size(); i += 3)
    {
        std::string kaputt = quelle;
        // Even positions get their top bit flipped, which turns ASCII into a byte above 127. Odd
        // ones get 0x24, which turns 'm' into 'I' and a '$' into a zero byte; the latter ends the
        // text early, as it is passed on as a C string.
        kaputt[i] = char(kaputt[i] ^ (i % 2 ? 0x24 : 0x80));
        pruefe(kaputt, i % 41 == 0);
    }
}
