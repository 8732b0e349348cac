// LevelQuelleTest.cpp -- level sources built into worlds, their errors by line, and written levels loaded back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "Film/FilmVerwaltung.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "LevelQuelle.h"
#include "LogMitschnitt.h"
#include "Mutationen.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Objekte/ObjektFlags.h"
#include "Objekte/ObjekteHelfer.h"
#include "Objekte/SpielerObjekt.h"
#include "Speicher/TSpeicher.h"
#include "Waffen/BasisWaffe.h"
#include "Waffen/WaffeWurffackel.h"
#include "Welt/Welt.h"

namespace
{
class LevelQuelleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LevelQuelle::StarteSkripte();
        Logik::gGrafikVerwaltung = &grafik;
    }
    void TearDown() override
    {
        Logik::gGrafikVerwaltung = nullptr;
        LevelQuelle::BeendeSkripte();
    }

    void Datei(const std::string& name, const std::string& text)
    {
        std::ofstream(log.ordner.pfad / name, std::ios::binary) << text;
    }
    std::unique_ptr<Logik::Welt> Baue(const std::string& text) { return LevelQuelle::Baue(text, log.ordner.pfad); }
    // The message of the error the text throws; empty when it builds.
    std::string Fehler(const std::string& text)
    {
        try
        {
            Baue(text);
        }
        catch (const std::runtime_error& e)
        {
            return e.what();
        }
        return {};
    }
    static Logik::BasisObjekt& Erstes(const Logik::Welt& welt)
    {
        for (Logik::BasisObjekt* o : welt.GetObjekte())
            if (o)
                return *o;
        throw std::runtime_error("kein Objekt");
    }
    static std::string Schritte(const Logik::Welt& welt, const std::string& film)
    {
        const Logik::FilmDef* def = welt.filmVerwaltung.FindeFilm(film);
        if (!def)
            return "fehlt";
        std::string text = def->klick ? "klick" : "";
        for (const Logik::FilmSchritt& s : def->schritte)
            text += "[" + s.startCode + "|" + s.signalCode + "]";
        return text;
    }

    // The class of the object whose id the int property holds; empty for none.
    static std::string Verweis(const Logik::Welt& welt, const Logik::BasisObjekt& o, const std::string& eigenschaft)
    {
        Logik::EigenschaftsListe liste;
        o.GetEigenschaften(liste);
        const auto* id = dynamic_cast<const Logik::ObjektIntEigenschaft*>(liste.Finde(eigenschaft));
        const Logik::BasisObjekt* ziel = id ? welt.GetObjekt(id->wert) : nullptr;
        return ziel ? Logik::ObjekteHelfer::GetKlassenName(ziel) : "";
    }

    LogMitschnitt log;
    // Creatures look their animations up while they load.
    Logik::GrafikVerwaltung grafik{64};
};

constexpr const char* Kopf = "groesse 8 8\n";

TEST_F(LevelQuelleTest, EditorPropertiesAreSetByTheirEditorNames)
{
    const auto welt = Baue(std::string(Kopf) + "objekt ZombieObjekt 2 3\n"
                                               "  eigenschaft Max. Gesundheit 45.5   # blanks in the name\n"
                                               "  eigenschaft Team 3\n"
                                               "  eigenschaft Feindsuche nein\n"
                                               "  eigenschaft Allzeit aktiv ja\n"
                                               "  eigenschaft Sterbefilm ende\n"
                                               "  eigenschaft Eigenname z1\n"
                                               "  eigenschaft Richtung 1.5\n");
    auto& zombie = dynamic_cast<Logik::MonsterObjekt&>(Erstes(*welt));
    EXPECT_FLOAT_EQ(zombie.GetMaxGesundheit(), 45.5f);
    EXPECT_EQ(zombie.GetTeam(), 3u);
    EXPECT_FALSE(zombie.IstAufFeindsuche());
    EXPECT_NE(zombie.GetFlags() & Logik::Objekt_IstAllzeitAktiv, 0u);
    EXPECT_EQ(zombie.SterbeFilm, "ende");
    EXPECT_EQ(welt->FindeObjekt("z1"), &zombie);
    EXPECT_FLOAT_EQ(zombie.GetWinkel(), 1.5f);
}

