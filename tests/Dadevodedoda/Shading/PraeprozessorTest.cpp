// PraeprozessorTest.cpp -- the shader preprocessor: phases, directives, options, limits and message texts.
#include <gtest/gtest.h>

#include "PraeprozessorHilfe.h"

namespace
{
// An empty teil is found in every text, so a caller that wants "no message at all" has to compare
// with "" as well.
bool Enthaelt(const std::string& text, const std::string& teil) { return text.find(teil) != std::string::npos; }

int Anzahl(const std::string& text, const std::string& teil)
{
    int n = 0;
    // The search resumes one character after the last hit, so overlapping hits count too: "aa"
    // occurs twice in "aaa".
    for (std::size_t p = text.find(teil); p != std::string::npos; p = text.find(teil, p + 1))
        ++n;
    return n;
}

// One row of the output table. The fields are C strings, so a source in this table cannot carry a
// zero byte.
struct Fall
{
    // Shown only when the row fails; it is what tells the rows apart in the test log.
    const char* name;
    const char* quelle;
    // The complete output, compared exactly, so a stray blank or an extra empty line fails the row
    // too.
    const char* ausgabe;
};
}

// Output of small sources, each with the preprocessor's defaults plus no markers and no banner.
TEST(Praeprozessor, AusgabeTabelle)
{
    // Some results need arithmetic. A shift count uses its low 5 bits, so 1 << 33 is 1 << 1, which
    // is 2. Characters pack from the left, so 'ab' is 0x61 * 256 + 0x62 = 0x6162, and '\377' is a
    // signed character, hence -1. Adding 1 to 2147483647 wraps to a negative number. In the CAT
    // rows an empty argument joins to just the other side, and a joined token is looked up again:
    // x ## y gives xy, which is then replaced by 42.
    const Fall faelle[] = {
        {"splice", "int a\\\nb;\n", "int ab;\n"},
        {"splice mit CR LF", "#define X 1 \\\r\n + 2\r\nX\r\n", "1 + 2\n"},
        {"kommentar wird ein leerzeichen", "x/**/y\n", "x y\n"},
        {"kommentar zwischen leerraum verschwindet", "a   /* c */   b\n", "a b\n"},
        {"zeilenkommentar", "a // b\nc\n", "a\nc\n"},
        {"form feed und cr", "a\f\r\vb\r\n", "a b\n"},
        {"leerraum am zeilenanfang und -ende", "   a   \t  b   \n", "a b\n"},
        {"leere und kommentarzeilen fehlen", "a\n\n/* x */\n// y\nb\n", "a\nb\n"},
        {"objektmakro", "#define PI 3.14\nPI*PI\n", "3.14*3.14\n"},
        {"funktionsmakro", "#define MAX(a, b) ((a) > (b) ? (a) : (b))\nMAX(1, f(2, 3))\n",
         "((1) > (f(2, 3)) ? (1) : (f(2, 3)))\n"},
        {"argumente ueber zeilen", "#define F(a, b) a+b\nF(1,\n  2) x\n", "1+2 x\n"},
        {"klammer nach zeilenende", "#define F(a) [a]\nF\n(1)\n", "[1]\n"},
        {"stringize", "#define S(x) #x\nS(a  +  \"b\\n\")\n", "\"a + \\\"b\\\\n\\\"\"\n"},
        {"parametrisiertes literal", "#define S(x) \"x\"\nS(abc) S(\"q\")\n", "\"abc\" \"q\"\n"},
        {"stringize eines literals", "#define F(x) #x\nF(a \"b\")\n", "\"a \\\"b\\\"\"\n"},
        {"parametrisiertes zeichen", "#define C(x) 'x'\nC(a)\n", "'a'\n"},
        {"raute mit leerzeichen", "#define F(x) # x\nF(abc)\n", "abc\n"},
        {"raute ohne parameter faellt weg", "#define H # y\nH\n", "y\n"},
        {"verkettung", "#define CAT(a, b) a ## b\nCAT(x, 1) CAT(1, 2) CAT(,y) CAT(z,)\n", "x1 12 y z\n"},
        {"verkettung wird neu gelesen", "#define xy 42\n#define CAT(a, b) a##b\nCAT(x, y)\n", "42\n"},
        {"eigener name bleibt", "#define A A\nA\n", "A\n"},
        {"eigener name im funktionsmakro", "#define f(x) f(x + 1)\nf(2)\n", "f(2 + 1)\n"},
        {"argumente werden wie geschrieben eingesetzt", "#define q(x) x\n#define r(x) q(x)\nr(q)(1)\n", "1\n"},
        {"dollar ist ein buchstabe", "#define $rein in\n$rein float2 p;\n", "in float2 p;\n"},
        {"zahlen bleiben ganz", "#define e5 X\n#define f Y\n1e5 1.0f 0x1f .5e+3\n", "1e5 1.0f 0x1f .5e+3\n"},
        {"strings und zeichen bleiben", "#define a X\n\"a /* b */\" 'a'\n", "\"a /* b */\" 'a'\n"},
        {"undef", "#define A 1\n#undef A\nA\n#undef NIE\n", "A\n"},
        {"ifdef ifndef elif else", "#define A\n#ifdef A\n1\n#endif\n#ifndef A\n2\n#elif 1\n3\n#else\n4\n#endif\n",
         "1\n3\n"},
        {"verschachtelt uebersprungen", "#if 0\n#if 1\nx\n#else\ny\n#endif\n#elif 1\nz\n#endif\n", "z\n"},
        {"pragma", "#pragma   pack( 1 )   // x\n", "#pragma pack( 1 )\n"},
        {"pragma unexpandiert", "#define X 1\n#pragma X\n", "#pragma X\n"},
        {"unbekannte direktive", "#foo bar baz\n#if 0\n#foo\n#endif\n", "#foo bar baz\n"},
        {"nulldirektive", "#\nx\n", "x\n"},
        {"__LINE__ und __FILE__", "a\n__LINE__ __FILE__\n#line 40 \"neu.fx\"\n__LINE__ __FILE__\n",
         "a\n2 \"SpoeSpoe\"\n40 \"neu.fx\"\n"},
        {"line ohne wort", "# 7\n__LINE__\n", "7\n"},
        {"line wird nicht expandiert", "#define N 9\n#line N\n__LINE__\n", "3\n"},
        {"quembcpp", "quembcpp\n", "1\n"},
        {"sizeof in if", "#if sizeof(long) == 4 && sizeof(char *) == 4 && sizeof(unsigned char) == 1\nja\n#endif\n",
         "ja\n"},
        {"mehrzeichen", "#if 'ab' == 0x6162 && '\\377' == -1\nja\n#endif\n", "ja\n"},
        {"schiebung mit 5 bits", "#if (1 << 33) == 2 && (-8 >> 1) == -4\nja\n#endif\n", "ja\n"},
        {"32 bit ueberlauf", "#if 2147483647 + 1 < 0 && 0xffffffff == -1\nja\n#endif\n", "ja\n"},
        {"bedingung rechts ausgewertet", "#if 1 ? 2 : (1 / 0)\nja\n#endif\n", "ja\n"},
        {"function ohne klammer", "#define F(x) x\nF + 1\n", "F + 1\n"},
        {"kein kommentar aus einer expansion", "#define F(a) a*\nF(/) x */ y\n", "/* x */ y\n"},
    };
    for (const Fall& f : faelle)
    {
        // Each row gets a fresh object, so a macro or an open #if from one row cannot reach the
        // next.
        PraeproErgebnis e = PraeproTestLauf().Lauf(f.quelle);
        // EXPECT rather than ASSERT lets the remaining rows run after a failure.
        EXPECT_EQ(e.ausgabe, f.ausgabe) << f.name;
    }
}

