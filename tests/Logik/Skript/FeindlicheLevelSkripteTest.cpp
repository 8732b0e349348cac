// FeindlicheLevelSkripteTest.cpp -- level files whose scripts would hold or end the game. A run that never
// returns, makes objects without end, asks for gigabytes, recurses or starts itself is stopped within its bounds
// (time, statements, memory, objects, nesting, shared with every run started inside it), with one log line naming
// its section, line and file, and is switched off, and the game goes on: object scripts, a decoration's damage
// script and film scripts (tile and ground scripts: TileSkripteTest). A script the engine's compiler would abort on
// is refused with a line naming the level file.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "../Film/FilmDefHilfe.h"
#include "../WeltTestHilfe.h"
#include "SchrittUhr.h"
#include "Levelobjekte/DekoObjekt.h"
#include "Logik.h"
#include "Skript/FassLevelHilfe.h"

using namespace Logik;

namespace
{
class FeindlicheLevelSkripte : public FassLevelTest
{
protected:
    void SetUp() override
    {
        FassLevelTest::SetUp();
        grafik.Def("fass").SetFloat("gesundheit", 10.0f);
    }
    DekoObjekt* Deko(const TVektor& p)
    {
        auto* d = new DekoObjekt(welt.get());
        d->SetPosition(p);
        d->SetObjektDef("fass");
        d->SetEigename("fass");
        return d;
    }
    // Writes the world as a level file and loads it as the game does; the lines of the load are kept in `geladen`.
    void SpeichereUndLade(const std::vector<FilmDef>& filme = {})
    {
        ASSERT_NO_FATAL_FAILURE(SchreibeUndLade("schleife.lvl", filme));
        geladen = log.zeilen;
        log.zeilen.clear();
    }
    int Abbrueche() const { return int(Abbruchzeilen().size()); }
    // One line for the stopped run, naming its section and script, the line within the script and its file, with
    // the reason; whether the statement
    // limit or the clock stops a tight loop first depends on the machine and the build, the reason's end does not.
    void ErwarteAbbruch(const std::string& sektion, int zeile, const std::string& datei,
                        const std::string& grund = KehrtNicht, const std::string& oderGrund = "-")
    {
        const std::vector<std::string> zeilen = Abbruchzeilen();
        ASSERT_EQ(zeilen.size(), 1u) << ::testing::PrintToString(log.zeilen);
        const std::string ort = "!Skript in Sektion " + sektion + " (Z: " + std::to_string(zeile) +
                                " im Skript, Datei: \"" + datei + "\") ";
        EXPECT_EQ(zeilen[0].rfind(ort, 0), 0u) << zeilen[0];
        const std::string ende = "; es wird nicht mehr ausgeführt.";
        EXPECT_TRUE(zeilen[0].find(grund + ende) != std::string::npos ||
                    zeilen[0].find(oderGrund + ende) != std::string::npos)
            << zeilen[0];
    }
    static constexpr const char* KehrtNicht = "abgebrochen: es kehrt nicht zurück";
    std::vector<std::string> geladen;
};

TEST_F(FeindlicheLevelSkripte, AnObjectScriptThatNeverReturnsIsAbortedOnceAndStopped)
{
    Deko(TVektor(5, 5, 0))->SetDauerSkript("int i = 0;\n  while (true) { i++; }\n  return 0;");
    SpeichereUndLade();
    Bild();
    // The line within the script, not of the world's text it is built in.
    ErwarteAbbruch(welt->GetModulName() + ", Skript obj", 2, pfad);
    EXPECT_EQ(Abbrueche(), 1);
    // The game goes on, and the script does not hold the next frames again.
    Bild();
    Bild();
    EXPECT_EQ(Abbrueche(), 1);
    EXPECT_NE(welt->FindeObjekt("fass"), nullptr);
}

TEST_F(FeindlicheLevelSkripte, AFilmStepThatNeverReturnsIsAbortedAndTheFilmGoesOn)
{
    Deko(TVektor(5, 5, 0));
    SpeichereUndLade({Film("schleife", {{"while (true) {}", ""}, {"VernichteObjekt( \"fass\");", ""}})});
    welt->StarteFilm("schleife", false, 0);
    ErwarteAbbruch(welt->filmVerwaltung.GetModulName() + ", Skript schleife_Start0", 1, pfad);
    // The next step runs as usual.
    for (int i = 0; i < 5; ++i)
        Bild();
    EXPECT_EQ(welt->FindeObjekt("fass"), nullptr);
    // The step is switched off: the film started again does not run it, and so is not stopped a second time.
    welt->StarteFilm("schleife", false, 0);
    EXPECT_EQ(Abbrueche(), 1) << ::testing::PrintToString(log.zeilen);
}

TEST_F(FeindlicheLevelSkripte, ADamageScriptThatNeverReturnsIsAbortedAndTheHitEnds)
{
    grafik.Def("fass").SetString("schadenSkript", "while (true) {}\n  return SchadenReaktion_Holz;");
    Deko(TVektor(5, 5, 0));
    SpeichereUndLade();
    auto* fass = dynamic_cast<DekoObjekt*>(welt->FindeObjekt("fass"));
    ASSERT_NE(fass, nullptr);
    EXPECT_EQ(fass->NimmSchaden(nullptr, TVektor(5, 5, 0), 1.0f, TVektor(1, 0, 0), Schaden_Schuss, true),
              SchadenReaktion_Stein);
    // The text is the definition's, from the graphics definitions, not the level's.
    ErwarteAbbruch(welt->GetModulName() + ", Skript dekoschaden von fass", 1, gDatenVerzeichnis + "Grafiken.xml");
    // Switched off: the next hits run nothing, so nothing is stopped or logged again.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fass->NimmSchaden(nullptr, TVektor(5, 5, 0), 1.0f, TVektor(1, 0, 0), Schaden_Schuss, true),
                  SchadenReaktion_Stein);
    EXPECT_EQ(Abbrueche(), 1);
}

