// SkriptVerwaltungMutationTest.cpp -- broken script text gives logged errors and a thrown compile error,
// never a crash: every prefix, flipped bytes and huge counts of the fuzz corpus.
#include "SanitizerBau.h"
#include "SkriptTestHilfe.h"

#include "Kern/Quarn_Ausnahme.h"

#include <algorithm>
#include <map>

using Logik::SkriptVerwaltung;

class SkriptVerwaltungMutation : public SkriptTest
{
protected:
    // True when the text built. Either it builds and logs no error, or it throws the compile error after at
    // least one "!" line; in both cases the module name stays usable.
    bool Pruefe(const std::string& text)
    {
        log.zeilen.clear();
        SkriptVerwaltung::ErzeugeModul("mutant");
        bool gebaut = true;
        try
        {
            EXPECT_GE(SkriptVerwaltung::Kompiliere("mutant", text), 0);
        }
        catch (const Quarn_Ausnahme& a)
        {
            gebaut = false;
            EXPECT_EQ(a.meldung, "Script compilation error. See log for details");
        }
        bool fehlerZeile = false;
        for (const auto& z : log.zeilen)
            fehlerZeile = fehlerZeile || z.rfind("!Angelscript-Fehler in Sektion ", 0) == 0 ||
                          z.rfind("!SkriptVerwaltung::Kompiliere(): Skript in Sektion mutant zu tief", 0) == 0 ||
                          (z.rfind("!SkriptVerwaltung::Kompiliere(): Skript in Sektion mutant ", 0) == 0 &&
                           z.find("bringt den Übersetzer zum Absturz") != std::string::npos);
        EXPECT_EQ(fehlerZeile, !gebaut) << text.substr(0, 60) << " ... " << (log.zeilen.empty() ? "" : log.zeilen[0]);
        SkriptVerwaltung::VernichteModul("mutant");
        return gebaut;
    }
};

TEST_F(SkriptVerwaltungMutation, KorpusBautBisAufDieKaputtenSkripte)
{
    // Every text of the corpus with what it is, without the game's interface; a text added there is added here.
    const std::map<std::string, KorpusText> erwartet = {
        {"bedingt_null.as", KorpusText::Absturz},
        {"deklaration_null.as", KorpusText::Absturz},
        {"eigenschaft_void.as", KorpusText::Absturz},
        {"farben.as", KorpusText::Baut},
        {"film.as", KorpusText::Baut},
        {"funktionszeiger_void.as", KorpusText::Absturz},
        {"kaputt.as", KorpusText::Fehler},
        {"klasse_opadd.as", KorpusText::Absturz},
        {"klasse_opcall.as", KorpusText::Absturz},
        {"klasse_opindex.as", KorpusText::Absturz},
        {"matrix.as", KorpusText::Baut},
        {"mixin_void.as", KorpusText::Absturz},
        {"namensvetter.as", KorpusText::Baut},
        {"null_mal_null.as", KorpusText::Absturz},
        {"null_plusplus.as", KorpusText::Absturz},
        // Without the game's interface the call taking -null is to an unknown name, whose arguments the compiler
        // never looks at.
        {"null_vorzeichen.as", KorpusText::Fehler},
        {"schnittstelle_void.as", KorpusText::Absturz},
        {"vektoren.as", KorpusText::Baut},
        {"void_bitweise.as", KorpusText::Absturz},
    };
    std::map<std::string, KorpusText> gefunden;
    for (const auto& [name, text] : LiesKorpusDateien("SkriptModul"))
    {
        const bool gebaut = Pruefe(text);
        const bool absturz = std::any_of(log.zeilen.begin(), log.zeilen.end(), [](const std::string& z) {
            return z.find("bringt den Übersetzer zum Absturz") != std::string::npos;
        });
        gefunden[name] = gebaut ? KorpusText::Baut : absturz ? KorpusText::Absturz : KorpusText::Fehler;
    }
    EXPECT_EQ(gefunden, erwartet);
}