// The message callback receives the head, the text, the line end and the include chain as pieces.
TEST(Praeprozessor, MeldungInStueckenMitKette)
{
    PraeproTestLauf lauf;
    lauf.dateien["a.h"] = "#include \"sub/b.h\"\n";
    lauf.dateien["sub/b.h"] = "x\n\n#error oops\n";
    PraeproErgebnis e = lauf.Lauf("\n#include \"a.h\"\n");
    // The chain runs from the innermost includer outwards. Middle entries end in a comma, the last
    // one in a full stop. The single #error makes two messages, because "oops" is left over after
    // the directive and draws a warning of its own, and both messages repeat the whole chain.
    const std::vector<std::string> erwartet = {"cpp: \"sub/b.h\", line 3: Error: ",
                                               "#error directive encountered",
                                               "\n",
                                               " from file a.h, line 1,\n",
                                               " from file SpoeSpoe, line 2.\n",
                                               "cpp: \"sub/b.h\", line 3: Warning: ",
                                               "Unexpected text in #control line ignored",
                                               "\n",
                                               " from file a.h, line 1,\n",
                                               " from file SpoeSpoe, line 2.\n"};
    EXPECT_EQ(e.stuecke, erwartet);
    // Only the x of sub/b.h is ordinary text. The #include lines and the empty lines leave nothing
    // in the output.
    EXPECT_EQ(e.ausgabe, "x\n");
    // The error alone makes the result 1; the warning after it does not count.
    EXPECT_EQ(e.code, 1);
}

