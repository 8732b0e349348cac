// FeindlicheLevelSkripteTest.cpp -- level files whose scripts would hold or end the game. A script that never
// returns is aborted at the statement limit with a log line naming its section, line and level file, and the game
// goes on: object scripts, a decoration's damage script and film scripts (tile and ground scripts: TileSkripteTest).
// A script the engine's compiler would abort on is refused with a line naming the level file.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "../Film/FilmDefHilfe.h"
#include "../WeltTestHilfe.h"
#include "Levelobjekte/DekoObjekt.h"
#include "Objekte/KreaturTestWelt.h"
#include "Skript/SkriptWeltHilfe.h"
#include "Speicher/TSpeicher.h"
#include "TestOrdner.h"

using namespace Logik;

namespace
{
class FeindlicheLevelSkripte : public SkriptWeltTest
{
protected:
    void SetUp() override
    {
        SkriptWeltTest::SetUp();
        ObjektDef& fass = grafik.Def("fass");
        fass.SetFloat("kollBreite", 0.6f);
        fass.SetFloat("kollHoehe", 0.6f);
        fass.SetFloat("gesundheit", 10.0f);
    }
    DekoObjekt* Deko(const TVektor& p)
    {
        auto* d = new DekoObjekt(welt.get());
        d->SetPosition(p);
        d->SetObjektDef("fass");
        d->SetEigename("fass");
        return d;
    }
    // Writes the world as a level file and loads it as the game does.
    void SpeichereUndLade(const std::vector<FilmDef>& filme = {})
    {
        if (!filme.empty())
        {
            TSpeicher f = FmvwRecord(filme);
            welt->filmVerwaltung.Lade(f);
        }
        TSpeicher s;
        welt->Speichere(s);
        pfad = (ordner.pfad / "schleife.lvl").string();
        ASSERT_TRUE(s.SpeichereDatei(pfad, 0));
        LadeDatei();
        geladen = log.zeilen;
        log.zeilen.clear();
    }
    // Loads the written level file into a new world, as the game does.
    void LadeDatei()
    {
        aktuelleWelt = nullptr;
        welt = std::make_unique<Welt>();
        aktuelleWelt = welt.get();
        welt->Lade(pfad);
    }
    void Bild()
    {
        ZeichenDurchgang ansicht(1.0f, ZeichenDurchgang::FARBE, TVektor(0, 0, 0));
        ansicht.rechtsUnten = TVektor(10, 10, 0);
        uhr.Weiter(0.05);
        welt->Bewege(ansicht);
    }
    // The two lines of an aborted run: its section and line, then the level file.
    void ErwarteAbbruch(const std::string& sektion, int zeile)
    {
        const std::string erste = "!Skript in Sektion " + sektion + " (Z: " + std::to_string(zeile) + ") nach " +
                                  std::to_string(SkriptVerwaltung::MaxZeilenProLauf) +
                                  " Zeilen abgebrochen: es kehrt nicht zurück.";
        EXPECT_TRUE(log.Enthaelt(erste)) << ::testing::PrintToString(log.zeilen);
        EXPECT_TRUE(log.Enthaelt("!  Datei: \"" + pfad + "\"")) << ::testing::PrintToString(log.zeilen);
    }
    int Abbrueche() const
    {
        int n = 0;
        for (const std::string& z : log.zeilen)
            n += z.find("Zeilen abgebrochen: es kehrt nicht zurück.") != std::string::npos;
        return n;
    }

    WeltTest::TestUhr uhr;
    TestOrdner ordner;
    std::string pfad;
    std::vector<std::string> geladen;
    kreaturtest::TestGrafik grafik;
    kreaturtest::TestTiles tiles;
};

TEST_F(FeindlicheLevelSkripte, AnObjectScriptThatNeverReturnsIsAbortedOnceAndStopped)
{
    Deko(TVektor(5, 5, 0))->SetDauerSkript("int i = 0;\n  while (true) { i++; }\n  return 0;");
    SpeichereUndLade();
    Bild();
    // The object script's function body starts two lines into its generated text.
    ErwarteAbbruch(welt->GetModulName(), 4);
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
    ASSERT_EQ(Abbrueche(), 1) << ::testing::PrintToString(geladen);
    EXPECT_TRUE(log.Enthaelt("!  Datei: \"" + pfad + "\"")) << ::testing::PrintToString(log.zeilen);
    // The next step runs as usual.
    for (int i = 0; i < 5; ++i)
        Bild();
    EXPECT_EQ(welt->FindeObjekt("fass"), nullptr);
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
    ErwarteAbbruch(welt->GetModulName(), 3);
    EXPECT_EQ(Abbrueche(), 1);
}

TEST_F(FeindlicheLevelSkripte, AScriptTheCompilerWouldAbortOnIsRefusedAndTheLevelRuns)
{
    // The object script's body starts on the third line of the world's text.
    const std::pair<std::string, int> faelle[] = {
        {"SetWaffenstufe(3,5)&(6);\n  return 0;", 3},
        {"int x = null * null;\n  return 0;", 3},
        {"int x = null++;\n  return 0;", 3},
        {"return 0;\n  int x = -(true ? null : null);", 4},
        {"return 0;\n}\nfuncdef void F();\nvoid v() {}\nfloat w()\n{\n  F@ f = v;\n  int y = f() & 1;\n  return 0;",
         10},
        {"return 0;\n}\nclass A\n{\n  void opAdd(int) {}\n}\nfloat w()\n{\n  A a;\n  int y = (a + 1) | 2;\n  return 0;",
         12},
        {"return 0;\n}\nclass B { void opCall() {} }\nfloat w()\n{\n  B b;\n  int y = b() | 1;\n  return 0;", 9},
    };
    for (const auto& [skript, zeile] : faelle)
    {
        SCOPED_TRACE(skript);
        Deko(TVektor(5, 5, 0))->SetDauerSkript(skript);
        SpeichereUndLade();
        // SpeichereUndLade empties the log after the load: the refusal is checked on a second load of the file.
        LadeDatei();
        EXPECT_TRUE(log.Enthaelt("!SkriptVerwaltung::Kompiliere(): Skript in Sektion " + welt->GetModulName() +
                                 " (Z: " + std::to_string(zeile) + ") bringt den Übersetzer zum Absturz (Signal "))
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
}