TEST_F(LevelQuelleTest, ScriptsComeFromFilesBesideTheSource)
{
    Datei("hof.as", "WechsleWelt(1);\nreturn 1.0f;\n");
    Datei("sterben.txt", "tot");
    const auto welt = Baue(std::string(Kopf) + "objekt BasisObjekt 1 1\n  skriptdatei hof.as\n"
                                               "objekt ZombieObjekt 2 2\n  eigenschaft DauerSkript @hof.as\n"
                                               "  eigenschaft Sterbefilm @sterben.txt\n");
    std::vector<Logik::BasisObjekt*> objekte;
    for (Logik::BasisObjekt* o : welt->GetObjekte())
        if (o)
            objekte.push_back(o);
    ASSERT_EQ(objekte.size(), 2u);
    EXPECT_EQ(objekte[0]->GetDauerSkript(), "WechsleWelt(1);\nreturn 1.0f;\n");
    EXPECT_EQ(objekte[1]->GetDauerSkript(), "WechsleWelt(1);\nreturn 1.0f;\n");
    EXPECT_EQ(dynamic_cast<Logik::MonsterObjekt*>(objekte[1])->SterbeFilm, "tot");
}

TEST_F(LevelQuelleTest, FilmsAreStepListsInlineOrFromAFile)
{
    Datei("intro.film", "# the intro\n"
                        "schritt\nstart\n  Warte(1.0f);\n\nsignal\nif (signal == \"x\") WechsleWeiter();\n"
                        "schritt\nsignal\nWechsleWeiter();\n");
    const auto welt = Baue(std::string(Kopf) + "film intro klick intro.film\n"
                                               "film boss\n"
                                               "  schritt\n"
                                               "  start SetBosskampfModus(true);\n"
                                               "  start Warte(2.0f);\n"
                                               "  schritt\n"
                                               "  signal WechsleWeiter();\n"
                                               "film leer\n");
    EXPECT_EQ(Schritte(*welt, "intro"),
              "klick[  Warte(1.0f);\n\n|if (signal == \"x\") WechsleWeiter();\n][|WechsleWeiter();\n]");
    EXPECT_EQ(Schritte(*welt, "boss"), "[SetBosskampfModus(true);\nWarte(2.0f);\n|][|WechsleWeiter();\n]");
    EXPECT_EQ(Schritte(*welt, "leer"), "");
    EXPECT_FALSE(log.Enthaelt("!Fehler beim Übersetzen der Film-Skripte:"));
}

TEST_F(LevelQuelleTest, MalformedLinesNameTheirLine)
{
    Datei("kaputt.film", "schritt\nWarte(1.0f);\n");
    const struct
    {
        const char* quelle;
        const char* meldung;
    } faelle[] = {
        {"objekt ZombieObjekt 1 1\n  eigenschaft Farbe 3", "Zeile 3: keine Eigenschaft"},
        {"objekt ZombieObjekt 1 1\n  eigenschaft Max. Gesundheit -1", "Zeile 3: \"Max. Gesundheit\" außerhalb"},
        {"objekt ZombieObjekt 1 1\n  eigenschaft Max. Gesundheit 4.5x", "Zeile 3: keine Zahl"},
        {"objekt ZombieObjekt 1 1\n  eigenschaft Team", "Zeile 3: keine Eigenschaft"},
        {"objekt ZombieObjekt 1 1\n  eigenschaft Feindsuche vielleicht", "Zeile 3: \"Feindsuche\" nimmt ja oder nein"},
        {"objekt ZombieObjekt 1 1\n  eigenschaft ID 7", "Zeile 3: \"ID\" ist nicht setzbar"},
        {"objekt ZombieObjekt 1 1\n  eigenschaft Neue Komponente x", "Zeile 3: \"Neue Komponente\" ist nicht setzbar"},
        {"objekt BasisObjekt 1 1\n  skriptdatei fehlt.as", "Zeile 3: \"" /* path */},
        {"eigenschaft Team 1", "Zeile 2: kein Objekt davor"},
        {"objekt ZombieObjekt 1 1\neigenschaft Team 1", "Zeile 3: kein Objekt davor"},
        {"objekt Unsinn 1 1", "Zeile 2: Unbekannte Objektklasse."},
        {"film 1intro", "Zeile 2: Filmname \"1intro\" ist kein Bezeichner"},
        {"film intro\nfilm intro", "Zeile 3: Film \"intro\" doppelt"},
        {"  schritt", "Zeile 2: kein Film davor"},
        {"film intro\n  start Warte(1.0f);", "Zeile 3: kein \"schritt\" davor"},
        {"film intro kaputt.film", "Zeile 2: Filmzeile 2: Code ohne \"start\" oder \"signal\" davor"},
        {"film intro fehlt.film", "Zeile 2: \""},
        {"waffe 0 10", "Zeile 2: kein Objekt davor"},
        {"objekt SpielerObjekt 1 1\n  spielerindex 4", "Zeile 3: Spielerindex außerhalb 0..3"},
    };
    for (const auto& f : faelle)
    {
        const std::string meldung = Fehler(std::string(Kopf) + f.quelle);
        EXPECT_EQ(meldung.rfind(f.meldung, 0), 0u) << f.quelle << "\n -> " << meldung;
    }
}