// Every row whose text begins with "Error:" expects the result 1, and every row with a warning or
// no message expects 0. A new row should keep to that split, since it is what a caller uses to
// tell failure from success.
TEST(Praeprozessor, FehlerTexteUndErgebnis)
{
    struct
    {
        const char* quelle;
        // Severity, text and line end without the leading "cpp: ..., line n: " part. An empty
        // string stands for a source that must cause no message.
        const char* meldung;
        int code;
    } faelle[] = {
        {"#else\n", "Error: #else must be in an #if\n", 1},
        {"#elif 1\n", "Error: #elif must be in an #if\n", 1},
        {"#endif\n", "Error: #endif must be in an #if\n", 1},
        {"#if 1\n#else\n#else\n#endif\n", "Error: #else may not follow #else\n", 1},
        {"#if 1\n#else\n#elif 1\n#endif\n", "Error: #elif may not follow #else\n", 1},
        {"#assert 1 == 2\n", "Error: Preprocessor assertion failure\n", 1},
        {"#if\n#endif\n", "Error: #if, #ifdef, or #ifndef without an argument\n", 1},
        {"#ifdef 3\n#endif\n", "Error: #if, #ifdef, or #ifndef without an argument\n", 1},
        {"#include datei\n", "Error: #include syntax error\n", 1},
        {"#include <a.h> x\n", "Error: #include syntax error\n", 1},
        {"#define 3 x\n", "Error: #define syntax error\n", 1},
        {"#define F(a,) x\n", "Error: #define syntax error\n", 1},
        {"#define A 1\n#define A 2\n", "Error: Redefining defined variable \"A\"\n", 1},
        {"#undef 3\n", "Error: Illegal #undef argument\n", 1},
        {"#define F(x) x\nF(1, (2\n", "Error: end of file within macro argument\n", 1},
        {"#if 1 2\n#endif\n", "Error: misplaced constant in #if\n", 1},
        {"#if 1 +\n#endif\n", "Error: Operator end of expression in incorrect context\n", 1},
        {"#if * 1\n#endif\n", "Error: Operator * in incorrect context\n", 1},
        {"#if 1 (\n#endif\n", "Error: Operator ( in incorrect context\n", 1},
        {"#if (1\n#endif\n", "Error: unbalanced paren's, op is \"end of expression\"\n", 1},
        {"#if 1)\n#endif\n", "Error: unbalanced paren's, op is \")\"\n", 1},
        {"#if 1 ? 2\n#endif\n", "Error: Misplaced '?' or ':', previous operator is ?\n", 1},
        {"#if 1 : 2\n#endif\n", "Error: Misplaced '?' or ':', previous operator is (none)\n", 1},
        {"#if \"s\"\n#endif\n", "Error: Can't use a string in an #if\n", 1},
        {"#if defined(A\n#endif\n", "Error: Bad #if ... defined() syntax\n", 1},
        {"#if defined 3\n#endif\n", "Error: Bad #if ... defined() syntax\n", 1},
        {"#if 1 = 1\n#endif\n", "Error: = not allowed in #if\n", 1},
        {"#if 1 \\ 2\n#endif\n", "Error: Unexpected \\ in #if\n", 1},
        {"#if sizeof int\n#endif\n", "Error: #if ... sizeof() syntax error\n", 1},
        {"#if sizeof(foo)\n#endif\n", "Error: #if sizeof, unknown type \"foo\"\n", 1},
        {"#if sizeof(float int)\n#endif\n", "Error: #if ... sizeof: illegal type combination\n", 1},
        {"#if sizeof(long long)\n#endif\n", "Error: #if ... sizeof: illegal type combination\n", 1},
        {"#if sizeof()\n#endif\n", "Error: #if sizeof() error, no type specified\n", 1},
        {"a \"b\nc\n", "Error: Unterminated string\n", 1},
        {"a /* b\n", "Error: EOF in comment\n", 1},
        {"#if 1\n#ifdef X\n", "Error: Inside #ifdef block at end of input, depth = 2\n", 1},
        {"#if 1 @ 2\n#endif\n", "Error: illegal character '@' in #if\n", 1},
        {"#if 1 \x01 2\n#endif\n", "Error: illegal character (1 decimal) in #if\n", 1},
        {"#if 1 , 2\n#endif\n", "Error: illegal character ',' in #if\n", 1},
        {"#define C(a, b) a ## b\nC(x, +)\n", "Error: Strange character '+' after ##\n", 1},
        {"#define C(a, b) a ## b\nC(x, \x7f)\n", "Error: Strange character (127.) after ##\n", 1},
        {"#foo\n", "", 0},
        {"#endif x\n", "Error: #endif must be in an #if\n", 1},
        {"#if 1\n#endif x\n", "Warning: Unexpected text in #control line ignored\n", 0},
        {"#define F(x) x\nF\n", "Warning: Macro \"F\" needs arguments\n", 0},
        {"#define F(x, y) x\nF(1)\n", "Warning: Wrong number of macro arguments for \"F\"\n", 0},
        {"#define F() x\nF(1)\n", "Warning: Wrong number of macro arguments for \"F\"\n", 0},
        {"#if 1 / 0\n#endif\n", "Warning: divide by zero in #if, zero result assumed\n", 0},
        {"#if 1 % 0\n#endif\n", "Warning: mod by zero in #if, zero result assumed\n", 0},
        {"#if 09\n#endif\n", "Warning: Illegal digit in octal number\n", 0},
        {"x = 019;\n", "Warning: Illegal digit in octal number\n", 0},
        {"#if 'ab'\n#endif\n", "Warning: multi-byte constant 'b' isn't portable\n", 0},
        {"#include \"fehlt.h\"\n", "Warning: Cannot open include file \"fehlt.h\"\n", 0},
        {"#include <fehlt.h>\n", "Warning: Cannot open include file \"fehlt.h\"\n", 0},
    };
    for (const auto& f : faelle)
    {
        PraeproErgebnis e = PraeproTestLauf().Lauf(f.quelle);
        // A substring search, because the position comes before the text and one mistake may cause
        // further messages. The complete messages are printed on failure, so the one that really
        // came is visible.
        EXPECT_TRUE(Enthaelt(e.meldungen, f.meldung)) << f.quelle << "\n" << e.meldungen;
        EXPECT_EQ(e.code, f.code) << f.quelle;
        // The search above succeeds for an empty text whatever was reported, so silence needs its
        // own comparison. The row "#foo" depends on it: an unknown directive is passed over
        // without a word by default.
        if (!*f.meldung)
        {
            EXPECT_EQ(e.meldungen, "") << f.quelle;
        }
    }
}

// Short circuits and unevaluated branches warn about nothing.
TEST(Praeprozessor, UnausgewerteteZweigeSchweigen)
{
    // The operands skipped here are ones that do warn when evaluated: 1 / 0, 1 % 0 and 'ab' each
    // have a row with their warning in the table of messages. In "1 ? 1 : 1 / 0" the condition
    // selects the left branch, so the division is parsed but must stay silent. The last source
    // puts the division into an #if that itself lies in a skipped block.
    for (const char* quelle :
         {"#if 0 && 1 / 0\n#endif\n", "#if 1 || 1 % 0\n#endif\n", "#if 1 ? 1 : 1 / 0\n#endif\n",
          "#if 0 ? 1 / 0 : 1\n#endif\n", "#if 0 && 'ab'\n#endif\n", "#if 0\n#if 1/0\n#endif\n#endif\n"})
    {
        PraeproErgebnis e = PraeproTestLauf().Lauf(quelle);
        // Compared with the empty string rather than searched, so any new message from an
        // unevaluated operand fails here.
        EXPECT_EQ(e.meldungen, "") << quelle;
        EXPECT_EQ(e.code, 0) << quelle;
    }
}

TEST(Praeprozessor, ErrorMeldetFehlerUndRestText)
{
    // The words after #error do not become part of the error text. They are reported as unexpected
    // text, in a second message that carries the same line number.
    PraeproErgebnis e = PraeproTestLauf().Lauf("a\n#error kaputt hier\nb\n");
    EXPECT_EQ(e.meldungen, "cpp: \"SpoeSpoe\", line 2: Error: #error directive encountered\n"
                           "cpp: \"SpoeSpoe\", line 2: Warning: Unexpected text in #control line ignored\n");
    // An #error does not stop the run: the line after it is still put out, and only the result
    // tells of the failure.
    EXPECT_EQ(e.ausgabe, "a\nb\n");
    EXPECT_EQ(e.code, 1);
}