// The level scripts that held the game for seconds to minutes, or for good: each is stopped within a bound the
// player does not feel as a hang, with one line, and switched off. Two objects run the same text: the second is
// not stopped again, since the script is switched off, not the object. What the bounds cost in time is measured in
// bench/SkriptAufruf.cpp: on a shared machine only what was stopped, and how often, is the test's to say.
TEST_F(FeindlicheLevelSkripte, UnbeschraenkteSkripteWerdenBegrenztUndAbgeschaltet)
{
    struct Fall
    {
        const char* name;
        std::string skript;
        // The line of the script the run is stopped in, and the end of the reason.
        int zeile;
        std::string grund;
        int monster = 0;
        // A recursion to the call-depth limit takes milliseconds; on a starved machine the clock may stop it first.
        std::string oderGrund = "-";
        // The clocks stand: only what the script holds can stop it, on a machine of any speed.
        bool stehendeUhr = false;
    };
    const std::string Speicher = "abgebrochen: es hält mehr als " +
                                 std::to_string(SkriptVerwaltung::MaxSkriptSpeicher >> 20) + " MB Speicher";
    const std::string Stuecke = "abgebrochen: es hält mehr als " + std::to_string(SkriptVerwaltung::MaxSkriptObjekte) +
                                " Objekte, Zeichenketten und Felder";
    const std::string GrosseBloecke = "abgebrochen: es verlangt in einem Bild mehr als " +
                                      std::to_string(SkriptVerwaltung::MaxNeuerSpeicherJeLauf >> 20) +
                                      " MB in großen Blöcken (baue große Tabellen beim Laden oder in Teilen)";
    const Fall faelle[] = {
        {"SammleMonster", "while (true) { SammleMonster(TVektor(0, 0, 0), TVektor(10, 10, 0)); }\n  return 0;", 1,
         KehrtNicht, 300},
        // Each destroyed at once, so the level's bound of the objects that stay is not what meets it.
        {"ErstelleObjekt",
         "while (true) { VernichteObjekt(ErstelleObjekt(\"Zombie\", TVektor(5, 5, 0), 0)); }\n  return 0;", 1,
         "abgebrochen: es erzeugt mehr als " + std::to_string(SkriptVerwaltung::MaxObjekteProLauf) + " Objekte"},
        {"4 GB", "array<int> riesig(1000000000);\n  return 0;", 1, Speicher},
        {"400 MB angehaengt",
         "array<array<int>> a;\n  while (true) { a.insertLast(array<int>(100000000)); }\n  return 0;", 2, Speicher},
        {"2 MB angehaengt", "array<array<int>> a;\n  while (true) { a.insertLast(array<int>(500000)); }\n  return 0;",
         2, GrosseBloecke, 0, KehrtNicht},
        // Stopped inside the array's constructor, which has no section: the line is the script's.
        {"Feld je Zeile", "while (true) { array<int> a(1000); }\n  return 0;", 1, KehrtNicht},
        // A string that doubles reached gigabytes in one statement, an array of copies of it in one more; strings
        // count like arrays, and an allocation beyond the frame's large blocks fails before it is made.
        {"Zeichenkette verdoppelt", "string s = \"x\";\n  for (int i = 0; i < 31; ++i) s += s;\n  return 0;", 2,
         GrosseBloecke, 0, "-", true},
        {"Feld aus Zeichenketten",
         "string s = \"x\";\n  for (int i = 0; i < 12; ++i) s += s;\n  array<string> a(400000, s);\n  return 0;", 3,
         Stuecke, 0, "-", true},
        // The same refused while the list of a megabyte's copies is built, past what a run is given in a frame: the
        // strings already in the list are whole, the rest empty, and all are freed.
        {"Liste aus Zeichenketten",
         "string s = \"x\";\n  for (int i = 0; i < 20; ++i) s += s;\n"
         "  array<string> a = {s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, "
         "s, s, s, s, s, s, s, s, s, s};\n  return 0;",
         3, GrosseBloecke, 0, "-", true},
        {"Zeichenkette vergroessert", "string s;\n  s.resize(2000000000);\n  return 0;", 2, Speicher, 0, "-", true},

        {"Rekursion", "return r(0); }\nfloat r(int n) { return r(n + 1) + 1.0f;", 2,
         "abgebrochen: Aufrufe mehr als 10000 tief", 0,
         KehrtNicht},
    };
    for (const Fall& fall : faelle)
    {
        SCOPED_TRACE(fall.name);
        const size_t angerechnetVorher = SkriptVerwaltung::AngerechneteBloecke();
        std::optional<SchrittUhr> stehend;
        if (fall.stehendeUhr)
            stehend.emplace(0, 0);
        welt = std::make_unique<Welt>();
        welt->karte.SetGroesse(10, 10);
        aktuelleWelt = welt.get();
        for (int i = 0; i < fall.monster; ++i)
            (new MonsterObjekt(welt.get()))->SetPosition(TVektor(0.5f + float(i % 9), 0.5f + float(i / 9 % 9), 0));
        Deko(TVektor(4, 4, 0))->SetDauerSkript(fall.skript);
        Deko(TVektor(6, 6, 0))->SetDauerSkript(fall.skript);
        SpeichereUndLade();
        Bild();
        ErwarteAbbruch(welt->GetModulName() + ", Skript obj", fall.zeile, pfad, fall.grund, fall.oderGrund);
        EXPECT_EQ(std::count_if(log.zeilen.begin(), log.zeilen.end(),
                                [](const std::string& z) {
                                    return z.find("Ausführung des Objekt-Skripts von Objekt ") != std::string::npos;
                                }),
                  1)
            << ::testing::PrintToString(log.zeilen);
        // Neither object runs it again; the game goes on.
        Bild();
        Bild();
        EXPECT_EQ(Abbrueche(), 1) << ::testing::PrintToString(log.zeilen);
        log.zeilen.clear();
        welt.reset();
        aktuelleWelt = nullptr;
        // Nothing the stopped run made is left held but a few blocks of the engine's own, nor left behind once
        // its level is gone (an array half made when a copy into it was refused).
        EXPECT_LT(SkriptVerwaltung::GehalteneSkriptObjekte(), 16u);
        EXPECT_LT(SkriptVerwaltung::AngerechneteBloecke(), angerechnetVorher + 16u);
    }
}

