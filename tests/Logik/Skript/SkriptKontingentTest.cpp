// SkriptKontingentTest.cpp -- level scripts that stay within their run bounds but leave too much behind: a log
// written full every frame, a megabyte line per frame, a save or a dialog asked for every frame, decals and effects
// by the thousand. Each script is held to its allowance with one line naming it, and what it may do still happens.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "../Film/FilmDefHilfe.h"
#include "../WeltTestHilfe.h"
#include "Inhalte/PartikelVerwaltung.h"
#include "Levelobjekte/DekoObjekt.h"
#include "SchrittUhr.h"
#include "Skript/FassLevelHilfe.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptKontingent.h"

using namespace Logik;
// Named, not anonymous: the test files of a folder are built as one unit.
namespace kontingenttest
{
namespace K = Logik::SkriptKontingent;

std::string LiesDatei(const std::filesystem::path& pfad)
{
    std::ifstream datei(pfad, std::ios::binary);
    std::stringstream inhalt;
    inhalt << datei.rdbuf();
    return inhalt.str();
}

template <class V> size_t Zaehle(V& slots)
{
    size_t n = 0;
    for (auto& eintrag : slots)
        n += (void(eintrag), 1);
    return n;
}

class SkriptKontingentTest : public FassLevelTest
{
protected:
    // A level whose one object runs the script every frame, written and loaded as the game does, its save and
    // dialog requests counted as the campaign would take them.
    void Level(const std::string& skript, const std::vector<FilmDef>& filme = {})
    {
        FrischeWelt();
        welt->karte.SetGroesse(10, 10);
        auto* d = new DekoObjekt(welt.get());
        d->SetPosition(TVektor(5, 5, 0));
        d->SetObjektDef("fass");
        d->SetDauerSkript(skript);
        ASSERT_NO_FATAL_FAILURE(SchreibeUndLade("kontingent.lvl", filme));
        welt->signale.MachSpielstand.connect([this] { ++spielstaende; });
        welt->signale.OeffneDialog.connect([this](const std::string& name) { dialoge.push_back(name); });
        log.zeilen.clear();
    }
    // The messages that hold the text, without the time prefix.
    std::vector<std::string> Zeilen(const std::string& teil) const
    {
        std::vector<std::string> treffer;
        for (const std::string& z : log.zeilen)
            if (z.find(teil) != std::string::npos)
            {
                const size_t praefix = z.find("): ");
                treffer.push_back(praefix == std::string::npos ? z : z.substr(praefix + 3));
            }
        return treffer;
    }
    // The line that says the script was held, naming where it stands in the level file.
    void ErwarteEineMeldung(const std::string& grund, int zeile) const
    {
        const std::vector<std::string> zeilen = Zeilen("!Skript in ");
        ASSERT_EQ(zeilen.size(), 1u) << ::testing::PrintToString(log.zeilen);
        EXPECT_EQ(zeilen[0].rfind("!Skript in Sektion " + welt->GetModulName() + ", Skript obj (Z: " + std::to_string(zeile) +
                                      " im Skript, Datei: \"" + pfad + "\") " + grund,
                                  0),
                  0u)
            << zeilen[0];
    }
    size_t LogGroesse() const { return std::filesystem::file_size(log.ordner.pfad / "spiel.log"); }