// Mutually recursive macros end in the recursion message once the nesting reaches 1000.
TEST(Praeprozessor, RekursionEndetMitMeldung)
{
    PraeproErgebnis e = PraeproTestLauf().Lauf("#define A B\n#define B A\nx A y\nz\n");
    // The limit must be reported once for the whole chain and not again by each of the many levels
    // that are left on the way out.
    EXPECT_EQ(Anzahl(e.meldungen, "Recursive macro definition of"), 1);
    // A and B take turns. Counted from A as level 1, every even level is B, which fits the message
    // naming B at level 1000 with A as the macro it came from.
    EXPECT_TRUE(Enthaelt(e.meldungen, "line 3: Error: Recursive macro definition of \"B\"(Defined by \"A\")\n"))
        << e.meldungen;
    EXPECT_EQ(e.ausgabe, "x y\nz\n");

    // Doubling bodies: without the skip to the file text this would never end.
    e = PraeproTestLauf().Lauf(
        "#define A B B\n#define B A A\nA\n#define F(x) G(x) G(x)\n#define G(x) F(x) F(x)\nF(1)\n");
    // One message for the line with A and one for the line with F(1). Each body holds two further
    // calls, so a run that went on with the pending halves after the first message would face a
    // number of expansions that doubles with every level.
    EXPECT_EQ(Anzahl(e.meldungen, "Recursive macro definition of"), 2);
    // Shows that the second message comes from the function-like pair, so arguments do not get
    // around the limit.
    EXPECT_TRUE(Enthaelt(e.meldungen, "(Defined by \"F\")"));
}

TEST(Praeprozessor, VerschachtelungsGrenzeIstFatal)
{
    std::string quelle = "vorher\n";
    // 31 open blocks are the deepest nesting that still works; the next one is tried below. The
    // text is kept in quelle so that both runs share the same first 33 lines.
    for (int i = 0; i < 31; ++i)
        quelle += "#if 1\n";
    quelle += "drin\n";
    // One #endif closes a single block and leaves 30 open at the end of input. That is an error of
    // its own, which is why only the word "Fatal" is ruled out below and not every message.
    PraeproErgebnis e = PraeproTestLauf().Lauf(quelle + "#endif\n");
    EXPECT_EQ(e.ausgabe, "vorher\ndrin\n");
    EXPECT_FALSE(Enthaelt(e.meldungen, "Fatal"));

    e = PraeproTestLauf().Lauf(quelle + "#ifdef X\nnie\n");
    EXPECT_TRUE(Enthaelt(e.meldungen, "line 34: Fatal: Too many nested #ifdef statements\n")) << e.meldungen;
    // What was put out before the fatal message is kept.
    EXPECT_EQ(e.ausgabe, "vorher\ndrin\n");
    EXPECT_EQ(e.code, 0); // fatal messages are not counted
}

TEST(Praeprozessor, IncludeSucheUndFehlendeDatei)
{
    PraeproTestLauf lauf;
    // The input name supplies the directory "shader/" for quoted names. One include directory is
    // given without a slash and one with it; the paths expected below show that both end up with
    // exactly one.
    lauf.optionen = {{PRAEPRO_EINGABENAME, "shader/haupt.fx"},
                     {PRAEPRO_INCLUDE_VERZEICHNIS, "inc"},
                     {PRAEPRO_INCLUDE_VERZEICHNIS, "lib/"}};
    lauf.dateien["shader/a.h"] = "int a;\n";
    lauf.dateien["inc/b.h"] = "int b;\n";
    lauf.dateien["lib/c.h"] = "int c;\n";
    lauf.dateien["/abs/d.h"] = "int d;\n";
    // Each line tests one way of searching: beside the input file, in the first directory, in the
    // last directory, by an absolute path, and nowhere.
    PraeproErgebnis e = lauf.Lauf("#include \"a.h\"\n#include <b.h>\n#include \"c.h\"\n#include \"/abs/d.h\"\n"
                                  "#include \"x.h\"\nnoch\n");
    EXPECT_EQ(e.ausgabe, "int a;\nint b;\nint c;\nint d;\nnoch\n");
    // The exact order of the attempts. A quoted name is tried beside the input file and then in
    // the directories in the order of their options, and the search stops at the first hit. <b.h>
    // starts directly with "inc/". The absolute name is tried once, as it stands. x.h goes through
    // all three places before it is given up.
    const std::vector<std::string> gefragt = {"shader/a.h:r", "inc/b.h:r",    "shader/c.h:r", "inc/c.h:r", "lib/c.h:r",
                                              "/abs/d.h:r",   "shader/x.h:r", "inc/x.h:r",    "lib/x.h:r"};
    EXPECT_EQ(lauf.gefragt, gefragt);
    // The warning gives the name as it was written in the source, not one of the paths that were
    // tried.
    EXPECT_EQ(e.meldungen, "cpp: \"shader/haupt.fx\", line 5: Warning: Cannot open include file \"x.h\"\n");
    EXPECT_EQ(e.code, 0);

    // Without option 34 a quoted name is looked for in the include directories only; option 25 silences.
    PraeproTestLauf ohne;
    ohne.optionen = {{PRAEPRO_EINGABENAME, "shader/haupt.fx"},
                     {PRAEPRO_INCLUDE_RELATIV, false},
                     {PRAEPRO_WARNE_FEHLENDE_INCLUDES, false}};
    e = ohne.Lauf("#include \"a.h\"\nx\n");
    // With no directory left to look in, nothing may be opened at all, not even the bare name.
    EXPECT_TRUE(ohne.gefragt.empty());
    EXPECT_EQ(e.ausgabe, "x\n");
    EXPECT_EQ(e.meldungen, "");
}

TEST(Praeprozessor, IncludeNamenAusMakroUndAnzeige)
{
    PraeproTestLauf lauf;
    lauf.dateien["k.h"] = "#define K 3\n__FILE__ __LINE__\n";
    lauf.optionen = {{PRAEPRO_INCLUDES_ANZEIGEN, true}};
    // A name that is neither quoted nor in angle brackets is expanded first and then read as the
    // file name. Without a macro behind it, the same form is the syntax error "#include datei" in
    // the table of messages.
    PraeproErgebnis e = lauf.Lauf("#define NAME \"k.h\"\n#include NAME\nK __LINE__\n");
    // The last line mixes two sources of 3: K was defined inside k.h and outlives it, while
    // __LINE__ is back to counting the main text.
    EXPECT_EQ(e.ausgabe, "\"k.h\" 2\n3 3\n");
    EXPECT_EQ(e.meldungen, "cpp: included \"k.h\"\n");
}