// A damage script that spends a run's statements a little at a time, called again and again by a level script:
// each nested run once got a fresh count, so the whole never stopped. Now they share the yard's budget.
TEST_F(FeindlicheLevelSkripte, VerschachtelteLaeufeTeilenSichEinBudget)
{
    grafik.Def("fass").SetString("schadenSkript",
                                 "for (int k = 0; k < 1000000; ++k) {}\n  return SchadenReaktion_Holz;");
    Deko(TVektor(5, 5, 0));
    auto* hof = new BasisObjekt(welt.get(), Objekt_IstAllzeitAktiv);
    hof->SetDauerSkript(
        "MonsterObjekt@ f = CastZuMonster(FindeObjekt(\"fass\"));\n"
        "  for (int i = 0; i < 100; ++i) f.NimmSchaden(null, TVektor(5, 5, 0), 0.0f, TVektor(1, 0, 0), 0, false);\n"
        "  return 0.05f;");
    SpeichereUndLade();
    Bild();
    // The damage script passed the shared count: it is the one reported and switched off.
    ErwarteAbbruch(welt->GetModulName() + ", Skript dekoschaden von fass", 1, gDatenVerzeichnis + "Grafiken.xml");
    Bild();
    Bild();
    EXPECT_EQ(Abbrueche(), 1);
}