namespace
{
// One case per text of the corpus, so that the cases share the machine's cores (every build is a copy of the process
// first).
std::vector<std::string> ModulKorpusNamen()
{
    std::vector<std::string> namen;
    for (const auto& [name, text] : LiesKorpusDateien("SkriptModul"))
        namen.push_back(name);
    return namen;
}
}

class SkriptVerwaltungMutationJeText : public SkriptVerwaltungMutation,
                                       public ::testing::WithParamInterface<std::string>
{
protected:
    std::string Text() const { return LiesKorpusDateien("SkriptModul").at(GetParam()); }
};

// Each check builds in a copy of the process, which the sanitizer build makes slow: there every fourth prefix and a
// quarter of the flipped texts are checked.
constexpr size_t gSchritt = gSanitizerBau ? 4 : 1;

TEST_P(SkriptVerwaltungMutationJeText, JedesPraefix)
{
    const std::string t = Text();
    for (size_t n = 0; n <= t.size(); n += gSchritt)
        Pruefe(t.substr(0, n));
    Pruefe(t);
}

TEST_P(SkriptVerwaltungMutationJeText, GekippteBytes)
{
    const std::string t = Text();
    uint32_t zustand = 12345;
    for (const char c : GetParam())
        zustand = zustand * 31u + uint8_t(c);
    for (int runde = 0; runde < 150 / int(gSchritt); ++runde)
    {
        std::string m = t;
        for (int k = 0; k < 3; ++k)
        {
            zustand = zustand * 1664525u + 1013904223u;
            m[(zustand >> 8) % m.size()] ^= char(1u << ((zustand >> 4) % 8));
        }
        Pruefe(m);
    }
}

INSTANTIATE_TEST_SUITE_P(Korpus, SkriptVerwaltungMutationJeText, ::testing::ValuesIn(ModulKorpusNamen()),
                         [](const auto& info) { return info.param.substr(0, info.param.find('.')); });

TEST_F(SkriptVerwaltungMutation, RiesigeZahlenUndLaengen)
{
    const std::string texte[] = {
        "void f() { array<int> a(4294967295); }",
        "void f() { array<array<float>> a(100000, array<float>(100000)); }",
        "float f() { return 1e999999999999; }",
        "int f() { return 99999999999999999999999999999999; }",
        "void f() { int " + std::string(100000, 'x') + " = 1; }",
        "void f() { string s = \"" + std::string(200000, 'a') + "\"; }",
        std::string(50000, ';'),
        std::string("void f() { int x = 1; }") + '\0' + "garbage after the terminator",
        "\xff\xfe\x00\x01 \x80\x81",
        "void f() { TVektor v(1, 2, 3); v = v ^ v ^ v ^ v; float x = v * v; }",
    };
    for (const auto& t : texte)
        Pruefe(t);
}

namespace
{
std::string Mal(const std::string& teil, int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += teil;
    return text;
}
}

// The engine compiles nesting by recursion: deep enough text would overflow the stack or, for template
// arguments, take exponential time. Text just inside the bounds builds; beyond them it is refused.
TEST_F(SkriptVerwaltungMutation, TiefeVerschachtelung)
{
    struct Fall
    {
        std::string innen, zuTief;
    };
    const Fall faelle[] = {
        {"float f() { return " + Mal("(", 250) + "1" + Mal(")", 250) + "; }",
         "float f() { return " + Mal("(", 10000) + "1" + Mal(")", 10000) + "; }"},
        {"void f() " + Mal("{", 250) + Mal("}", 250), "void f() " + Mal("{", 100000) + Mal("}", 100000)},
        {"float f() { return 1" + Mal(" + (1", 250) + Mal(")", 250) + "; }",
         "float f() { return 1" + Mal(" + (1", 10000) + Mal(")", 10000) + "; }"},
        {"float f() { return " + Mal("true?1:", 250) + "1; }", "float f() { return " + Mal("true?1:", 5000) + "1; }"},
        {"void f() { " + Mal("if(true) ", 250) + "return; }", "void f() { " + Mal("if(true) ", 50000) + "return; }"},
        {"void f() { " + Mal("while(false) ", 250) + ";}", "void f() { " + Mal("while(false) ", 50000) + ";}"},
        {"int f() { int a = 1; " + Mal("a = ", 250) + "1; return a; }",
         "int f() { int a = 1; " + Mal("a = ", 50000) + "1; return a; }"},
        {Mal("array<", 8) + "int" + Mal(">", 8) + " a;", Mal("array<", 40) + "int" + Mal(">", 40) + " a;"},
        {Mal("array< /* < */ array<", 4) + "array<int>" + Mal(">>", 4) + " a;",
         Mal("array /* < */ <", 17) + "int" + Mal(">", 17) + " a;"},
    };
    for (const Fall& f : faelle)
    {
        EXPECT_EQ(SkriptVerwaltung::FindeZuTiefeZeile(f.innen), 0) << f.innen.substr(0, 40);
        EXPECT_TRUE(Pruefe(f.innen)) << f.innen.substr(0, 40);
        EXPECT_EQ(SkriptVerwaltung::FindeZuTiefeZeile(f.zuTief), 1) << f.zuTief.substr(0, 40);
        EXPECT_FALSE(Pruefe(f.zuTief)) << f.zuTief.substr(0, 40);
    }
}

