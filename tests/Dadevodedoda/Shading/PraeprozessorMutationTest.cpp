// PraeprozessorMutationTest.cpp -- the shader preprocessor on broken input: every prefix, flipped bytes, huge counts.
#include <gtest/gtest.h>

#include <random>
#include <regex>

#include "PraeprozessorHilfe.h"

namespace
{
// Feeds damaged or oversized source to the preprocessor and checks that it still ends in an
// orderly way. Two tests derive their inputs from these seeds, by cutting them at every length or
// by changing up to four bytes, and pass each to PruefeLauf, which knows no expected text and
// checks general rules only. The last test builds huge inputs instead and looks for particular
// messages and outputs, with a fresh PraeproTestLauf for each so that nothing carries over.
const char* const saat[] = {
    "#define F(a, b) a ## b #a \"a\" 'b'\n#define G F\nG(x, 1) F(y,\n z) /* c\n */ q // r\n",
    "#if defined(A) || (1 + 2 * 3 << 1) > 4 ? 'ab' : sizeof(unsigned int *)\nx\n#elif 1 / 0\n#else\ny\n#endif\n",
    "#include \"a.h\"\n#include <b.h>\n#line 7 \"n.fx\"\n__LINE__ __FILE__ __FUNCTION__\n#pragma x\n#foo\n",
    "float4 f(float2 p) : COLOR0\n{\n  return float4(p, 0.0f, 1.0f) * 0x10 + 09;\n}\n#error e\n#assert 0\n",
    "#define A B\n#define B A\nA\n#define S(x) #x\nS(\"q\\\\\" \\\n 'c')\n#undef A\n#ifdef A\n#endif",
};

// What holds for every run, however broken the input: well-formed message heads, the result code
// telling whether an error was reported, no marker byte leaking into the output, and the same result
// when run again.
void PruefeLauf(const std::string& quelle)
{
    PraeproTestLauf lauf;
    lauf.dateien["a.h"] = "#define AH 1\n";
    lauf.dateien["b.h"] = "#include \"a.h\"\nb\n";
    const PraeproErgebnis e = lauf.Lauf(quelle);
    ASSERT_TRUE(e.code == 0 || e.code == 1);
    bool fehler = false;
    static const std::regex kopf(R"(cpp: ".*", line -?\d+: (Error|Warning|Fatal): )");
    for (std::size_t i = 0; i < e.stuecke.size(); ++i)
    {
        const std::string& s = e.stuecke[i];
        if (s.rfind(" from ", 0) == 0 || s == "\n")
            continue;
        ASSERT_TRUE(std::regex_match(s, kopf)) << s;
        // A message is three pieces: head, text and newline. The bound comes first because i + 2
        // is read next; i += 2 and the loop's own step then land behind the newline.
        ASSERT_LT(i + 2, e.stuecke.size());
        EXPECT_EQ(e.stuecke[i + 2], "\n");
        // Only an Error turns the code to 1; a run with nothing but Warning or Fatal messages has
        // to return 0.
        fehler = fehler || s.find(": Error: ") != std::string::npos;
        i += 2;
    }
    EXPECT_EQ(e.code, fehler ? 1 : 0);
    // Marker bytes already in the source may reach the output, so such runs skip the leak check. A
    // bit flip can create one too: '<' is 60, and 60 ^ 32 = 28.
    bool markenInEingabe = false;
    for (unsigned char c : quelle)
        markenInEingabe = markenInEingabe || (c >= 28 && c <= 31);
    if (!markenInEingabe)
    {
        for (unsigned char c : e.ausgabe)
            ASSERT_FALSE(c >= 28 && c <= 30) << "marker " << int(c) << " leaked";
    }
    // The same object runs twice, so state left behind by the first run would show as a
    // difference.
    const PraeproErgebnis nochmal = lauf.Lauf(quelle);
    EXPECT_EQ(nochmal.ausgabe, e.ausgabe);
    EXPECT_EQ(nochmal.meldungen, e.meldungen);
}
}

TEST(PraeprozessorMutation, JedesPraefix)
{
    for (const char* s : saat)
    {
        const std::string quelle = s;
        // The bounds take in the empty source and the whole seed; cuts in between can leave
        // strings, comments, calls and #if blocks open.
        for (std::size_t n = 0; n <= quelle.size(); ++n)
        {
            SCOPED_TRACE(quelle.substr(0, n));
            PruefeLauf(quelle.substr(0, n));
            // An ASSERT inside PruefeLauf leaves only that function, so the loop has to stop here
            // itself.
            if (HasFatalFailure())
                return;
        }
    }
}