// A film whose step starts the film again recursed through the engine until the stack ran out.
TEST_F(FeindlicheLevelSkripte, EinFilmDerSichSelbstStartetEndetMitEinerZeile)
{
    SpeichereUndLade({Film("selbst", {{"StarteFilm(\"selbst\", false);", ""}, {"", ""}})});
    welt->StarteFilm("selbst", false, 0);
    ErwarteAbbruch(welt->filmVerwaltung.GetModulName() + ", Skript selbst_Start0", 1, pfad,
                   "abgebrochen: Skripte starten einander mehr als " +
                       std::to_string(SkriptVerwaltung::MaxVerschachtelung) + "-fach verschachtelt");
    for (int i = 0; i < 3; ++i)
        Bild();
    welt->StarteFilm("selbst", false, 0);
    EXPECT_EQ(Abbrueche(), 1);
}

// A damage script that hits its own decoration runs itself again through the native, each time in a context of its
// own: it ends at the nesting bound with one line naming the graphics definitions, and later hits run nothing.
TEST_F(FeindlicheLevelSkripte, EinSchadenSkriptDasSichSelbstTrifftEndetMitEinerZeile)
{
    grafik.Def("fass").SetString("schadenSkript",
                                 "obj.NimmSchaden(null, obj.GetPosition(), 1.0f, TVektor(1, 0, 0), 0, false);\n"
                                 "  return SchadenReaktion_Holz;");
    Deko(TVektor(5, 5, 0));
    SpeichereUndLade();
    auto* fass = dynamic_cast<DekoObjekt*>(welt->FindeObjekt("fass"));
    ASSERT_NE(fass, nullptr);
    fass->NimmSchaden(nullptr, TVektor(5, 5, 0), 1.0f, TVektor(1, 0, 0), Schaden_Schuss, true);
    ErwarteAbbruch(welt->GetModulName() + ", Skript dekoschaden von fass", 1, gDatenVerzeichnis + "Grafiken.xml",
                   "abgebrochen: Skripte starten einander mehr als " +
                       std::to_string(SkriptVerwaltung::MaxVerschachtelung) + "-fach verschachtelt");
    EXPECT_EQ(fass->NimmSchaden(nullptr, TVektor(5, 5, 0), 1.0f, TVektor(1, 0, 0), Schaden_Schuss, true),
              SchadenReaktion_Stein);
    EXPECT_EQ(Abbrueche(), 1);
    // The stopped run's caller adds its line; the runs around it end quietly.
    EXPECT_EQ(std::count_if(log.zeilen.begin(), log.zeilen.end(),
                            [](const std::string& z) { return z.find("BeiSchaden-Skripts") != std::string::npos; }),
              1)
        << ::testing::PrintToString(log.zeilen);
}