TEST(Praeprozessor, SelbstIncludeEndetFatal)
{
    PraeproTestLauf lauf;
    lauf.dateien["selbst.h"] = "s\n#include \"selbst.h\"\n";
    PraeproErgebnis e = lauf.Lauf("vorher\n#include \"selbst.h\"\nnachher\n");
    // The message carries a chain with one entry per open file, so a failure prints only its first
    // 300 characters.
    EXPECT_TRUE(Enthaelt(e.meldungen, "Fatal: Too many nested #include statements\n")) << e.meldungen.substr(0, 300);
    // Each entered copy puts out one "s" before it includes itself again. 199 copies and the main
    // text make 200 open levels, and the next #include is refused.
    EXPECT_EQ(Anzahl(e.ausgabe, "s\n"), 199);
    // rfind with position 0 tests for a prefix only, without searching the whole text.
    EXPECT_EQ(e.ausgabe.rfind("vorher\n", 0), 0u);
    // A fatal message ends the whole run, not just the file that caused it, so the rest of the
    // main text never appears.
    EXPECT_FALSE(Enthaelt(e.ausgabe, "nachher"));
}

TEST(Praeprozessor, SehrLangeZeilen)
{
    // A single name of 300000 characters. Ordinary text has no length limit like the one for names
    // in directives, where 600 characters are already fatal.
    std::string lang(300000, 'a');
    lang += " + ";
    for (int i = 0; i < 20000; ++i)
        lang += "X ";
    PraeproErgebnis e = PraeproTestLauf().Lauf("#define X yy\n" + lang + "\nende\n");
    // Built separately and not derived from the input: every X becomes yy, and the blank after the
    // last one disappears because white space at the end of a line is dropped.
    std::string erwartet(300000, 'a');
    erwartet += " +";
    for (int i = 0; i < 20000; ++i)
        erwartet += " yy";
    EXPECT_EQ(e.ausgabe, erwartet + "\nende\n");
    EXPECT_EQ(e.meldungen, "");

    // A string across a chunk border and a splice right at one.
    const std::string s = "\"" + std::string(700, 'q') + "\"";
    // The 510 blanks put the backslash at offset 510 and its line end at 511, so the string begins
    // at offset 512. The blanks vanish as leading white space, and the string of 702 characters
    // has to come out whole.
    EXPECT_EQ(Praepro(std::string(510, ' ') + "\\\n" + s + "\n"), s + "\n");
}

TEST(Praeprozessor, ArbeitsgrenzenSindFatal)
{
    // These fields are std::string because the sources are assembled at run time from repeated
    // characters.
    struct
    {
        std::string quelle;
        std::string meldung;
    } faelle[] = {
        {"#define L " + std::string(600, 'x') + "\n", "Fatal: Work buffer overflow\n"},
        {"#define F(x) x x x x x x\nF(" + std::string(100, 'y') + ")\n",
         "Fatal: Out of space in macro \"F\" arg expansion\n"},
        {"#define F(a0,a1,a2,a3,a4,a5,a6,a7,a8,a9,b0,b1,b2,b3,b4,b5,b6,b7,b8,b9,c0,c1,c2,c3,c4,c5,c6,c7,c8,c9,d0,d1) "
         "x\n",
         "Fatal: Too many arguments for macro\n"},
        {"#define F(x) x\nF(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32)\n",
         "Fatal: Too many arguments in macro expansion\n"},
        {"#include \"" + std::string(600, 'n') + "\"\n", "Fatal: Work buffer overflow\n"},
        {"#include \"" + std::string(510, 'n') + "\"\n", "Fatal: Filename work buffer overflow\n"},
    };
    // The sizes behind the rows: six copies of 100 characters with five blanks make 605 characters
    // for the expansion of F. The long parameter list and the long call both have 32 entries, one
    // kind of limit being checked at the definition and the other at the call.
    for (const auto& f : faelle)
    {
        PraeproTestLauf lauf;
        // The directory "verz/" matters for the last row. The name of 510 characters is still read
        // without trouble, but with these five characters in front it becomes 515 and no longer
        // fits the buffer for file names.
        lauf.optionen = {{PRAEPRO_EINGABENAME, "verz/SpoeSpoe"}};
        PraeproErgebnis e = lauf.Lauf("vorher\n" + f.quelle + "nachher\n");
        EXPECT_TRUE(Enthaelt(e.meldungen, f.meldung)) << f.quelle.substr(0, 60) << "\n" << e.meldungen;
        // The line before the limit was hit is kept, and the line after it must be missing.
        EXPECT_EQ(e.ausgabe, "vorher\n") << f.quelle.substr(0, 60);
    }

    // The right side of "##" expanded first (option 29) can make the joined token too long.
    PraeproTestLauf lang;
    // With the option on, Q is replaced before joining, so 100 and 500 characters would make one
    // token of 600. Without it the joined token would be just the 100 characters and the letter Q.
    lang.optionen = {{PRAEPRO_VERKETTUNG_EXPANDIEREN, true}};
    PraeproErgebnis e = lang.Lauf("vorher\n#define Q " + std::string(500, 'q') + "\n#define C(a, b) a ## b\nC(" +
                                  std::string(100, 'p') + ", Q)\nnachher\n");
    EXPECT_TRUE(Enthaelt(e.meldungen, "Fatal: work buffer overflow doing " + std::string(100, 'p') + " ##\n"));
    EXPECT_EQ(e.ausgabe, "vorher\n");

    // Overflowing arguments lose characters and go on.
    e = PraeproTestLauf().Lauf("#define F(x) #x\nF(" + std::string(1100, 'z') + ")\nnachher\n");
    // This message says "Fatal" as well, yet the run continues. The word alone therefore does not
    // tell whether the output stops.
    EXPECT_TRUE(Enthaelt(e.meldungen, "Fatal: Macro work area overflow\n"));
    EXPECT_TRUE(Enthaelt(e.ausgabe, "nachher"));
}