// The mode maps place players in the slots 1 to 3 too.
TEST_F(LevelQuelleTest, APlayerTakesTheSlotItIsGiven)
{
    const auto welt = Baue(std::string(Kopf) + "objekt SpielerObjekt 1 1\n  spielerindex 3\n");
    ASSERT_NE(welt->spieler[3], nullptr);
    EXPECT_EQ(welt->spieler[0], nullptr);
}

TEST_F(LevelQuelleTest, AWrittenLevelLoadsBackInTheGame)
{
    Datei("hof.as", "if (GetZeit() > 100.0f) WechsleWelt(1);\nreturn 0.5f;\n");
    const std::string ziel = (log.ordner.pfad / "test.lvl").string();
    std::string fehler;
    ASSERT_TRUE(LevelQuelle::Schreibe(std::string(Kopf) + "name TXT_LEVEL_TEST\nkacheln 0 1 0 0 7 7\n"
                                                          "objekt SpielerObjekt 2 2\n  waffe 1 30\n"
                                                          "objekt ZombieObjekt 5 5\n  eigenschaft Team 1\n"
                                                          "  eigenschaft Eigenname zombie\n"
                                                          "objekt BasisObjekt 1 1\n  skriptdatei hof.as\n"
                                                          "film intro\n  schritt\n  start Warte(0.5f);\n",
                                      log.ordner.pfad, ziel, fehler))
        << fehler;
    Logik::Welt welt;
    welt.Lade(ziel);
    EXPECT_EQ(welt.name, "TXT_LEVEL_TEST");
    EXPECT_EQ(welt.karte.breite, 8u);
    EXPECT_EQ(welt.karte.GetZelle(7, 7).tile[0], 1u);
    auto* zombie = dynamic_cast<Logik::MonsterObjekt*>(welt.FindeObjekt("zombie"));
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(zombie->GetTeam(), 1u);
    EXPECT_EQ(Schritte(welt, "intro"), "[Warte(0.5f);\n|]");
    bool skript = false;
    for (Logik::BasisObjekt* o : welt.GetObjekte())
        skript = skript || (o && o->GetDauerSkript().find("WechsleWelt(1)") != std::string::npos);
    EXPECT_TRUE(skript);
}

TEST_F(LevelQuelleTest, ALevelWhoseScriptsDoNotCompileFailsTheCheck)
{
    const struct
    {
        const char* quelle;
        const char* zeile;
    } faelle[] = {
        {"objekt BasisObjekt 1 1\n  skript return gibtsnicht;", "!Fehler beim Kompilieren der Objektskripte"},
        {"film intro\n  schritt\n  start Warte(;", "!Fehler beim Übersetzen der Film-Skripte:"},
        {"film intro\n  schritt\n  signal if (signal == 3) {}", "!Fehler beim Übersetzen der Film-Skripte:"},
    };
    for (const auto& f : faelle)
    {
        const std::string ziel = (log.ordner.pfad / "kaputt.lvl").string();
        std::string fehler;
        EXPECT_FALSE(LevelQuelle::Schreibe(std::string(Kopf) + f.quelle, log.ordner.pfad, ziel, fehler)) << f.quelle;
        EXPECT_NE(fehler.find(f.zeile), std::string::npos) << fehler;
    }
}

// The committed levels are what their sources build, and each loads with every script compiled.
TEST_F(LevelQuelleTest, ShippedLevelsMatchTheirSources)
{
    const std::filesystem::path quellen = std::filesystem::path(TELLWICK_QUELLE) / "Daten" / "levelquellen";
    int anzahl = 0;
    for (const auto& eintrag : std::filesystem::directory_iterator(quellen))
    {
        if (eintrag.path().extension() != ".lvq")
            continue;
        ++anzahl;
        std::ifstream datei(eintrag.path(), std::ios::binary);
        std::stringstream text;
        text << datei.rdbuf();
        const std::string neu = (log.ordner.pfad / eintrag.path().stem()).string() + ".lvl";
        std::string fehler;
        ASSERT_TRUE(LevelQuelle::Schreibe(text.str(), quellen, neu, fehler)) << eintrag.path() << ": " << fehler;
        const std::filesystem::path alt =
            std::filesystem::path(TELLWICK_QUELLE) / "Daten" / (eintrag.path().stem().string() + ".lvl");
        const auto Inhalt = [](const std::filesystem::path& p) {
            std::ifstream d(p, std::ios::binary);
            std::stringstream s;
            s << d.rdbuf();
            return s.str();
        };
        EXPECT_TRUE(Inhalt(neu) == Inhalt(alt)) << alt << " is stale: run tools/mache-level";
    }
    EXPECT_GT(anzahl, 0);
}