// A film's signal script is switched off like its steps: the next signal does not hold the game again.
TEST_F(FeindlicheLevelSkripte, EinSignalskriptWirdEinmalAbgebrochen)
{
    SpeichereUndLade({Film("wache", {{"", "while (true) {}"}})});
    welt->StarteFilm("wache", false, 0);
    for (int i = 0; i < 3; ++i)
        welt->filmModul.SendeSignal("los");
    EXPECT_EQ(Abbrueche(), 1) << ::testing::PrintToString(log.zeilen);
    EXPECT_NE(Abbruchzeilen()[0].find("Datei: \"" + pfad + "\""), std::string::npos);
}

// A global of the level's script text initialised by a call that never returns held the load for good: the
// engine's own run that initialises it is bounded as well, and the build is refused.
TEST_F(FeindlicheLevelSkripte, EinGlobalerInitialisiererHaeltDasLadenNichtAuf)
{
    Deko(TVektor(5, 5, 0))
        ->SetDauerSkript("return 0; }\nint g = h();\nint h() { while (true) {} return 0; }\nvoid z() {");
    log.zeilen.clear();
    SpeichereUndLade();
    log.zeilen = geladen;
    ASSERT_GE(Abbrueche(), 1) << ::testing::PrintToString(log.zeilen);
    EXPECT_NE(Abbruchzeilen().back().find(", Skript obj (Z: 3 im Skript, Datei: \"" + pfad + "\")"), std::string::npos)
        << ::testing::PrintToString(log.zeilen);
    EXPECT_TRUE(log.Enthaelt("!Fehler beim Kompilieren der Objektskripte"));
    Bild();
    EXPECT_NE(welt->FindeObjekt("fass"), nullptr);
}

TEST_F(FeindlicheLevelSkripte, AScriptTheCompilerWouldAbortOnIsRefusedAndTheLevelRuns)
{
    // The line within the object script, not of the world's text it is built in.
    const std::pair<std::string, int> faelle[] = {
        {"SetWaffenstufe(3,5)&(6);\n  return 0;", 1},
        {"int x = null * null;\n  return 0;", 1},
        {"int x = null++;\n  return 0;", 1},
        {"return 0;\n  int x = -(true ? null : null);", 2},
        {"return 0;\n}\nfuncdef void F();\nvoid v() {}\nfloat w()\n{\n  F@ f = v;\n  int y = f() & 1;\n  return 0;",
         8},
        {"return 0;\n}\nclass A\n{\n  void opAdd(int) {}\n}\nfloat w()\n{\n  A a;\n  int y = (a + 1) | 2;\n  return 0;",
         10},
        {"return 0;\n}\nclass B { void opCall() {} }\nfloat w()\n{\n  B b;\n  int y = b() | 1;\n  return 0;", 7},
    };
    for (const auto& [skript, zeile] : faelle)
    {
        SCOPED_TRACE(skript);
        Deko(TVektor(5, 5, 0))->SetDauerSkript(skript);
        SpeichereUndLade();
        // SpeichereUndLade empties the log after the load: the refusal is checked on a second load of the file.
        LadeDatei();
        EXPECT_TRUE(log.Enthaelt("!SkriptVerwaltung::Kompiliere(): Skript in Sektion " + welt->GetModulName() +
                                 ", Skript obj (Z: " + std::to_string(zeile) +
                                 " im Skript) bringt den Übersetzer zum Absturz (Signal "))
            << ::testing::PrintToString(log.zeilen);
        EXPECT_TRUE(log.Enthaelt("!  Datei: \"" + pfad + "\""));
        EXPECT_TRUE(log.Enthaelt("!Fehler beim Kompilieren der Objektskripte"));
        Bild();
        EXPECT_NE(welt->FindeObjekt("fass"), nullptr);
        delete welt->FindeObjekt("fass");
        log.zeilen.clear();
    }
}