TEST(Praeprozessor, ZeilenmarkenUndLeerzeilen)
{
    PraeproTestLauf lauf;
    lauf.optionen = {{PRAEPRO_ZEILENMARKEN, true}};
    lauf.dateien["i.h"] = "inc\n";
    PraeproErgebnis e = lauf.Lauf("a\n\n\nb\n\n\n\n\n\nc\n#include \"i.h\"\nd\n/*\n*/ e\n");
    EXPECT_EQ(e.ausgabe, "#line 1 \"SpoeSpoe\"\na\n\n\nb\n#line 10\nc\n#line 1 \"i.h\"\ninc\n#line 12 \"SpoeSpoe\"\nd\n"
                         "#line 14\ne\n");

    PraeproTestLauf kurz;
    kurz.optionen = {{PRAEPRO_ZEILENMARKEN, true}, {PRAEPRO_ZEILENMARKE_MIT_LINE, false}};
    EXPECT_EQ(kurz.Lauf("#define X\nx\n").ausgabe, "# 2 \"SpoeSpoe\"\nx\n");
}

TEST(Praeprozessor, StandardOptionen)
{
    // Banner and markers are on unless switched off; quembcpp and the built-ins are predefined.
    PraeproTestLauf lauf;
    // Leaves out the settings the other tests rely on, among them the input name, so the marker
    // shows "[stdin]".
    lauf.standard = false;
    PraeproErgebnis e = lauf.Lauf("quembcpp __LINE__\n");
    EXPECT_EQ(e.ausgabe, "#line 1 \"[stdin]\"\n1 1\n");
    ASSERT_FALSE(e.stuecke.empty());
    // The banner goes to the message callback as its first piece and never into the translated
    // text.
    EXPECT_EQ(e.stuecke[0], "Tellwick shader preprocessor\n");

    PraeproTestLauf ohne;
    ohne.optionen = {{PRAEPRO_OHNE_QUEMBCPP, true}, {PRAEPRO_OHNE_EINGEBAUTE, true}};
    // With both groups switched off these names are ordinary words and pass through unchanged.
    EXPECT_EQ(ohne.Lauf("quembcpp __LINE__ __FILE__ __DATE__\n").ausgabe, "quembcpp __LINE__ __FILE__ __DATE__\n");

    const std::string datum = Praepro("__DATE__ __TIME__\n");
    // The values change from run to run, so only the length is compared: 13 characters for the
    // quoted date, a blank, 10 for the quoted time and the line end, 25 in all. A day below 10
    // must therefore still take up two places.
    EXPECT_EQ(datum.size(), std::string("\"Dec 12 2026\" \"12:34:56\"\n").size()) << datum;
}

TEST(Praeprozessor, OptionenDefinierenUndEntfernen)
{
    PraeproTestLauf lauf;
    // Options are applied in list order. "B" without "=" gets the value 1, while "LEER=" is
    // defined as empty. Removing an unknown name and the unknown option 99 each draw a warning,
    // and C=7 at the end proves that neither stops the list.
    lauf.optionen = {{PRAEPRO_DEFINIERE, "A=5"},
                     {PRAEPRO_DEFINIERE, "B"},
                     {PRAEPRO_DEFINIERE, "F(x)=x+1"},
                     {PRAEPRO_DEFINIERE, "LEER="},
                     {PRAEPRO_ENTFERNE, "quembcpp"},
                     {PRAEPRO_ENTFERNE, "NIE"},
                     {99, true},
                     {PRAEPRO_DEFINIERE, "C=7"}};
    PraeproErgebnis e = lauf.Lauf("A B F(2) [LEER] quembcpp C\n");
    EXPECT_EQ(e.ausgabe, "5 1 2+1 [] quembcpp 7\n");
    EXPECT_EQ(e.meldungen, "cpp: \"SpoeSpoe\", line 0: Warning: \"NIE\" wasn't defined\n"
                           "cpp: \"SpoeSpoe\", line 0: Warning: Internal error!\n");
    EXPECT_EQ(e.code, 0);
}

TEST(Praeprozessor, FehlerOhneErgebnis)
{
    PraeproTestLauf lauf;
    lauf.optionen = {{PRAEPRO_FEHLER_OHNE_ERGEBNIS, true}};
    PraeproErgebnis e = lauf.Lauf("#error x\n");
    EXPECT_TRUE(Enthaelt(e.meldungen, "#error directive encountered"));
    // The option changes the result only; the error is still reported.
    EXPECT_EQ(e.code, 0);

    // Without an output callback there is no run.
    Quarn_PraeproTag liste[] = {{PRAEPRO_VERSIONSBANNER, false}, Quarn_PraeproTag()};
    // The list contains the banner switch and a default tag but no callback, and the call answers
    // with 1 like a run with errors.
    EXPECT_EQ(Praeprozessiere(liste), 1);
}

TEST(Praeprozessor, ListengrenzenBeendenNurDieOptionen)
{
    PraeproTestLauf lauf;
    for (int i = 0; i < 21; ++i)
        lauf.optionen.push_back({PRAEPRO_INCLUDE_VERZEICHNIS, "v"});
    // Placed after the overlong list on purpose: it shows whether the options behind the fatal one
    // are still read.
    lauf.optionen.push_back({PRAEPRO_DEFINIERE, "NACH=1"});
    PraeproErgebnis e = lauf.Lauf("NACH\n");
    // NACH stays as written, so its define was lost, but the text itself was processed. A fatal
    // message inside the text would have ended the output instead.
    EXPECT_EQ(e.ausgabe, "NACH\n");
    EXPECT_TRUE(Enthaelt(e.meldungen, "Fatal: Too many include directories\n"));

    PraeproTestLauf vorab;
    for (int i = 0; i < 21; ++i)
        vorab.optionen.push_back({PRAEPRO_VORAB_DATEI, "v.h"});
    e = vorab.Lauf("x\n");
    EXPECT_TRUE(Enthaelt(e.meldungen, "Fatal: Too many include files\n"));
    EXPECT_EQ(e.ausgabe, "x\n");
}

