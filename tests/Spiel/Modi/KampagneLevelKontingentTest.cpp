// KampagneLevelKontingentTest.cpp -- what a level's scripts ask of the campaign beyond the world: pages, one of each
// at a time however many scripts ask, and a camera that looks no further out than a level's view needs.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "KampagneTestHilfe.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenKonto.h"
#include "Skript/LevelKontingent.h"

using namespace KampagneTest;
using Spiel::KampagneModus;
using L = Logik::LevelKontingent;

namespace
{
// A page that stays on the owner's surface until it is closed, as the shop does.
class BleibendeSeite : public Spiel::BasisMenu
{
};

class KampagneLevelKontingentTest : public KampagneTest::KampagneTest
{
protected:
    // Level 0: a player and that many objects, each with a script of its own ('#' is its number), every one run
    // wherever it stands.
    void SchreibeSkriptLevel(const std::string& skript, int objekte)
    {
        SchreibeLevel(0, [&](Logik::Welt& w) {
            Spieler(w, TVektor(5, 5, 0));
            for (int k = 0; k < objekte; ++k)
            {
                auto* o = new Logik::BasisObjekt(&w, Logik::Objekt_IstAllzeitAktiv);
                o->SetPosition(TVektor(1.0f + float(k % 18), 1.0f + float(k / 18 % 10), 0));
                std::string text = skript + "\n  // #";
                for (size_t p = text.find('#'); p != std::string::npos; p = text.find('#', p))
                    text.replace(p, 1, std::to_string(k));
                o->SetDauerSkript(text);
            }
        });
    }
    size_t Zeilen(const std::string& teil) const
    {
        size_t n = 0;
        for (const std::string& z : log.zeilen)
            n += z.find(teil) != std::string::npos;
        return n;
    }
    LogMitschnitt log;
};

// Three hundred objects each opened the shop three times, within each function's own allowance: the game built
// nine hundred shop pages in the level's first frame and went past 3 GB; twenty-five stacked shops asked for as
// many clicks. A level shows each of its pages once at a time: one shop, one line, and once the player has closed
// it the next asked for comes. The level's end still brings its shop and question over it. Thirty objects show the
// storm as well as three hundred: each page past the first is one too many.
TEST_F(KampagneLevelKontingentTest, EinSturmVonSeitenZeigtJedeSeiteEinmal)
{
    int gebaut = 0;
    Spiel::Dienste().waffenAusbau = [&](Logik::SpielerObjekt*) {
        ++gebaut;
        return new BleibendeSeite();
    };
    SchreibeSkriptLevel("OeffneDialog(\"waffen\"); OeffneDialog(\"waffen\"); OeffneDialog(\"waffen\");\n"
                        "  return 15.5f;",
                        30);
    KampagneModus& k = StarteStory();
    Frames(3);
    EXPECT_EQ(gebaut, 1);
    EXPECT_EQ(besitzer->AnzahlOffen(), 1u);
    EXPECT_TRUE(k.GetWelt()->IstPausiert());
    EXPECT_EQ(Zeilen("die Skripte des Levels öffnen eine Seite, während dieselbe noch offen ist"), 1u);

    // Closed, the world runs on; the functions ask again after their 15.5 s, and one shop comes.
    besitzer->SchliesseSeite();
    int bilder = 0;
    while (gebaut < 2 && bilder < 1000)
    {
        Frame();
        ++bilder;
    }
    Frames(3);
    EXPECT_EQ(gebaut, 2) << bilder;
    EXPECT_GE(bilder * 0.02, 15.0);
    EXPECT_EQ(besitzer->AnzahlOffen(), 1u);
    EXPECT_EQ(Zeilen("öffnen eine Seite"), 1u);

    // The level's end opens its page, the shop and the question over it, as the story's levels do.
    besitzer->SchliesseSeite();
    besitzer->seiten.clear();
    SchreibeSkriptLevel("WechsleWelt(1); OeffneDialog(\"waffen\"); OeffneDialog(\"steuerabfrage\");\n  return -1;", 1);
    StarteStory();
    Frames(2);
    EXPECT_EQ(besitzer->seiten, (std::vector<std::string>{"LevelAbschluss", "?", "LaufSteuerungFrage"}));
}

// Pages that come one upon another, each from a function of its own (so no function's own pause holds them): the
// player closed the shop and the next came before he was back in the level, for ever, and the pause page was out of
// reach. A level's page waits until the player has had the level back for a while; those asked sooner are refused
// (one line), and the pause key works in that time. Later pages come as ever.
TEST_F(KampagneLevelKontingentTest, SeitenKommenNichtSchlagAufSchlag)
{
    int gebaut = 0;
    Spiel::Dienste().waffenAusbau = [&](Logik::SpielerObjekt*) {
        ++gebaut;
        return new BleibendeSeite();
    };
    // Each object opens the shop once, in its second run, that long after the level's start (world time).
    SchreibeLevel(0, [](Logik::Welt& w) {
        Spieler(w, TVektor(5, 5, 0));
        int k = 0;
        for (const char* wann : {"0.5f", "0.9f", "1.3f", "2.9f"})
        {
            // The object scripts share one module: each keeps its count under a name of its own.
            const std::string n = "n" + std::to_string(k), h = "h" + std::to_string(k++);
            auto* o = new Logik::BasisObjekt(&w, Logik::Objekt_IstAllzeitAktiv);
            o->SetDauerSkript("return " + h + "(); } int " + n + " = 0; float " + h + "() { if (++" + n +
                              " == 2) { OeffneDialog(\"waffen\"); return -1.0f; } return " + wann + ";");
        }
    });
    KampagneModus& k = StarteStory();
    const auto Weltzeit = [&k] { return k.GetWelt()->zeit.jetzt.Sekunden(); };
    for (int i = 0; i < 200 && gebaut < 1; ++i)
        Frame();
    ASSERT_EQ(gebaut, 1) << ::testing::PrintToString(log.zeilen) << Weltzeit();
    const float zu = Weltzeit();
    besitzer->SchliesseSeite();
    while (Weltzeit() < zu + KampagneModus::SeitenAbstand - 0.1f)
    {
        Frame();
        ASSERT_EQ(gebaut, 1) << Weltzeit();
    }
    EXPECT_EQ(Zeilen("öffnen eine Seite, ehe der Spieler"), 1u);
    EXPECT_NE(Zeilen("story_00.lvl"), 0u);
    // The last asks two seconds after the player came back: it comes.
    for (int i = 0; i < 200 && gebaut < 2; ++i)
        Frame();
    EXPECT_EQ(gebaut, 2);
    EXPECT_GE(Weltzeit(), zu + KampagneModus::SeitenAbstand);
    besitzer->SchliesseSeite();
    Frame(0.02, Druecke(Logik::SPIELER_ABBRUCH));
    EXPECT_EQ(besitzer->seiten.back(), "SpielPause");
}

// One call zoomed the camera out over a whole 1024 x 1024 map: the renderer drew and the world woke everything,
// 0.8 frames a second for good. A script's view stays within what a level's view needs; the game's own films look
// from 0.8 to 1 and keep their zoom, and the game's own focus is not a script's.
TEST_F(KampagneLevelKontingentTest, EinSkriptZoomtNurSoWeitWieEineLevelansicht)
{
    struct Fall
    {
        const char* zoom;
        float erwartet;
        size_t zeilen;
    };
    const Fall faelle[] = {{"0.01f", L::MinZoom, 1},
                           {"0.8f", 0.8f, 0},
                           {"1.0f", 1.0f, 0},
                           {"1000.0f", L::MaxZoom, 1},
                           {"sqrt(-1.0f)", 1.0f, 1}};
    for (const Fall& fall : faelle)
    {
        SCOPED_TRACE(fall.zoom);
        log.zeilen.clear();
        SchreibeSkriptLevel(std::string("FokusKamera(-1, TVektor(9, 6, 0), ") + fall.zoom + ");\n  return -1;", 1);
        KampagneModus& k = StarteStory();
        Frames(100);
        EXPECT_EQ(k.kamera.zielZoom, fall.erwartet);
        EXPECT_EQ(k.kamera.zoom, fall.erwartet);
        EXPECT_EQ(Zeilen("die Skripte des Levels zoomen die Kamera"), fall.zeilen);
    }
    // Outside a script's run the focus is the game's.
    KampagneModus& k = *dynamic_cast<KampagneModus*>(besitzer->modus);
    k.GetWelt()->signale.FokusKamera(0xFFFFFFFFu, TVektor(7, 3, 0), 0.5f);
    EXPECT_EQ(k.kamera.zielZoom, 0.5f);
}

// Thirty objects write nine long lines of their own each frame, and a script loads the level again without a page
// every 0.4 seconds: each new world began with a fresh log allowance and its first lines past it (1.2 MB a minute in
// the game). The allowance is the story's run of levels: over twenty seconds the log grows by no more than the level's
// bytes a second allow, with the first lines past the allowance said once.
TEST_F(KampagneLevelKontingentTest, EinLevelDerSichNeuLaedtBehaeltSeinLogKonto)
{
    SchreibeLevel(0, [&](Logik::Welt& w) {
        Spieler(w, TVektor(5, 5, 0));
        for (int k = 0; k < 30; ++k)
        {
            auto* o = new Logik::BasisObjekt(&w, Logik::Objekt_IstAllzeitAktiv);
            o->SetPosition(TVektor(1.0f + float(k % 18), 1.0f + float(k / 18), 0));
            o->SetDauerSkript("string z = \"neu " + std::to_string(k) +
                              " \";\n  while (z.length() < 990) z += \"0123456789\";\n"
                              "  for (int i = 0; i < 9; ++i) Konsole.Log(z);\n  return 0.0f;\n  // " +
                              std::to_string(k));
        }
        auto* neu = new Logik::BasisObjekt(&w, Logik::Objekt_IstAllzeitAktiv);
        neu->SetPosition(TVektor(10, 10, 0));
        neu->SetDauerSkript("n++;\n  if (n == 4) WechsleWelt(0, true);\n  return 0.1f;\n}\nint n = 0;\nvoid ende() {");
    });
    StarteStory();
    const std::filesystem::path datei = log.ordner.pfad / "spiel.log";
    const uintmax_t vorher = std::filesystem::file_size(datei);
    constexpr int Sekunden = 20;
    uint64_t welt = 0;
    int welten = 0;
    for (int bild = 0; bild < Sekunden * 50; ++bild)
    {
        Frame(0.02);
        if (Logik::aktuelleWelt && Logik::aktuelleWelt->laufNummer != welt)
        {
            welt = Logik::aktuelleWelt->laufNummer;
            ++welten;
        }
    }
    ASSERT_GE(welten, 30);
    EXPECT_GT(Zeilen("neu "), 0u);
    const uintmax_t gewachsen = std::filesystem::file_size(datei) - vorher;
    RecordProperty("log_bytes", std::to_string(gewachsen));
    // The bytes of every second begun, the first lines of each kind past the allowance once, and the lines that say
    // what was held back.
    EXPECT_LE(gewachsen,
              (Sekunden + 1) * L::LogBytesJeSekunde + Quarn_KonsolenKonto::ErsteUeberGrenze * 1100u + 8u * 1024u)
        << welten << " worlds";
}

// A story's levels share their allowances, but each level that meets a bound is told so: the second level over the
// sounds a second allows gets its own line, while the same level loaded again (a retry, a level that reloads itself)
// gets none, and the run's count of refusals goes on.
TEST_F(KampagneLevelKontingentTest, JederLevelDerEineGrenzeTrifftBekommtSeineZeile)
{
    const std::string laut = "for (int i = 0; i < " + std::to_string(L::SoundsJeSekunde + 10) +
                             "; ++i) SpieleKrach(\"krach.ogg\");\n  return 0.0f;";
    for (uint32_t nr = 0; nr < 2; ++nr)
        SchreibeLevel(nr, [&](Logik::Welt& w) {
            Spieler(w, TVektor(5, 5, 0));
            (new Logik::BasisObjekt(&w, Logik::Objekt_IstAllzeitAktiv))->SetDauerSkript(laut);
        });
    KampagneModus& k = StarteStory();
    const std::string grund = "Klänge je Sekunde ab";
    const auto Verweigert = [] { return L::Von(*Logik::aktuelleWelt).Verweigert(L::Art::Sound); };
    Frames(5);
    gKonsole.LeereWarteschlange();
    EXPECT_EQ(Zeilen(grund), 1u);
    const unsigned ersterLevel = Verweigert();
    ASSERT_GT(ersterLevel, 0u);

    struct Schritt
    {
        uint32_t level;
        size_t zeilen;
    };
    const Schritt schritte[] = {{1, 2}, {1, 2}, {0, 2}};
    unsigned vorher = ersterLevel;
    for (const Schritt& schritt : schritte)
    {
        SCOPED_TRACE("level " + std::to_string(schritt.level));
        k.WechsleWelt(schritt.level, true);
        Frames(5);
        ASSERT_EQ(k.levelNr, schritt.level);
        gKonsole.LeereWarteschlange();
        EXPECT_EQ(Zeilen(grund), schritt.zeilen);
        EXPECT_GT(Verweigert(), vorher) << "the run's ledger counts on";
        vorher = Verweigert();
    }
}
}
