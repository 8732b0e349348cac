// PraeprozessorCppTest.cpp -- the shader preprocessor beside GCC's cpp -P on the same sources.
//
// The expected texts come from running "cpp -P" during the test (skipped where cpp is missing). Both
// outputs are compared with white space normalised: runs become one blank, kept only between two word
// characters. Where this preprocessor deliberately departs from the C standard, the case states the
// difference, checks our own text and checks that cpp really gives something else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "PraeprozessorHilfe.h"
#include "TestDatei.h"
#include "TestOrdner.h"

namespace
{
bool WortZeichen(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

std::string Normalisiere(const std::string& text)
{
    std::string aus;
    bool raum = false;
    for (char c : text)
    {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
        {
            raum = true;
            continue;
        }
        if (raum && !aus.empty() && WortZeichen(aus.back()) && WortZeichen(c))
            aus += ' ';
        raum = false;
        aus += c;
    }
    return aus;
}

bool CppDa() { return std::system("cpp --version >/dev/null 2>&1") == 0; }

class PraeprozessorCpp : public ::testing::Test
{
protected:
    TestOrdner ordner;
    std::map<std::string, std::string> dateien;

    void SetUp() override
    {
        if (!CppDa())
            GTEST_SKIP() << "cpp is not installed";
    }

    std::string Cpp(const std::string& quelle)
    {
        for (const auto& [name, inhalt] : dateien)
            SchreibeTestDatei(ordner.pfad / name, inhalt);
        const auto ein = ordner.pfad / "ein.c", aus = ordner.pfad / "aus.txt";
        SchreibeTestDatei(ein, quelle);
        const std::string befehl =
            "cd '" + ordner.pfad.string() + "' && cpp -P -undef -nostdinc -I. ein.c -o aus.txt 2>/dev/null";
        std::system(befehl.c_str());
        return LiesTestDatei(aus);
    }

    std::string Unser(const std::string& quelle)
    {
        PraeproTestLauf lauf;
        lauf.dateien = dateien;
        return lauf.Lauf(quelle).ausgabe;
    }
};

struct Gleich
{
    const char* name;
    const char* quelle;
};

struct Abweichung
{
    const char* name;
    const char* quelle;
    const char* unser; // normalised
};

const char* const beispielDrei = "#define x 3\n"
                                 "#define f(a) f(x * (a))\n"
                                 "#undef x\n"
                                 "#define x 2\n"
                                 "#define g f\n"
                                 "#define z z[0]\n"
                                 "#define h g(~\n"
                                 "#define m(a) a(w)\n"
                                 "#define w 0,1\n"
                                 "#define t(a) a\n"
                                 "#define p() int\n"
                                 "#define q(x) x\n"
                                 "#define r(x,y) x ## y\n"
                                 "#define str(x) # x\n";
}

// Sources on which this preprocessor and the C standard agree.
TEST_F(PraeprozessorCpp, GleicheAusgabe)
{
    const std::string drei = beispielDrei;
    const std::string faelle[][2] = {
        {"standard beispiel 3 ohne die abweichungen", drei +
                                                          "f(y+1) + f(f(z)) % t(g)(0);\ng(x+(3,4)-w) | h 5) & m\n(f);\n"
                                                          "p() i[q()] = { q(1), r(2,3), r(4,), r(,5), r(,) };\n"},
        {"standard beispiel 4 glue",
         "#define glue(a, b) a ## b\n#define HIGHLOW \"hello\"\n#define LOW LOW \", world\"\nglue(HIGH, LOW);\n"},
        {"standard beispiel 4 stringize ohne leerzeichen",
         "#define str(s) #s\nfputs(str(strncmp(\"abc\\0d\", \"abc\", '\\4') // this goes away\n == 0), s);\n"},
        {"standard beispiel 5",
         "#define t(x,y,z) x ## y ## z\nint j[] = { t(1,2,3), t(,4,5), t(6,,7), t(8,9,),\n t(10,,), t(,11,), t(,,12), "
         "t(,,) };\n"},
        {"standard beispiel 6 erlaubte neudefinitionen",
         "#define OBJ_LIKE (1-1)\n#define OBJ_LIKE /* white space */ (1-1) /* other */\n#define FUNC_LIKE(a) ( a )\n"
         "#define FUNC_LIKE( a )( /* note the white space */ \\\n a /* other stuff on this line\n */ )\nOBJ_LIKE "
         "FUNC_LIKE(3)\n"},
        {"eigener name", "#define A A + 1\n#define f(x) f(x) * 2\nA f(A)\n"},
        {"funktionsmakro ohne klammer", "#define f(x) [x]\nf + f(1) f\n(2)\n"},
        {"leeres makro", "#define E\na E b E\nE\n"},
        {"bedingungen",
         "#define A 3\n#if A * 2 == 6 && defined A && !defined(B) && (A ? 1 : 0) && -A < 0 && ~0 == -1\nja1\n#endif\n"
         "#if 0x10 == 16 && 010 == 8 && 'a' == 97 && '\\n' == 10 && '\\x41' == 65 && (7 % 3) == 1 && (1 << 4) == 16\n"
         "ja2\n#elif 1\nnein\n#endif\n#ifdef B\nnein\n#else\nja3\n#endif\n#ifndef B\nja4\n#endif\n"
         "#if 0\n#if 1\nnein\n#endif\n#elif 2 > 1 || 1 / 0\nja5\n#endif\n"},
        {"include", "#include \"a.h\"\n#include <b.h>\nnach A B\n"},
        {"line und file", "a __LINE__\n#line 50 \"x.fx\"\nb __LINE__ __FILE__\n"},
        {"kommentare und splices", "a/* x */b\nc // d\ne \\\nf\n#define L 1 + \\\n 2\nL\n"},
        {"pragma", "#pragma pack(1)\nx\n"},
        {"verkettung neu gelesen", "#define xy 7\n#define C(a,b) a##b\nC(x,y) C(1,2) C(a, 3)\n"},
        {"shader",
         "#define DEF_SAMPLER_2D( name) sampler2D name\n#define SAMPLE_2D( name, tex) tex2D( name, tex)\n"
         "#define CONST static const\nDEF_SAMPLER_2D( bild);\nCONST float4 k = float4( 1.0f, 0.5f, 0.0f, 1.0f);\n"
         "float4 main( float2 t : TEXCOORD0) : COLOR0 {\n  return SAMPLE_2D( bild, t) * k;\n}\n"},
    };
    dateien["a.h"] = "#define A 1\nin_a\n#include \"b.h\"\n";
    dateien["b.h"] = "#ifndef B_H\n#define B_H\n#define B 2\nin_b\n#endif\n";
    for (const auto& f : faelle)
    {
        const std::string cpp = Cpp(f[1]);
        EXPECT_FALSE(Normalisiere(cpp).empty()) << f[0];
        EXPECT_EQ(Normalisiere(Unser(f[1])), Normalisiere(cpp)) << f[0];
    }
}

// Where this preprocessor deliberately differs from the C standard.
TEST_F(PraeprozessorCpp, GewollteAbweichungen)
{
    const std::string drei = beispielDrei;
    const std::string faelle[][3] = {
        // Arguments are put in as written and the whole result is read again; only a macro's own name in
        // its own body is protected, so t and m expand again where the standard leaves them alone.
        {"t und m werden erneut ersetzt", drei + "t(t(g)(0) + t)(1);\nm(m);\n", "f(2*(0))+1;0,1(0,1);"},
        {"argumente nicht vorab ersetzt",
         "#define str(s) #s\n#define xstr(s) str(s)\n#define glue(a, b) a ## b\n#define xglue(a, b) glue(a, b)\n"
         "#define HIGHLOW \"hello\"\n#define LOW LOW \", world\"\n#define INCFILE(n) vers ## n\nxglue(HIGH, LOW) "
         "xstr(INCFILE(2).h)\n",
         "\"hello\"\"INCFILE(2).h\""},
        // Mutually recursive macros end in the recursion message; their text is skipped.
        {"gegenseitige rekursion", "#define A B\n#define B A\nx A y\n", "x y"},
        // "#" is always the stringize operator; with a blank before the parameter it is simply dropped.
        {"raute mit leerzeichen", "#define str(x) # x\nstr(hello) str()\n", "hello"},
        {"raute ohne parameter", "#define H # y\nH\n", "y"},
        // Every backslash of a stringized argument gets a backslash, not only those inside literals.
        {"stringize verdoppelt jeden backslash", "#define str(s) #s\nstr(: @\\n)\n", "\":@\\\\n\""},
        // A literal whose whole content is a parameter name takes the argument.
        {"parametrisiertes literal", "#define S(x) \"x\"\nS(abc)\n", "\"abc\""},
        // "#if" works on signed 32-bit ints and knows "sizeof".
        {"32 bit arithmetik", "#if 2147483647 + 1 < 0\nwrap\n#endif\n", "wrap"},
        {"sizeof", "#if sizeof(int) == 4 && sizeof(double *) == 4\nja\n#endif\n", "ja"},
        // Unknown directives in kept text are passed on; "#line" is not expanded.
        {"unbekannte direktive", "#version 330\n", "#version 330"},
        {"line nicht expandiert", "#define N 9\n#line N\n__LINE__\n", "3"},
        // A file that cannot be opened is a warning, and the rest is still processed.
        {"fehlendes include", "vor\n#include \"gibtsnicht.h\"\nnach\n", "vor nach"},
    };
    for (const auto& f : faelle)
    {
        const std::string unser = Normalisiere(Unser(f[1]));
        EXPECT_EQ(unser, f[2]) << f[0];
        EXPECT_NE(unser, Normalisiere(Cpp(f[1]))) << f[0] << ": cpp agrees, so this is no deviation";
    }
}