// A level whose script calls a method that shares its name with an unrelated class's void method builds and runs
// that script.
TEST_F(FeindlicheLevelSkripte, EinSkriptMitNamensvetterBautUndLaeuft)
{
    SkriptHelfer::SetGeld(0);
    Deko(TVektor(5, 5, 0))
        ->SetDauerSkript("B b;\n  SetGeld(b.Wert() | 2);\n  return 0;\n}\nclass A { void Wert() {} }\n"
                         "class B { int Wert() { return 4; } }\nvoid w()\n{");
    SpeichereUndLade();
    EXPECT_TRUE(std::none_of(geladen.begin(), geladen.end(), [](const std::string& z) { return z.rfind('!', 0) == 0; }))
        << ::testing::PrintToString(geladen);
    Bild();
    EXPECT_EQ(SkriptHelfer::GetGeld(), 6u);
    EXPECT_NE(welt->FindeObjekt("fass"), nullptr);
}

// A script the compiler refuses for any reason names the level file below the compiler's own lines.
TEST_F(FeindlicheLevelSkripte, EinSkriptDasNichtUebersetztNenntSeineDatei)
{
    const std::string tief = std::string(400, '(') + "1" + std::string(400, ')') + ";\n  return 0;";
    for (const std::string& skript : {std::string("int x = ;\n  return 0;"), tief})
    {
        SCOPED_TRACE(skript.substr(0, 20));
        log.zeilen.clear();
        Deko(TVektor(5, 5, 0))->SetDauerSkript(skript);
        SpeichereUndLade();
        LadeDatei();
        EXPECT_TRUE(log.Enthaelt("!  Datei: \"" + pfad + "\"")) << ::testing::PrintToString(log.zeilen);
        EXPECT_TRUE(log.Enthaelt("!Fehler beim Kompilieren der Objektskripte"));
        Bild();
        EXPECT_NE(welt->FindeObjekt("fass"), nullptr);
        delete welt->FindeObjekt("fass");
    }
}

// A script that keeps thousands of script objects more alive every frame (a list in a global) ended the game in the
// engine's assertion once a million of one class lived. Every object it holds counts against it, across
// frames: it is stopped with one line and switched off, what it holds stays bounded, the world plays on.
TEST_F(FeindlicheLevelSkripte, EinSkriptDasObjekteUeberBilderHaeltWirdAbgeschaltet)
{
    // Both clocks stand: only what the script holds can stop it, and it runs every frame, on a machine of any speed.
    SchrittUhr stehend(0, 0);
    const size_t angerechnetVorher = SkriptVerwaltung::AngerechneteBloecke();
    Deko(TVektor(5, 5, 0))
        ->SetDauerSkript("for (int i = 0; i < 5000; ++i) { K k; @k.n = kopf; @kopf = k; }\n  return 0;\n}\n"
                         "class K { K@ n; }\nK@ kopf;\nvoid ende() {");
    SpeichereUndLade();
    for (int i = 0; i < 12; ++i)
        Bild();
    ErwarteAbbruch(welt->GetModulName() + ", Skript obj", 1, pfad,
                   "abgebrochen: es hält mehr als " + std::to_string(SkriptVerwaltung::MaxSkriptObjekte) +
                       " Objekte, Zeichenketten und Felder");
    EXPECT_NE(welt->FindeObjekt("fass"), nullptr);
    // What it made stays at the bound, not the 60,000 objects of its 12 frames: the engine's collector takes seconds
    // at the level's end for what it would have held.
    EXPECT_LE(SkriptVerwaltung::AngerechneteBloecke(), angerechnetVorher + SkriptVerwaltung::MaxSkriptObjekte + 1000);
    EXPECT_LE(SkriptVerwaltung::GehalteneSkriptObjekte(), SkriptVerwaltung::MaxSkriptObjekte);
}