    int spielstaende = 0;
    std::vector<std::string> dialoge;
};

// 3,000 lines per frame wrote 48,000 lines a second into the log and never stopped: now 50 a run and 200 a second,
// one line says so, and every line the script writes is a line of the log's own form.
TEST_F(SkriptKontingentTest, EinSkriptFlutetDasLogNicht)
{
    Level("for (int i = 0; i < 3000; ++i) Konsole.Log(\"flut \" + i + \"\\n\");\n  return 0.0f;");
    const size_t vorher = LogGroesse();
    Bild();
    EXPECT_EQ(Zeilen("flut ").size(), K::LogZeilenJeLauf);
    EXPECT_EQ(Zeilen("flut ").back(), "flut " + std::to_string(K::LogZeilenJeLauf - 1));
    ErwarteEineMeldung("schreibt mehr als 50 Zeilen oder 8 KB je Lauf oder 200 Zeilen oder 32 KB je Sekunde ins "
                       "Log; was darüber geht, wird verworfen.",
                       1);
    // Two seconds of frames: two seconds' allowance, and still the one line.
    for (int i = 1; i < 40; ++i)
        Bild();
    EXPECT_EQ(Zeilen("flut ").size(), 2 * K::LogZeilenJeSekunde);
    EXPECT_EQ(Zeilen("!Skript in ").size(), 1u);
    const size_t jeSekunde = (LogGroesse() - vorher) / 2;
    RecordProperty("log_bytes_je_sekunde", std::to_string(jeSekunde));
    EXPECT_LE(jeSekunde, K::LogBytesJeSekunde);

    // In the file each of its lines carries the time prefix and ends in its own line feed.
    const std::string datei = LiesDatei(log.ordner.pfad / "spiel.log");
    // Whatever the machine's uptime the test clock starts from, the stamp keeps its form.
    const std::regex form("\\d{4,}:\\d{6} \\(t[0-9a-f]{4}\\): flut \\d+\n");
    size_t gesehen = 0;
    for (size_t p = datei.find("flut "); p != std::string::npos; p = datei.find("flut ", p + 1), ++gesehen)
    {
        const size_t anfang = datei.rfind('\n', p) + 1;
        const size_t ende = datei.find('\n', p) + 1;
        ASSERT_TRUE(std::regex_match(datei.substr(anfang, ende - anfang), form)) << datei.substr(anfang, ende - anfang);
    }
    EXPECT_EQ(gesehen, 2 * K::LogZeilenJeSekunde);
}

// A megabyte line every frame grew the log by 9 MB a second: each line is cut, and says by how much.
TEST_F(SkriptKontingentTest, MegabyteZeilenWerdenGekuerzt)
{
    Level("string s = \"L\";\n  for (int i = 0; i < 20; ++i) s += s;\n  Konsole.Log(s);\n  return 0.0f;");
    // A run of some milliseconds every frame spends the scripts' time budget on a slow machine and waits; both
    // clocks stand, so that every frame runs it.
    SchrittUhr stehend(0, 0);
    const size_t vorher = LogGroesse();
    // Twelve frames: the lines of a kilobyte each that its level may write within a second of the log's clock.
    constexpr int Bilder = 12;
    for (int i = 0; i < Bilder; ++i)
        Bild();
    const std::vector<std::string> zeilen = Zeilen("LLLL");
    ASSERT_EQ(zeilen.size(), size_t(Bilder));
    const std::string ende = " [... " + std::to_string((1u << 20) - K::MaxLogZeichen) + " Bytes]";
    EXPECT_EQ(zeilen[0], std::string(K::MaxLogZeichen, 'L') + ende);
    const size_t gewachsen = LogGroesse() - vorher;
    RecordProperty("log_bytes_je_sekunde", std::to_string(gewachsen));
    EXPECT_LE(gewachsen, Bilder * (K::MaxLogZeichen + ende.size() + 32));
    EXPECT_TRUE(Zeilen("!Skript in ").empty());
}

// Asked for every frame, the campaign wrote ten saves a second and no older automatic save survived: one save,
// then none for ten seconds of the world's time.
TEST_F(SkriptKontingentTest, EinSpielstandJeZehnSekunden)
{
    Level("MachSpielstand();\n  return 0.0f;");
    for (int i = 0; i < 40; ++i)
        Bild();
    EXPECT_EQ(spielstaende, 1);
    ErwarteEineMeldung("verlangt Spielstände öfter als einmal in 10 s; die übrigen werden verweigert.", 1);
    welt->zeit.Weiter(TZeit::AusSekunden(K::SpielstandPauseSekunden));
    Bild();
    Bild();
    EXPECT_EQ(spielstaende, 2);
    EXPECT_EQ(Zeilen("!Skript in ").size(), 1u);
}

// A film step that saves, as the levels' films do, is its own script: its save is not taken by the object's.
TEST_F(SkriptKontingentTest, EinFilmSchrittSpeichertNebenDemObjekt)
{
    Level("MachSpielstand();\n  return 0.0f;", {Film("speichern", {{"MachSpielstand();", ""}})});
    Bild();
    ASSERT_EQ(spielstaende, 1);
    welt->StarteFilm("speichern", false, 0);
    Bild();
    EXPECT_EQ(spielstaende, 2);
}

// Reopened as soon as the player closed them, the shop and the controls question kept him out of the level: the
// dialogs of one run open, and the same script opens none again within 15 s of the world's time (which stands
// while a dialog pauses the world).
TEST_F(SkriptKontingentTest, DialogeKommenNichtGleichWieder)
{
    Level("OeffneDialog(\"waffen\");\n  OeffneDialog(\"steuerabfrage\");\n  return 0.0f;");
    Bild();
    EXPECT_EQ(dialoge, (std::vector<std::string>{"waffen", "steuerabfrage"}));
    for (int i = 0; i < 40; ++i)
        Bild();
    EXPECT_EQ(dialoge.size(), 2u);
    ErwarteEineMeldung("öffnet Dialoge wieder, ehe 15 s nach den letzten um sind; sie werden verweigert.", 1);
    welt->zeit.Weiter(TZeit::AusSekunden(K::DialogPauseSekunden));
    Bild();
    Bild();
    EXPECT_EQ(dialoge.size(), 4u);
    EXPECT_EQ(Zeilen("!Skript in ").size(), 1u);
}

// Decals stay with the map and its saves; effects cost every frame they last. A run that makes thousands gets its
// run's allowance, and a second's worth of runs no more than the second's.
TEST_F(SkriptKontingentTest, FleckenUndEffekteJeLaufUndSekunde)
{
    FleckDaten blut;
    blut.br = 16;
    blut.ho = 16;
    tiles.tv->flecken.SetzeAn(0, blut);
    // A spark ends in the frame after its start: the level holds fewer effects than one function may start in a
    // second, and the level's bound is not this test's. The script counts the starts granted.
    Partikeleffektdefinition definition;
    definition.mEffektLaenge = 0.01f;
    definition.mLebenszeit = 0.01f;
    PartikelVerwaltung::AddDefinition("funken", definition);
    struct Fall
    {
        const char* aufruf;
        unsigned jeLauf, jeSekunde;
        std::function<size_t()> anzahl;
        const char* grund;
    };
    const Fall faelle[] = {
        {"AddFleck(0, TVektor(1, 1, 0), 1, 1, TAlphaFarbe(1, 1, 1, 1), 0)", K::FleckenJeLauf, K::FleckenJeSekunde,
         [&] { return Zaehle(welt->karte.flecken); }, "legt mehr als 100 Flecken je Lauf oder 200 je Sekunde"},
        {"if (StarteEffekt(\"funken\", 1, 2, 0, TVektor(0, 0, 0)) != 0xFFFFFFFF) SetGeld(GetGeld() + 1)",
         K::EffekteJeLauf, K::EffekteJeSekunde, [&] { return size_t(SkriptHelfer::GetGeld()); },
         "startet mehr als 200 Effekte je Lauf oder 600 je Sekunde"},
    };
    for (const Fall& fall : faelle)
    {
        SCOPED_TRACE(fall.aufruf);
        log.zeilen.clear();
        SkriptHelfer::SetGeld(0);
        const std::string skript = std::string("for (int i = 0; i < 5000; ++i) ") + fall.aufruf + ";\n  return 0.0f;";
        Level(skript);
        const size_t vorher = fall.anzahl();
        Bild();
        EXPECT_EQ(fall.anzahl() - vorher, fall.jeLauf);
        for (int i = 0; i < 9; ++i)
            Bild();
        EXPECT_EQ(fall.anzahl() - vorher, fall.jeSekunde);
        ErwarteEineMeldung(fall.grund, 1);
        welt->zeit.Weiter(TZeit::AusSekunden(1.0f));
        Bild();
        EXPECT_EQ(fall.anzahl() - vorher, fall.jeSekunde + fall.jeLauf);
    }
    PartikelVerwaltung::Leere();
}
}