TEST(Praeprozessor, VorabDateienZuerst)
{
    PraeproTestLauf lauf;
    lauf.dateien["eins.h"] = "#define E 1\neins\n";
    lauf.dateien["zwei.h"] = "zwei E\n";
    // Two different option numbers feed one common order. The macro E from the first file is
    // already known in the second one and in the main text.
    lauf.optionen = {{PRAEPRO_VORAB_DATEI, "eins.h"}, {PRAEPRO_VORAB_DATEI_2, "zwei.h"}};
    EXPECT_EQ(lauf.Lauf("haupt E\n").ausgabe, "eins\nzwei 1\nhaupt 1\n");
}

TEST(Praeprozessor, KommentarOptionen)
{
    PraeproTestLauf behalten;
    behalten.optionen = {{PRAEPRO_KOMMENTARE_BEHALTEN, true}};
    // Both kinds of comment stay, including the blanks around them.
    EXPECT_EQ(behalten.Lauf("a /* b */ c // d\n").ausgabe, "a /* b */ c // d\n");

    PraeproTestLauf ohneZeilen;
    ohneZeilen.optionen = {{PRAEPRO_OHNE_ZEILENKOMMENTARE, true}};
    // The two slashes are then ordinary characters, and the rest of the line is text that macros
    // can reach.
    EXPECT_EQ(ohneZeilen.Lauf("a // b\n").ausgabe, "a // b\n");

    PraeproTestLauf verschachtelt;
    verschachtelt.optionen = {{PRAEPRO_KOMMENTARE_VERSCHACHTELT, true},
                              {PRAEPRO_WARNE_VERSCHACHTELTE_KOMMENTARE, true}};
    PraeproErgebnis e = verschachtelt.Lauf("a /* x /* y */ z */ b\n");
    EXPECT_EQ(e.ausgabe, "a b\n");
    EXPECT_EQ(e.meldungen, "cpp: \"SpoeSpoe\", line 1: Warning: Nested comment\n");

    // By default a comment ends at the first "*/".
    EXPECT_EQ(Praepro("a /* x /* y */ z */ b\n"), "a z */ b\n");
}

TEST(Praeprozessor, LeerraumBehalten)
{
    PraeproTestLauf lauf;
    lauf.optionen = {{PRAEPRO_LEERRAUM_BEHALTEN, true}};
    // Leading blanks and the tab survive, but blanks at the end of the line are dropped even with
    // this option.
    EXPECT_EQ(lauf.Lauf("  a \t b   \n").ausgabe, "  a \t b\n");
}

TEST(Praeprozessor, UnbekannteDirektiveUndKlammerBilanz)
{
    PraeproTestLauf lauf;
    lauf.optionen = {{PRAEPRO_WARNE_UNBEKANNTE_DIREKTIVE, true}, {PRAEPRO_KLAMMERN_PRUEFEN, true}};
    PraeproErgebnis e = lauf.Lauf("#version 330\n{ ( [ [\n");
    EXPECT_EQ(e.ausgabe, "#version 330\n{ ( [ [\n");
    EXPECT_EQ(e.meldungen, "cpp: \"SpoeSpoe\", line 1: Warning: Illegal # command \"version\"\n"
                           "cpp: \"SpoeSpoe\", line 3: Warning: Illegal bracket '[]' balance, depth = 2\n"
                           "cpp: \"SpoeSpoe\", line 3: Warning: Illegal parentheses '()' balance, depth = 1\n"
                           "cpp: \"SpoeSpoe\", line 3: Warning: Illegal brace '{}' balance, depth = 1\n");
}

TEST(Praeprozessor, AusgabeAusUndAnfuehrungszeichenNormal)
{
    PraeproTestLauf aus;
    aus.optionen = {{PRAEPRO_AUSGABE_AN, false}};
    PraeproErgebnis e = aus.Lauf("text\n#error x\n");
    // Switching the output off silences the text alone; directives still run and report.
    EXPECT_EQ(e.ausgabe, "");
    EXPECT_TRUE(Enthaelt(e.meldungen, "#error directive encountered"));

    PraeproTestLauf normal;
    normal.optionen = {{PRAEPRO_ANFUEHRUNGSZEICHEN_NORMAL, true}};
    // With quotes as normal characters the apostrophe in don't opens nothing, which would
    // otherwise be an unterminated string. The macro a is replaced between the quotes, and 09
    // passes without the octal warning.
    e = normal.Lauf("#define a X\ndon't \"a\" 09\n");
    EXPECT_EQ(e.ausgabe, "don't \"X\" 09\n");
    EXPECT_EQ(e.meldungen, "");
}

TEST(Praeprozessor, VerkettungMitExpansion)
{
    const char* quelle = "#define N 5\n#define C(a, b) a ## b\nC(x, N)\n";
    // By default the operands of ## are joined as written, giving the new name xN, so the value of
    // N never comes into play.
    EXPECT_EQ(Praepro(quelle), "xN\n");
    PraeproTestLauf lauf;
    lauf.optionen = {{PRAEPRO_VERKETTUNG_EXPANDIEREN, true}};
    EXPECT_EQ(lauf.Lauf(quelle).ausgabe, "x5\n");
}