// Only a '<' after a template's name opens template arguments: comparisons and shifts are no nesting, however many
// a statement joins, and they build.
TEST_F(SkriptVerwaltungMutation, VergleicheUndSchiebenSindKeineVerschachtelung)
{
    std::string vergleiche;
    for (int i = 30; i > 10; --i)
        vergleiche += " and x < " + std::to_string(i);
    const std::string faelle[] = {
        "float f(float x) { bool drin = x < 31" + vergleiche + "; return drin ? 1.0f : 2.0f; }",
        "bool f(int x) { return x < 1" + Mal(" or x < 1", 300) + "; }",
        "int f() { int v = 1" + Mal(" << 1", 30) + "; return v; }",
        "int f(int x) { return x <= 1" + Mal(" && x <= 1", 100) + " ? 1 : 0; }",
        "bool f(array<int>@ a) { return a[0] < a[1]" + Mal(" and a[0] < a.length()", 40) + "; }",
        "int v = 1" + Mal(" << 1", 20) + ";\nbool b = v < 2" + Mal(" and v < 3", 20) + ";",
    };
    for (const std::string& text : faelle)
    {
        EXPECT_EQ(SkriptVerwaltung::FindeZuTiefeZeile(text), 0) << text.substr(0, 60);
        EXPECT_TRUE(Pruefe(text)) << text.substr(0, 60);
    }
}

TEST_F(SkriptVerwaltungMutation, VerschachtelungZaehltNurQuelltext)
{
    const std::pair<std::string, int> faelle[] = {
        {"// " + Mal("(", 1000) + "\nvoid f() {}", 0},
        {"/* " + Mal("{", 1000) + " */ void f() {}", 0},
        {"string s = \"" + Mal("(", 1000) + "\";", 0},
        {"string s = '" + Mal("[", 1000) + "';", 0},
        {"string s = \"\"\"\n" + Mal("(", 1000) + "\n\"\"\";", 0},
        {"string s = \"\\\"" + Mal("(", 1000) + "\";", 0},
        {"bool f(int a) { return " + Mal("a < 1 && ", 100) + "true; }", 0},
        {"void f()\n{\n\n" + Mal("(", 300), 4},
        {"/*\n\n*/" + Mal("{", 300), 3},
    };
    for (const auto& [text, zeile] : faelle)
        EXPECT_EQ(SkriptVerwaltung::FindeZuTiefeZeile(text), zeile) << text.substr(0, 40);

    SkriptVerwaltung::ErzeugeModul("tief");
    log.zeilen.clear();
    EXPECT_THROW(SkriptVerwaltung::Kompiliere("tief", "void f()\n{\n\n" + Mal("(", 300)), Quarn_Ausnahme);
    EXPECT_EQ(log.zeilen, std::vector<std::string>{
                              "!SkriptVerwaltung::Kompiliere(): Skript in Sektion tief zu tief verschachtelt (Z: 4)."});
}