// Two scripts of one level: one keeps 8 MB more every frame, the other needs 40 MB for a moment each frame. The
// bound blames the one that holds the memory, whichever allocation happens to cross it; the other runs on.
TEST_F(FeindlicheLevelSkripte, DerHalterDesSpeichersWirdAbgeschaltetNichtDerDerDieGrenzeUeberschreitet)
{
    // Both clocks stand: only what the scripts hold decides, and both run every frame.
    SchrittUhr stehend(0, 0);
    SkriptHelfer::SetGeld(0);
    // Each frame within the large blocks a frame gives: the holder's 1 MB string and four copies, the other's 8 MB.
    Deko(TVektor(4, 4, 0))
        ->SetDauerSkript("string s = \"x\";\n  for (int i = 0; i < 20; ++i) s += s;\n"
                         "  for (int i = 0; i < 4; ++i) halde.insertLast(s);\n  return 0;\n}\n"
                         "array<string> halde;\nvoid h() {");
    Deko(TVektor(6, 6, 0))->SetDauerSkript("array<int> a(2000000);\n  SetGeld(GetGeld() + 1);\n  return 0;");
    SpeichereUndLade();
    constexpr int Bilder = 24;
    for (int i = 0; i < Bilder; ++i)
        Bild();
    // The line of the holder's text, where it keeps the strings.
    ErwarteAbbruch(welt->GetModulName() + ", Skript obj", 3, pfad,
                   "abgebrochen: es hält mehr als " + std::to_string(SkriptVerwaltung::MaxSkriptSpeicher >> 20) +
                       " MB Speicher");
    EXPECT_EQ(SkriptHelfer::GetGeld(), uint32_t(Bilder));
    EXPECT_LE(SkriptVerwaltung::GehaltenerSkriptSpeicher(), SkriptVerwaltung::MaxSkriptSpeicher);
}

// Twenty-one objects each ran a million statements every frame, each run within its own bounds, and held the game
// at less than a frame a second for good. The runs of a frame share one budget: once the frame's statements are
// spent, the runs after wait in line for a later frame, which begins with them. None is stopped or switched off for
// a bound all share, whether they share one text or have one each, and each has its turns.
TEST_F(FeindlicheLevelSkripte, VieleSkripteTeilenSichDasBudgetEinesBilds)
{
    // Both clocks stand: the frame's statements decide, on a machine of any speed.
    SchrittUhr stehend(0, 0);
    constexpr int Objekte = 21;
    constexpr int Bilder = 30;
    constexpr uint64_t Schleife = 1000000;
    // Each finished run spent at least a statement per step of its loop, and few more.
    constexpr uint32_t JeBild = uint32_t(SkriptVerwaltung::MaxZeilenJeBild / Schleife);
    for (const bool jeEinText : {false, true})
    {
        SCOPED_TRACE(jeEinText);
        welt = std::make_unique<Welt>();
        welt->karte.SetGroesse(10, 10);
        aktuelleWelt = welt.get();
        SkriptHelfer::SetGeld(0);
        for (int i = 0; i < Objekte; ++i)
            Deko(TVektor(1.0f + float(i % 7), 1.0f + float(i / 7), 0))
                ->SetDauerSkript("for (uint i = 0; i < " + std::to_string(Schleife + (jeEinText ? i : 0)) +
                                 "; ++i) {}\n  SetGeld(GetGeld() + 1);\n  obj.SetWinkel(obj.GetWinkel() + 1.0f);\n"
                                 "  return 0;");
        SpeichereUndLade();
        for (int bild = 0; bild < Bilder; ++bild)
        {
            const uint32_t vorher = SkriptHelfer::GetGeld();
            Bild();
            const uint32_t fertig = SkriptHelfer::GetGeld() - vorher;
            EXPECT_GE(fertig, 1u) << bild;
            EXPECT_LE(fertig, JeBild) << bild;
        }
        EXPECT_TRUE(Abbruchzeilen().empty()) << ::testing::PrintToString(log.zeilen);
        // In turn: each has had its share of all runs, give or take one.
        const uint32_t alle = SkriptHelfer::GetGeld();
        int objekte = 0;
        for (uint32_t id = 0; id < welt->GetObjekte().GetKapazitaet(); ++id)
            if (auto* d = dynamic_cast<DekoObjekt*>(welt->GetObjekt(int(id))))
            {
                ++objekte;
                EXPECT_GE(d->GetWinkel(), float(alle / Objekte)) << id;
                EXPECT_LE(d->GetWinkel(), float(alle / Objekte + 1)) << id;
            }
        EXPECT_EQ(objekte, Objekte);
        log.zeilen.clear();
        welt.reset();
        aktuelleWelt = nullptr;
    }
}
}
