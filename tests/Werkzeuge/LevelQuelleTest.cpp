// LevelQuelleTest.cpp -- level sources built into worlds, their errors by line, and written levels loaded back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "Film/FilmModul.h"
#include "Film/FilmVerwaltung.h"
#include "Film/LaufenderFilm.h"
#include "Kern/Quarn_Zeit.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Bosse/BossWurmObjekt.h"
#include "Kern/TZeit.h"
#include "Kreaturen/KaeferObjekt.h"
#include "Kreaturen/ZombieObjekt.h"
#include "Levelobjekte/DekoObjekt.h"
#include "Levelobjekte/PartikelObjekt.h"
#include "Partikel/PartikelWelt.h"
#include "Objekte/ObjektDef.h"
#include "TestOrdner.h"
#include "Bild/Quarn_Bild.h"
#include "KartenBild.h"
#include "LevelQuelle.h"
#include "TestDatei.h"
#include "LogMitschnitt.h"
#include "Mutationen.h"
#include "SchrittUhr.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/GeraeuschKomponente.h"
#include "Objekte/MitbewegungKomponente.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Objekte/ObjektFlags.h"
#include "Objekte/ObjekteHelfer.h"
#include "Objekte/SpielerObjekt.h"
#include "Speicher/TSpeicher.h"
#include "Waffen/BasisWaffe.h"
#include "Waffen/WaffeWurffackel.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace
{
// The game's definitions, loaded once for the file's tests as the level tool loads them, from a folder of links to
// Daten/ (the loader writes its caches there, not into the sources), with the script engine they compile in.
class LevelQuelleTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        LevelQuelle::StarteSkripte();
        daten = new TestOrdner;
        for (const auto& eintrag : std::filesystem::directory_iterator(std::filesystem::path(TELLWICK_QUELLE) / "Daten"))
            if (eintrag.is_regular_file())
                std::filesystem::create_symlink(eintrag.path(), daten->pfad / eintrag.path().filename());
        inhalte = new LevelQuelle::Inhalte(daten->pfad);
    }
    static void TearDownTestSuite()
    {
        delete inhalte;
        delete daten;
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

    static int32_t IntWert(const Logik::BasisObjekt& o, const std::string& eigenschaft)
    {
        Logik::EigenschaftsListe liste;
        o.GetEigenschaften(liste);
        const auto* i = dynamic_cast<const Logik::ObjektIntEigenschaft*>(liste.Finde(eigenschaft));
        return i ? i->wert : -1;
    }
    // Whether the blocker's block area has a width and a height.
    static bool BlockBereich(const Logik::BasisObjekt& o)
    {
        Logik::EigenschaftsListe liste;
        o.GetEigenschaften(liste);
        const auto Wert = [&](const char* name) {
            const auto* f = dynamic_cast<const Logik::ObjektFloatEigenschaft*>(liste.Finde(name));
            return f ? f->wert : 0.0f;
        };
        return Wert("Linke Kante") < Wert("Rechte Kante") && Wert("Obere Kante") < Wert("Untere Kante");
    }
    // Whether a creature of team 2, the worm boss's prey, lives within its search radius of 20.
    static bool HatBeute(const Logik::Welt& welt, const Logik::BasisObjekt& boss)
    {
        for (const Logik::BasisObjekt* o : welt.GetObjekte())
            if (const auto* m = dynamic_cast<const Logik::MonsterObjekt*>(o);
                m && m->GetTeam() == 2 && m->GetGesundheit() > 0.0f && (m->GetPosition() - boss.GetPosition()).Laenge() < 20.0f)
                return true;
        return false;
    }

    LogMitschnitt log;
    static inline TestOrdner* daten = nullptr;
    static inline LevelQuelle::Inhalte* inhalte = nullptr;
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

// Components go into the next free slot and take their properties under "K!<slot> "; the environment picture is the
// world's, and both survive the level file.
TEST_F(LevelQuelleTest, ComponentsAndTheEnvironmentPictureReachTheLevel)
{
    const auto welt = Baue(std::string(Kopf) + "umgebungsbild himmel.png\n"
                                               "objekt BasisObjekt 2 3\n"
                                               "  komponente GeraeuschKomponente\n"
                                               "  eigenschaft K!0 Sounddatei dampf.ogg\n"
                                               "  eigenschaft K!0 Max. Entfernung 7\n"
                                               "  komponente MitbewegungKomponente\n"
                                               "  eigenschaft K!1 Bereichbreite 3\n");
    TSpeicher speicher;
    welt->Speichere(speicher);
    speicher.Zurueckspulen();
    Logik::Welt geladen;
    geladen.LadeAusSpeicher(speicher);
    EXPECT_EQ(geladen.umgebungsbild, "himmel.png");
    const Logik::BasisObjekt& objekt = Erstes(geladen);
    size_t komponenten = 0;
    for (const Logik::BasisKomponente* k : objekt.GetKomponenten())
        komponenten += k != nullptr;
    ASSERT_EQ(komponenten, 2u);
    auto* geraeusch = dynamic_cast<const Logik::GeraeuschKomponente*>(objekt.GetKomponente(0));
    ASSERT_NE(geraeusch, nullptr);
    EXPECT_EQ(geraeusch->soundDatei, "dampf.ogg");
    EXPECT_FLOAT_EQ(geraeusch->maxEntfernung, 7.0f);
    auto* mit = dynamic_cast<const Logik::MitbewegungKomponente*>(objekt.GetKomponente(1));
    ASSERT_NE(mit, nullptr);
    EXPECT_FLOAT_EQ(mit->halbeGroesse.x, 1.5f);
    EXPECT_EQ(Fehler(std::string(Kopf) + "objekt BasisObjekt 1 1\n  komponente Unsinn\n").rfind("Zeile 3: ", 0), 0u);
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
        // NaN passes no range, and a property without one takes no endless value either.
        {"objekt ZombieObjekt 1 1\n  eigenschaft Max. Gesundheit nan", "Zeile 3: \"Max. Gesundheit\" nimmt nur endliche"},
        {"objekt ZombieObjekt 1 1\n  eigenschaft Max. Gesundheit inf", "Zeile 3: \"Max. Gesundheit\" nimmt nur endliche"},
        {"objekt TriggerObjekt 1 1\n  eigenschaft Breite nan", "Zeile 3: \"Breite\" nimmt nur endliche"},
        {"objekt TriggerObjekt 1 1\n  eigenschaft Breite inf", "Zeile 3: \"Breite\" nimmt nur endliche"},
        {"objekt PartikelObjekt 1 1\n  eigenschaft Tempo -inf", "Zeile 3: \"Tempo\" nimmt nur endliche"},
        {"objekt PartikelObjekt 1 1\n  eigenschaft Tempo nan", "Zeile 3: \"Tempo\" nimmt nur endliche"},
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

// A source read a private file of its builder into the level through an absolute name or "..": every way a source
// names a file (a script file, an "@file" property, a film file) takes only files inside the source's folder, and a
// name that leaves it, spelled however, or through a link, is refused with its line and the name, nothing of the
// file read. Names that stay inside, however spelled, still read.
TEST_F(LevelQuelleTest, FilesOutsideTheSourceFolderAreRefused)
{
    const std::filesystem::path quelle = log.ordner.pfad / "quelle";
    std::filesystem::create_directories(quelle / "unter");
    const std::filesystem::path privat = log.ordner.pfad / "privat.txt";
    std::ofstream(privat) << "geheim-4711";
    std::ofstream(quelle / "hof.as") << "return 1.0f;\n";
    std::ofstream(quelle / "intro.film") << "schritt\nstart\nWarte(1.0f);\n";
    std::filesystem::create_symlink(privat, quelle / "link.as");
    std::filesystem::create_directory_symlink(log.ordner.pfad, quelle / "unter" / "hoch");
    const std::string weg[] = {privat.string(), "../privat.txt",         "unter/../../privat.txt",    "./../privat.txt",
                               "link.as",       "unter/hoch/privat.txt", (quelle / "hof.as").string()};
    // The ways a source names a file: the name goes where the '%' is.
    const std::string arten[] = {
        "objekt BasisObjekt 1 1\n  skriptdatei %",
        "objekt ZombieObjekt 1 1\n  eigenschaft Sterbefilm @%",
        "objekt ZombieObjekt 1 1\n  eigenschaft DauerSkript @%",
        "film intro %",
    };
    size_t geprueft = 0;
    for (const std::string& art : arten)
    {
        const auto Quelle = [&](const std::string& name) {
            std::string text = std::string(Kopf) + art;
            return text.replace(text.find('%'), 1, name);
        };
        const int zeile = art.rfind("film", 0) == 0 ? 2 : 3;
        for (const std::string& name : weg)
        {
            SCOPED_TRACE(Quelle(name));
            std::string meldung;
            try
            {
                LevelQuelle::Baue(Quelle(name), quelle);
            }
            catch (const std::runtime_error& e)
            {
                meldung = e.what();
            }
            EXPECT_EQ(meldung,
                      "Zeile " + std::to_string(zeile) + ": \"" + name + "\" liegt nicht im Ordner der Quelle");
            ++geprueft;
        }
        const std::string datei = zeile == 2 ? "intro.film" : "hof.as";
        for (const std::string& name : {datei, "./" + datei, "unter/../" + datei, "unter//./../" + datei})
            EXPECT_NO_THROW(LevelQuelle::Baue(Quelle(name), quelle)) << Quelle(name);
    }
    EXPECT_EQ(geprueft, std::size(arten) * std::size(weg));
    EXPECT_FALSE(log.Enthaelt("geheim-4711"));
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

// The tool writes nothing then: neither a new file nor over the level already there.
TEST_F(LevelQuelleTest, ALevelWhoseScriptsDoNotCompileIsNotWritten)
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
    const auto Inhalt = [](const std::filesystem::path& p) {
        std::ifstream d(p, std::ios::binary);
        std::stringstream s;
        s << d.rdbuf();
        return s.str();
    };
    const std::string da = (log.ordner.pfad / "da.lvl").string();
    std::string fehler;
    ASSERT_TRUE(LevelQuelle::Schreibe(std::string(Kopf) + "name TXT_DA\n", log.ordner.pfad, da, fehler)) << fehler;
    const std::string vorher = Inhalt(da);
    for (const auto& f : faelle)
    {
        const std::string neu = (log.ordner.pfad / "kaputt.lvl").string();
        EXPECT_FALSE(LevelQuelle::Schreibe(std::string(Kopf) + f.quelle, log.ordner.pfad, neu, fehler)) << f.quelle;
        EXPECT_NE(fehler.find(f.zeile), std::string::npos) << fehler;
        EXPECT_NE(fehler.find("kaputt.lvl"), std::string::npos) << fehler;
        EXPECT_FALSE(std::filesystem::exists(neu)) << f.quelle;
        EXPECT_FALSE(LevelQuelle::Schreibe(std::string(Kopf) + f.quelle, log.ordner.pfad, da, fehler)) << f.quelle;
        EXPECT_EQ(Inhalt(da), vorher) << f.quelle;
    }
}

// Whether the value is the definition's times a factor within 1 +- spread (the definition's random part).
bool NachDefinition(float wert, float definition, float spreizung)
{
    return definition > 0.0f && wert >= definition * (1.0f - spreizung) * 0.9999f &&
           wert <= definition * (1.0f + spreizung) * 1.0001f;
}

bool FarbeNachDefinition(const TAlphaFarbe& farbe, const Logik::ObjektDef& def)
{
    const TAlphaFarbe f = def.GetFarbe("farbe", TAlphaFarbe(-9, -9, -9, -9));
    const TAlphaFarbe z = def.GetFarbe("farbeZufall", TAlphaFarbe(0, 0, 0, 0));
    const auto Nah = [](float wert, float mitte, float spreizung) { return std::abs(wert - mitte) <= spreizung + 1e-4f; };
    return Nah(farbe.r, f.r, z.r) && Nah(farbe.g, f.g, z.g) && Nah(farbe.b, f.b, z.b) && Nah(farbe.a, f.a, z.a);
}

// A level holds placements: a creature loaded from it, as the game loads a level, has the health, size, colour and
// radius its definition gives a fresh one, or the value its source sets.
TEST_F(LevelQuelleTest, PlacedCreaturesLoadAsTheirDefinitionMakesThem)
{
    // Class, and whether its walk radius is its definition's "kollRadius" (or "laufKollRadius").
    const std::map<std::string, bool> klassen = {
        {"ZombieObjekt", true},      {"ZumboObjekt", true},        {"ZominbieObjekt", true},
        {"KaeferObjekt", true},      {"HugoObjekt", true},         {"ImpObjekt", true},
        {"FroschObjekt", true},      {"CyborgObjekt", true},       {"KuerbisObjekt", true},
        {"MineObjekt", true},        {"PhasenspringerObjekt", true}, {"GluehwuermchenObjekt", true},
        {"Boss1Objekt", true},       {"BossKaeferObjekt", false},  {"BossFinalObjekt", true},
        {"FahrzeugObjekt", false}};
    std::string quelle = "groesse 40 40\nkacheln 0 1 0 0 39 39\n";
    int i = 0;
    for (const auto& [klasse, _] : klassen)
    {
        quelle += "objekt " + klasse + " " + std::to_string(4 + 8 * (i % 4)) + " " + std::to_string(4 + 8 * (i / 4)) +
                  "\n";
        ++i;
    }
    quelle += "objekt KaeferObjekt 36 36\n  eigenname gross\n  eigenschaft Max. Gesundheit 150\n";
    const std::string ziel = (log.ordner.pfad / "platz.lvl").string();
    std::string fehler;
    ASSERT_TRUE(LevelQuelle::Schreibe(quelle, log.ordner.pfad, ziel, fehler)) << fehler;

    Logik::Welt welt;
    welt.Lade(ziel);
    std::set<std::string> gesehen;
    for (Logik::BasisObjekt* o : welt.GetObjekte())
    {
        const auto* m = dynamic_cast<const Logik::MonsterObjekt*>(o);
        const std::string klasse = o ? Logik::ObjekteHelfer::GetKlassenName(o) : "";
        if (!m || !klassen.count(klasse))
            continue;
        SCOPED_TRACE(klasse + " " + o->GetEigename());
        gesehen.insert(klasse);
        ASSERT_NE(m->GetDef(), nullptr);
        const Logik::ObjektDef& def = *m->GetDef();
        ASSERT_GT(def.GetFloat("gesundheit"), 0.0f) << "no definition";
        const float spreizung = def.GetFloat("skalZufall", 0.0f);
        if (o->GetEigename() == "gross")
            EXPECT_FLOAT_EQ(m->GetMaxGesundheit(), 150.0f);
        else
            EXPECT_TRUE(NachDefinition(m->GetMaxGesundheit(), def.GetFloat("gesundheit"), spreizung))
                << m->GetMaxGesundheit() << " of " << def.GetFloat("gesundheit");
        EXPECT_EQ(m->GetGesundheit(), m->GetMaxGesundheit());
        EXPECT_GT(m->GetKollisionsRadius(), 0.0f);
        if (klassen.at(klasse))
        {
            const float radius = def.GetFloat("laufKollRadius", def.GetFloat("kollRadius"));
            EXPECT_TRUE(NachDefinition(m->LaufKollRadius, radius, spreizung)) << m->LaufKollRadius << " of " << radius;
        }
        if (const auto* z = dynamic_cast<const Logik::ZombieObjekt*>(m))
        {
            // The big zombie keeps the look the zombie's part of it drew, from "zombie" or its alternative.
            const Logik::ObjektDef& look =
                klasse != "ZumboObjekt"
                    ? def
                    : *Logik::gGrafikVerwaltung->GetObjektDef(z->variante == 1 ? "zombie2" : "zombie");
            const float lookSpreizung = look.GetFloat("skalZufall");
            EXPECT_TRUE(NachDefinition(z->skalierung, look.GetFloat("skalierung"), lookSpreizung)) << z->skalierung;
            EXPECT_TRUE(FarbeNachDefinition(z->farbe, look));
        }
        if (const auto* k = dynamic_cast<const Logik::KaeferObjekt*>(m))
        {
            EXPECT_TRUE(NachDefinition(k->skalierung, def.GetFloat("skalierung"), spreizung)) << k->skalierung;
            EXPECT_TRUE(FarbeNachDefinition(k->farbe, def));
        }
    }
    for (const auto& [klasse, _] : klassen)
        EXPECT_TRUE(gesehen.count(klasse)) << klasse;
}

// The zombie's other look: "zombie" names "zombie2" as its alternative in the shipped definitions, and placed
// zombies wear either, each with the values of the one it wears.
TEST_F(LevelQuelleTest, PlacedZombiesWearBothLooks)
{
    ASSERT_EQ(Logik::gGrafikVerwaltung->GetObjektDef("zombie")->GetString("alternativDef"), "zombie2");
    std::string quelle = "groesse 20 4\nkacheln 0 1 0 0 19 3\n";
    for (int x = 1; x < 19; x += 2)
        quelle += "objekt ZombieObjekt " + std::to_string(x) + " 2\n";
    const std::string ziel = (log.ordner.pfad / "zombies.lvl").string();
    std::string fehler;
    ASSERT_TRUE(LevelQuelle::Schreibe(quelle, log.ordner.pfad, ziel, fehler)) << fehler;
    Logik::Welt welt;
    welt.Lade(ziel);
    std::set<const Logik::ObjektDef*> looks;
    for (Logik::BasisObjekt* o : welt.GetObjekte())
        if (const auto* z = dynamic_cast<const Logik::ZombieObjekt*>(o))
        {
            looks.insert(z->GetDef());
            EXPECT_TRUE(NachDefinition(z->skalierung, z->GetDef()->GetFloat("skalierung"),
                                       z->GetDef()->GetFloat("skalZufall")));
        }
    EXPECT_EQ(looks, (std::set<const Logik::ObjektDef*>{Logik::gGrafikVerwaltung->GetObjektDef("zombie"),
                                                         Logik::gGrafikVerwaltung->GetObjektDef("zombie2")}));
}

// What the shipped levels place runs as a fresh placement does: the chimney's endless smoke, the decal at its size.
TEST_F(LevelQuelleTest, TheShippedEmitterAndDecalWorkAfterLoading)
{
    Logik::Welt welt;
    welt.Lade((std::filesystem::path(TELLWICK_QUELLE) / "Daten" / "story_01.lvl").string());
    int rauch = 0;
    for (Logik::BasisObjekt* o : welt.GetObjekte())
        if (auto* p = dynamic_cast<Logik::PartikelObjekt*>(o); p && p->effekt == "rauch")
        {
            ++rauch;
            ASSERT_NE(p->effektId, Logik::PartikelObjekt::KeinEffekt);
            const Logik::Partikeleffekt* e = welt.partikelWelt.GetEffekt(uint32_t(p->effektId));
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(Logik::PartikelWelt::Definition(e->definitionId).name, "rauch");
            const Logik::ZeichenDurchgang ansicht(1.0f, 0, TVektor(0, 0, 0));
            EXPECT_TRUE(p->Bewege(TZeit::AusSekunden(0.1f), ansicht)) << "the emitter removed itself";
        }
    EXPECT_EQ(rauch, 1);
    // The poison puddle at (5, 14), "Größe 2.5": drawn at two and a half times its graphic, not at 0.
    int flecken = 0;
    for (uint32_t i = 0; i < welt.karte.flecken.GetKapazitaet(); ++i)
        if (welt.karte.flecken.IstBelegt(i) && welt.karte.flecken[i].px == 5.0f && welt.karte.flecken[i].py == 14.0f)
        {
            ++flecken;
            EXPECT_GT(welt.karte.flecken[i].br, 0.0f);
            EXPECT_GT(welt.karte.flecken[i].ho, 0.0f);
        }
    EXPECT_EQ(flecken, 1);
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

// Each survival map's picture is the one its generator draws from the shipped map (tools/mache-kartenbilder): the
// start pages show it, so a map changed without its picture, or a picture missing, fails here.
TEST_F(LevelQuelleTest, ShippedMapPicturesShowTheirMaps)
{
    const std::filesystem::path daten = std::filesystem::path(TELLWICK_QUELLE) / "Daten";
    int anzahl = 0;
    for (const auto& eintrag : std::filesystem::directory_iterator(daten))
    {
        const std::string name = eintrag.path().stem().string();
        if (eintrag.path().extension() != ".lvl" || name.rfind("surv_", 0) != 0)
            continue;
        ++anzahl;
        const std::filesystem::path neu = log.ordner.pfad / (name + ".png"), alt = daten / (name + ".png");
        std::string fehler;
        ASSERT_TRUE(KartenBild::Schreibe(eintrag.path().string(), neu.string(), fehler)) << fehler;
        Quarn_Bild bild;
        ASSERT_TRUE(bild.LadeBildAusDatei(neu));
        EXPECT_LE(bild.breite, KartenBild::MaxBreite);
        EXPECT_LE(bild.hoehe, KartenBild::MaxHoehe);
        ASSERT_TRUE(std::filesystem::exists(alt)) << alt << " is missing: run tools/mache-kartenbilder";
        EXPECT_TRUE(LiesTestDatei(neu) == LiesTestDatei(alt)) << alt << " is stale: run tools/mache-kartenbilder";
    }
    EXPECT_EQ(anzahl, 2);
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
                // A companion (a human that follows or fights along) follows its leader, the player.
                EXPECT_TRUE(klasse != "MenschObjekt" || IntWert(*o, "Modus") == 0 ||
                            Verweis(welt, *o, "Chef-ID") == "SpielerObjekt")
                    << pfad;
                EXPECT_TRUE(klasse != "BlockerObjekt" || BlockBereich(*o)) << pfad << ": the blocker covers nothing";
                EXPECT_TRUE(klasse != "BossWurmObjekt" || HatBeute(welt, *o))
                    << pfad << ": no creature of team 2 for the worm to eat";
            }
        // The intro is a click film: a click goes on by one step instead of ending it.
        if (const Logik::FilmDef* intro = welt.filmVerwaltung.FindeFilm("intro"))
        {
            EXPECT_TRUE(intro->klick) << pfad;
            bool weiter = false;
            for (const Logik::FilmSchritt& schritt : intro->schritte)
                weiter = weiter || schritt.signalCode.find("\"lm\"") != std::string::npos;
            EXPECT_TRUE(weiter) << pfad << ": no step of the intro goes on at a click";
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

// The beetle boss's film calls two beetles out of the straw each time the boss hides.
TEST_F(LevelQuelleTest, TheBeetleFilmCallsBeetles)
{
    Logik::Welt welt;
    welt.Lade((std::filesystem::path(TELLWICK_QUELLE) / "Daten" / "story_03.lvl").string());
    const auto Kaefer = [&] {
        int n = 0;
        for (Logik::BasisObjekt* o : welt.GetObjekte())
            n += o && std::string(Logik::ObjekteHelfer::GetKlassenName(o)) == "KaeferObjekt";
        return n;
    };
    Logik::Welt* vorher = Logik::aktuelleWelt;
    Logik::aktuelleWelt = &welt;
    welt.StarteFilm("kaeferkampf", false, 0);
    const int davor = Kaefer();
    welt.filmModul.SendeSignal("versteckt");
    Logik::aktuelleWelt = vorher;
    EXPECT_EQ(Kaefer(), davor + 2);
    EXPECT_FALSE(log.Enthaelt("gescheitert")) << "a film script failed";
}

int64_t gHandZaehler = 0;
int64_t LiesHandZaehler() { return gHandZaehler; }

// The worm boss of the shipped tram loop, woken as its fight film wakes it, goes through its whole cycle: it spits
// at the tram, crawls to a creature of team 2, sucks it in and throws it.
TEST_F(LevelQuelleTest, TheWormBossFindsItsPreyInTheShippedLevel)
{
    // Only the clock is replaced: a counter moved by hand, 60 frames a second, two minutes long.
    struct Zurueck
    {
        ZaehlerQuelle quelle = gZaehlerQuelle;
        Logik::Welt* welt = Logik::aktuelleWelt;
        ~Zurueck()
        {
            gZaehlerQuelle = quelle;
            Logik::aktuelleWelt = welt;
        }
    } zurueck;
    gZaehlerQuelle = LiesHandZaehler;
    std::set<uint32_t> zustaende;
    {
        Logik::Welt welt;
        welt.Lade((std::filesystem::path(TELLWICK_QUELLE) / "Daten" / "story_04.lvl").string());
        Logik::aktuelleWelt = &welt;
        auto* boss = dynamic_cast<Logik::BossWurmObjekt*>(welt.FindeObjekt("boss"));
        ASSERT_NE(boss, nullptr);
        if (auto* spieler = dynamic_cast<Logik::SpielerObjekt*>(welt.spieler[0]))
            spieler->SetUnverwundbarFuer(TZeit::AusSekunden(1000.0f));
        welt.StarteFilm("intro", false, 0);
        welt.StarteFilm("wurmkampf", false, 0);
        Logik::ZeichenDurchgang ansicht(1.0f, Logik::ZeichenDurchgang::FARBE, TVektor(20, 15, 0));
        ansicht.linksOben = TVektor(0, 0, 0);
        ansicht.rechtsUnten = TVektor(40, 30, 0);
        for (int i = 0; i < 60 * 120 && welt.FindeObjekt("boss") == boss; ++i)
        {
            gHandZaehler += gZeitFrequenz / 60;
            welt.Bewege(ansicht);
            zustaende.insert(boss->zustand);
        }
        Logik::aktuelleWelt = zurueck.welt;
    }
    for (uint32_t z : {5u, 6u, 7u, 8u})
        EXPECT_TRUE(zustaende.count(z)) << "state " << z << " never reached";
}

// A click during a story intro goes on by one step; the intro keeps running (a film without the click flag would be
// stopped whole, and with it whatever its later steps start).
TEST_F(LevelQuelleTest, AClickSkipsOneStepOfEachStoryIntro)
{
    Logik::Welt* vorherWelt = Logik::aktuelleWelt;
    for (char nummer = '0'; nummer <= '5'; ++nummer)
    {
        const std::string datei = std::string("story_0") + nummer + ".lvl";
        SCOPED_TRACE(datei);
        Logik::Welt welt;
        welt.Lade((std::filesystem::path(TELLWICK_QUELLE) / "Daten" / datei).string());
        Logik::aktuelleWelt = &welt;
        Quarn_Zeit uhr;
        Logik::FilmModul global(uhr);
        const Logik::FilmDef* intro = welt.filmVerwaltung.FindeFilm("intro");
        ASSERT_NE(intro, nullptr);
        Logik::LaufenderFilm* film = global.StarteFilm(*intro, 0);
        ASSERT_NE(film, nullptr);
        global.SendeKlick(0);
        global.Bewege(true);
        // A one-step intro is over after its step; the others are at their second.
        ASSERT_EQ(global.LaeuftFilm(), intro->schritte.size() > 1);
        if (global.LaeuftFilm())
        {
            EXPECT_EQ(film->schritt, 1u);
        }
        Logik::aktuelleWelt = vorherWelt;
    }
    EXPECT_FALSE(log.Enthaelt("gescheitert")) << "a film script failed";
}

// The bubbles on the worm boss's back lose health when hit, so they can burst.
TEST_F(LevelQuelleTest, TheWormBossBubblesCanBeHurt)
{
    // A hit runs when the frame's script time on the wall clock allows, which a busy machine or a slow build would
    // spend on building the bubbles' script: a clock that moves by a step at each reading is an idle machine's.
    SchrittUhr uhr(Quarn_SystemDienste::ZaehlerFrequenz / 100000, 0);
    Logik::Welt welt;
    welt.Lade((std::filesystem::path(TELLWICK_QUELLE) / "Daten" / "story_04.lvl").string());
    Logik::ZeichenDurchgang ansicht(1.0f, Logik::ZeichenDurchgang::FARBE, TVektor(20, 15, 0));
    ansicht.linksOben = TVektor(0, 0, 0);
    ansicht.rechtsUnten = TVektor(40, 30, 0);
    // The body with its bubbles grows on the boss's first update; the bubbles' damage script is built at the start
    // of the next.
    welt.Bewege(ansicht);
    welt.Bewege(ansicht);
    int blasen = 0;
    for (Logik::BasisObjekt* o : welt.GetObjekte())
        if (auto* deko = dynamic_cast<Logik::DekoObjekt*>(o); deko && deko->objektDefName == "bosswurm_blase")
        {
            ++blasen;
            const float vorher = deko->GetGesundheit();
            deko->NimmSchaden(nullptr, deko->GetPosition(), 10.0f, TVektor(1, 0, 0), 0, false);
            EXPECT_FLOAT_EQ(deko->GetGesundheit(), vorher - 10.0f);
        }
    EXPECT_GT(blasen, 0);
}

// A damaged source, or a damaged film file beside it, builds or throws the line error, whatever the damage; a level
// that builds is read back by the game's world reader and saves alike (one in a hundred: reading back costs far more
// than building). A script file is taken as it is: the check of a written level compiles it, not the reader.
TEST_F(LevelQuelleTest, DamagedSourcesThrowOnlyLineErrors)
{
    struct Fall
    {
        std::string datei, text, quelle;
    };
    // Short: every film that builds is compiled, which costs some hundred times a build without one.
    const std::string film = "# f\nschritt\nstart\nEnde();\nsignal\n";
    const Fall faelle[] = {{"",
                            "groesse 8 6\nkacheln 0 1 0 0 7 5\nobjekt ZombieObjekt 2 3 1\n  eigenschaft Team 2\n"
                            "  eigenschaft Max. Gesundheit 40\nobjekt LichtObjekt 4 4\n  eigenschaft Lichtradius 3\n"
                            "film f klick\n  schritt\n  start Warte(1.0f);\n  signal WechsleWeiter();\n",
                            ""},
                           {"g.film", film, "groesse 4 4\nfilm g klick g.film\n"}};
    for (const Fall& fall : faelle)
    {
        SCOPED_TRACE(fall.datei.empty() ? "the source" : fall.datei);
        int gebaut = 0, abgelehnt = 0, gelesen = 0, anders = 0;
        FuehreMutationenAus(std::vector<uint8_t>(fall.text.begin(), fall.text.end()),
                            {0x20202020u, 0x39393939u, 0x0A0A0A0Au},
                            [&](const std::vector<uint8_t>& bytes, size_t laenge) {
                                const std::string kaputt(bytes.begin(), bytes.begin() + std::ptrdiff_t(laenge));
                                if (!fall.datei.empty())
                                    Datei(fall.datei, kaputt);
                                std::unique_ptr<Logik::Welt> welt;
                                try
                                {
                                    welt = Baue(fall.datei.empty() ? kaputt : fall.quelle);
                                }
                                catch (const std::runtime_error& e)
                                {
                                    EXPECT_EQ(std::string(e.what()).rfind("Zeile ", 0), 0u) << e.what();
                                    ++abgelehnt;
                                    return;
                                }
                                if (gebaut++ % 100 != 0)
                                    return;
                                ++gelesen;
                                TSpeicher eins;
                                welt->Speichere(eins);
                                eins.Zurueckspulen();
                                Logik::Welt wieder;
                                wieder.LadeAusSpeicher(eins);
                                TSpeicher zwei;
                                wieder.Speichere(zwei);
                                anders += eins.GetGroesse() != zwei.GetGroesse() ||
                                          std::memcmp(eins.GetDaten(), zwei.GetDaten(), eins.GetGroesse()) != 0;
                            });
        EXPECT_GT(gebaut, 0);
        EXPECT_GT(abgelehnt, 0);
        EXPECT_GT(gelesen, 0);
        EXPECT_EQ(anders, 0) << "of " << gelesen << " built levels, saved again after reading back";
    }
}
}