TEST(Praeprozessor, SizeofGroessen)
{
    const char* quelle =
        "#if sizeof(int) == 8 && sizeof(char) == 2 && sizeof(int *) == 8 && sizeof(char (*)()) == 16\nja\n#endif\n";
    PraeproTestLauf lauf;
    // The plain list starts with char, short and int. The list with a leading "*" sets the sizes
    // of pointers, and its seventh value, 16, is the one for a pointer to a function.
    lauf.optionen = {{PRAEPRO_SIZEOF_GROESSEN, "2,4,8,8,4,8"}, {PRAEPRO_SIZEOF_GROESSEN, "*8,8,8,8,8,8,16"}};
    EXPECT_EQ(lauf.Lauf(quelle).ausgabe, "ja\n");

    PraeproTestLauf falsch;
    // Two values set char and short and leave int at its default of 4. Seven values are too many
    // for a list without "*", and the whole list is ignored: char stays 2 and does not become 1.
    falsch.optionen = {{PRAEPRO_SIZEOF_GROESSEN, "2,4"}, {PRAEPRO_SIZEOF_GROESSEN, "1,2,3,4,5,6,7"}};
    PraeproErgebnis e = falsch.Lauf("#if sizeof(char) == 2 && sizeof(short) == 4 && sizeof(int) == 4\nja\n#endif\n");
    EXPECT_EQ(e.ausgabe, "ja\n");
    EXPECT_TRUE(Enthaelt(e.meldungen, "Warning: too few values specified to sizeof\n"));
    EXPECT_TRUE(Enthaelt(e.meldungen, "Warning: too many values specified to sizeof! Not used.\n"));
}

TEST(Praeprozessor, MakrosAusgeben)
{
    PraeproTestLauf lauf;
    lauf.optionen = {{PRAEPRO_MAKROS_AUSGEBEN, nullptr}, {PRAEPRO_OHNE_EINGEBAUTE, true}};
    const std::string quelle = "#define F(a, b) #a a##b \"b\" x\n#define O \"\xc3\x9c\"\n";
    // Parameters are listed by position as __1 and __2, even inside the string "b", since
    // parameters are replaced in strings too. Bytes above 127 are written as octal escapes with a
    // leading zero: 0xC3 is 0303 and 0x9C is 0234.
    EXPECT_EQ(lauf.Lauf(quelle).ausgabe, "#define F(__1,__2)\t#__1 __1##__2 \"__2\" x\n#define O\t\"\\0303\\0234\"\n");

    // Given once, the option lists the macros of the source only; given twice, it includes
    // predefined ones such as quembcpp.
    lauf.optionen.push_back({PRAEPRO_MAKROS_AUSGEBEN, nullptr});
    EXPECT_TRUE(Enthaelt(lauf.Lauf("").ausgabe, "#define quembcpp\t1\n"));
}

// Bytes that mark parameters inside stored bodies still come out unchanged from ordinary text.
TEST(Praeprozessor, Utf8InMakroKoerpern)
{
    // The literal is split after \x9c because a hex escape takes in all hex digits that follow,
    // and the b and e of "ber" are such digits.
    EXPECT_EQ(Praepro("#define T \"\xc3\x9c"
                      "ber \xe2\x82\xac\"\nT\n"),
              "\"\xc3\x9c"
              "ber \xe2\x82\xac\"\n");
    EXPECT_EQ(Praepro("#define F(x) x \"\xc2\x80\"\nF(1)\n"), "1 \"\xc2\x80\"\n");
}

TEST(Praeprozessor, FunktionsVerfolgung)
{
    const char* quelle = "float4 f(float2 p) : COLOR0\n{\n  __FUNCTION__ __FUNC_LINE__ { x }\n}\n"
                         "void g();\n__FUNCTION__\nvoid h() { y }\n";
    EXPECT_EQ(Praepro(quelle), "float4 f(float2 p) : COLOR0\n{\n\"f\" 2 { x }\n}\nvoid g();\n\"<unknown function>\"\n"
                               "void h() { y }\n");

    PraeproTestLauf lauf;
    lauf.optionen = {{PRAEPRO_FUNKTIONSANFANG, "init();"},
                     {PRAEPRO_FUNKTION_AUSNEHMEN, "h"},
                     {PRAEPRO_FUNKTIONEN_MELDEN, true}};
    PraeproErgebnis e = lauf.Lauf(quelle);
    // The text goes in once, directly behind the brace that opens f, and not behind the inner one.
    // h is left without it.
    EXPECT_EQ(e.ausgabe, "float4 f(float2 p) : COLOR0\n{init();\n\"f\" 2 { x }\n}\nvoid g();\n\"<unknown function>\"\n"
                         "void h() { y }\n");
    // The exempted h is still reported. These lines come without the usual "cpp:" part in front.
    EXPECT_EQ(e.meldungen, "#> Function defined at line 2: f <#\n#> Function defined at line 7: h <#\n");
}

// The shader dialect's input: zero-terminated segments; "#line 1" at the end of the first makes the
// define lines count from 1.
TEST(Praeprozessor, SegmenteWieDerShaderDialekt)
{
    PraeproTestLauf lauf;
    lauf.stueckGroesse = 7;
    PraeproErgebnis e =
        lauf.Lauf({std::string("#define GRAFIK 9\n#line 1\n") + '\0', std::string("#define EFFEKTSTUFE 1\n") + '\0',
                   "a GRAFIK\n#if EFFEKTSTUFE\nb\n#error x\n#endif"});
    // The zero bytes that end the first two segments do not reach the output, and the final #endif
    // closes its block without a line end.
    EXPECT_EQ(e.ausgabe, "a 9\nb\n");
    EXPECT_TRUE(Enthaelt(e.meldungen, "cpp: \"SpoeSpoe\", line 5: Error: #error directive encountered\n"))
        << e.meldungen;
}

TEST(Praeprozessor, SteuerzeilenNichtAmZeilenanfang)
{
    // A directive only starts a line; "#" elsewhere is a character.
    EXPECT_EQ(Praepro("a # define X\nX\n"), "a # define X\nX\n");
    // A function-like name followed by a directive line: the directive still runs.
    PraeproErgebnis e = PraeproTestLauf().Lauf("#define F(x) x\nF\n#define G 2\nG\n");
    EXPECT_EQ(e.ausgabe, "F\n2\n");
    EXPECT_TRUE(Enthaelt(e.meldungen, "Macro \"F\" needs arguments"));
}