TEST(PraeprozessorMutation, GekippteBytes)
{
    // The fixed seed and the plain use of % give the same mutants on every run and with every
    // standard library, which the std distributions would not guarantee.
    std::mt19937 zufall(20261212);
    const unsigned char werte[] = {0,   1,   '\n', '\\', '"', '\'', '#', '(', ')', ',',
                                   '/', '*', 28,   29,   30,  31,   127, 159, 0xff};
    for (const char* s : saat)
    {
        const std::string quelle = s;
        for (int runde = 0; runde < 300; ++runde)
        {
            std::string m = quelle;
            const int anzahl = 1 + static_cast<int>(zufall() % 4);
            for (int k = 0; k < anzahl; ++k)
            {
                // Changes keep the length, so the size stays above zero for the %. The same place
                // may be hit twice.
                const std::size_t stelle = zufall() % m.size();
                if (zufall() % 2)
                    m[stelle] = static_cast<char>(werte[zufall() % sizeof werte]);
                else
                    m[stelle] = static_cast<char>(m[stelle] ^ (1u << (zufall() % 8)));
            }
            SCOPED_TRACE(m);
            PruefeLauf(m);
            if (HasFatalFailure())
                return;
        }
    }
}

TEST(PraeprozessorMutation, RiesigeAnzahlen)
{
    const std::string klammern = "#if " + std::string(500, '(') + "1" + std::string(500, ')') + "\n#endif\nweiter\n";
    PraeproErgebnis e = PraeproTestLauf().Lauf(klammern);
    EXPECT_NE(e.meldungen.find("Error: expression stack overflow at op \"(\"\n"), std::string::npos);
    EXPECT_EQ(e.ausgabe, "weiter\n");

    e = PraeproTestLauf().Lauf("#if " + std::string(300, '-') + "1\n#endif\n");
    EXPECT_NE(e.meldungen.find("Error: expression stack overflow at op \"unary -\"\n"), std::string::npos);

    std::string werte = "#if ";
    // Each "1 ?" leaves a value waiting for a ":" that never comes, so here the value stack
    // overflows, not the operator stack.
    for (int i = 0; i < 200; ++i)
        werte += "1 ? ";
    werte += "1\n#endif\nweiter\n";
    e = PraeproTestLauf().Lauf(werte);
    EXPECT_NE(e.meldungen.find("Error: #if value stack overflow\n"), std::string::npos) << e.meldungen;

    std::string ifs;
    for (int i = 0; i < 100000; ++i)
        ifs += "#if 1\n";
    e = PraeproTestLauf().Lauf(ifs);
    EXPECT_NE(e.meldungen.find("Fatal: Too many nested #if statements\n"), std::string::npos);

    // The argument area drops what does not fit; the expansion of what is left is then too long.
    std::string aufrufe = "#define f(x) x\nvorher\n";
    for (int i = 0; i < 5000; ++i)
        aufrufe += "f(";
    aufrufe += "1" + std::string(5000, ')') + "\nweiter\n";
    e = PraeproTestLauf().Lauf(aufrufe);
    EXPECT_NE(e.meldungen.find("Fatal: Macro work area overflow\n"), std::string::npos);
    EXPECT_NE(e.meldungen.find("Fatal: Out of space in macro \"f\" arg expansion\n"), std::string::npos);
    // "weiter" is missing because output ends with the fatal error in the call before it.
    EXPECT_EQ(e.ausgabe, "vorher\n");

    const std::string ziffern = "#if " + std::string(5000, '9') + " > 0\n#endif\n" + std::string(100000, '7') + "\n";
    e = PraeproTestLauf().Lauf(ziffern);
    EXPECT_EQ(e.ausgabe, std::string(100000, '7') + "\n");

    std::string kette;
    // The chain has no cycle, M0 leads to M1 and so on, yet expansion gives up at M999, the
    // thousandth macro, with the recursion message.
    for (int i = 0; i < 2000; ++i)
        kette += "#define M" + std::to_string(i) + " M" + std::to_string(i + 1) + " +\n";
    e = PraeproTestLauf().Lauf(kette + "M0\n");
    EXPECT_NE(e.meldungen.find("Error: Recursive macro definition of \"M999\"(Defined by \"M0\")\n"), std::string::npos)
        << e.meldungen.substr(0, 200);

    // "#line" beyond the int range stays at the largest int, however many lines follow.
    e = PraeproTestLauf().Lauf("#line 99999999999\na\n\n__LINE__\n#error x\n");
    // Two lines after "a" the number is still 2147483647; counting on would overflow the int.
    EXPECT_EQ(e.ausgabe, "a\n2147483647\n");
    EXPECT_NE(e.meldungen.find("line 2147483647: Error: #error"), std::string::npos);

    // The name has to survive definition, expansion and #ifdef at full length.
    const std::string langerName(200000, 'n');
    e = PraeproTestLauf().Lauf("#define " + langerName + " 1\n" + langerName + "\n#ifdef " + langerName +
                               "\nja\n#endif\n");
    EXPECT_EQ(e.ausgabe, "1\nja\n");
}