// Together the story levels show every creature, boss and level object a level can hold, and hand the player
// every weapon; each has its player 1, its name key and the film "intro".
TEST_F(LevelQuelleTest, TheStoryLevelsUseEveryClassAndWeapon)
{
    std::set<std::string> fehlend;
    Logik::ObjekteHelfer::FuelleFabrik();
    for (const auto& [name, typ] : Logik::ObjektFabrik::GetNamen())
        fehlend.insert(name);
    // Created by code only: the shots; a decal object is saved as the decal it made, not as an object.
    for (const char* nurCode :
         {"FleckObjekt", "FeuerballSchussObjekt", "FlammenwerferSchussObjekt", "GranatenwerferSchussObjekt",
          "LichtGranateObjekt", "PhaserSchussObjekt", "PlasmaSchussObjekt", "RaketeObjekt", "WurfPaketObjekt"})
        fehlend.erase(nurCode);
    std::set<unsigned> waffen = {0, 1, 2, 3, 4, 5, 6, 7};
    int levels = 0;
    for (char nummer = '0'; nummer <= '9'; ++nummer)
    {
        const std::filesystem::path pfad =
            std::filesystem::path(TELLWICK_QUELLE) / "Daten" / (std::string("story_0") + nummer + ".lvl");
        if (!std::filesystem::exists(pfad))
            break;
        ++levels;
        Logik::Welt welt;
        welt.Lade(pfad.string());
        EXPECT_EQ(welt.name, std::string("TXT_LEVEL_STORY_0") + nummer);
        EXPECT_NE(welt.filmVerwaltung.FindeFilm("intro"), nullptr) << pfad;
        ASSERT_NE(welt.spieler[0], nullptr) << pfad;
        for (Logik::BasisObjekt* o : welt.GetObjekte())
            if (o)
            {
                fehlend.erase(Logik::ObjekteHelfer::GetKlassenName(o));
                // Objects that name another by id in the source must name one of the right class.
                const std::string klasse = Logik::ObjekteHelfer::GetKlassenName(o);
                EXPECT_TRUE(klasse != "FahrzeugAnhangObjekt" || Verweis(welt, *o, "Vorgänger") == "FahrzeugObjekt")
                    << pfad;
                EXPECT_TRUE(klasse != "NebelPustObjekt" || Verweis(welt, *o, "NebelID") == "NebelObjekt") << pfad;
            }
        const auto& spieler = dynamic_cast<const Logik::SpielerObjekt&>(*welt.spieler[0]);
        for (unsigned slot = 0; slot < 7; ++slot)
            if (spieler.GetWaffe(slot)->Vorhanden)
                waffen.erase(slot);
        if (spieler.GetWurffackel()->Vorhanden)
            waffen.erase(7);
    }
    EXPECT_GE(levels, 6);
    for (const std::string& klasse : fehlend)
        ADD_FAILURE() << klasse << " is in no story level";
    for (unsigned slot : waffen)
        ADD_FAILURE() << "weapon slot " << slot << " is given in no story level";
}

// A damaged source builds or throws the line error, whatever the damage.
TEST_F(LevelQuelleTest, DamagedSourcesThrowOnlyLineErrors)
{
    const std::string gut = "groesse 8 6\nkacheln 0 1 0 0 7 5\nobjekt ZombieObjekt 2 3 1\n  eigenschaft Team 2\n"
                            "  eigenschaft Max. Gesundheit 40\nobjekt LichtObjekt 4 4\n  eigenschaft Lichtradius 3\n"
                            "film f klick\n  schritt\n  start Warte(1.0f);\n  signal WechsleWeiter();\n";
    int gebaut = 0, abgelehnt = 0;
    FuehreMutationenAus(std::vector<uint8_t>(gut.begin(), gut.end()), {0x20202020u, 0x39393939u, 0x0A0A0A0Au},
                        [&](const std::vector<uint8_t>& bytes, size_t laenge) {
                            try
                            {
                                Baue(std::string(bytes.begin(), bytes.begin() + laenge));
                                ++gebaut;
                            }
                            catch (const std::runtime_error& e)
                            {
                                EXPECT_EQ(std::string(e.what()).rfind("Zeile ", 0), 0u) << e.what();
                                ++abgelehnt;
                            }
                        });
    EXPECT_GT(gebaut, 0);
    EXPECT_GT(abgelehnt, 0);
}
}
