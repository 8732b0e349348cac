// KampagneAusgangTest.cpp -- a story level as the game plays it: the shipped exit script watches a trigger
// without a film, a level started again (the console's "story", the retry after a game over) still finds its
// named objects, and the shipped coin tile pays when a player walks over it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Film/FilmModul.h"
#include "Inhalte/InhalteLader.h"
#include "Inhalte/TileVerwaltung.h"
#include "KampagneTestHilfe.h"
#include "Levelobjekte/TriggerObjekt.h"
#include "Objekte/ObjekteHelfer.h"

namespace
{
const std::filesystem::path gDaten = std::filesystem::path(TELLWICK_QUELLE) / "Daten";

std::string LiesDatei(const std::filesystem::path& pfad)
{
    std::ifstream datei(pfad);
    std::stringstream text;
    text << datei.rdbuf();
    return text.str();
}

class KampagneAusgangTest : public KampagneTest::KampagneTest
{
protected:
    // Level 0 as the level tool places story_00's exit: the player in the west, the trigger "ausgang" (2 x 2,
    // not once, no film) in the east, and an object running the shipped yard script. Level 1 exists.
    void SchreibeAusgangsLevel()
    {
        const std::string skript = LiesDatei(gDaten / "levelquellen" / "story_00_hof.as");
        ASSERT_NE(skript.find("IstSpielerDrin"), std::string::npos);
        SchreibeLevel(0, [&](Logik::Welt& w) {
            ::KampagneTest::Spieler(w, TVektor(3, 6, 0));
            auto* ausgang = dynamic_cast<Logik::TriggerObjekt*>(Logik::ObjekteHelfer::ErstelleObjekt("TriggerObjekt", &w));
            ASSERT_NE(ausgang, nullptr);
            ausgang->SetPosition(TVektor(16.5f, 6.5f, 0));
            ausgang->ausdehnung = TVektor(2, 2, 0);
            ausgang->einmalig = false;
            ausgang->SetEigename("ausgang");
            Logik::BasisObjekt* hof = Logik::ObjekteHelfer::ErstelleObjekt("BasisObjekt", &w);
            hof->SetPosition(TVektor(16.5f, 6.5f, 0));
            hof->SetEigename("hof");
            hof->SetDauerSkript(skript);
        });
        SchreibeLevel(1, [](Logik::Welt& w) { ::KampagneTest::Spieler(w, TVektor(5, 5, 0)); });
    }
    Logik::SpielerObjekt* Spieler1() { return Modus().Spieler1(); }
    bool NichtGefunden(const LogMitschnitt& log) const
    {
        return log.Enthaelt("FindeObjektAnhandId( \"ausgang\"): Objekt nicht gefunden");
    }
    // The player steps into the exit; the script looks every quarter second.
    void GeheZumAusgang()
    {
        ASSERT_NE(Spieler1(), nullptr);
        Spieler1()->SetPosition(TVektor(16.0f, 6.5f, 0));
        for (int i = 0; i < 40 && Seiten("LevelAbschluss") == 0; ++i)
            Frame();
    }
    size_t Seiten(const std::string& name) const
    {
        return size_t(std::count(besitzer->seiten.begin(), besitzer->seiten.end(), name));
    }
};

TEST_F(KampagneAusgangTest, DerAusgangOhneFilmBeendetDenLevel)
{
    SchreibeAusgangsLevel();
    StarteStory();
    Frames(30);
    auto* ausgang = dynamic_cast<Logik::TriggerObjekt*>(Modus().GetWelt()->FindeObjekt("ausgang"));
    ASSERT_NE(ausgang, nullptr);
    EXPECT_FALSE(ausgang->IstSpielerDrin());
    EXPECT_EQ(Seiten("LevelAbschluss"), 0u);

    GeheZumAusgang();
    EXPECT_TRUE(ausgang->IstSpielerDrin());
    EXPECT_EQ(Seiten("LevelAbschluss"), 1u) << "the yard script saw the player in the exit";
    EXPECT_NE(Modus().GetWelt()->FindeObjekt("ausgang"), nullptr) << "a trigger without a film never fires away";
}

// A second campaign made while the first still runs (the console's "story" loads its level, then hands itself
// to the application, which deletes the old one), and the retry after a game over: the level scripts still find
// their objects, and the level can still be finished.
TEST_F(KampagneAusgangTest, EinZweiterStartFindetSeineObjekte)
{
    SchreibeAusgangsLevel();
    StarteStory();
    Frames(30);

    auto* neu = new Spiel::KampagneModus();
    neu->owner = besitzer.get();
    neu->LadeLevel(0, true);
    besitzer->SetzeModus(neu);
    ASSERT_EQ(&Modus(), neu);
    EXPECT_EQ(Logik::aktuelleWelt, Modus().GetWelt()) << "the old campaign took the current world with it";
    {
        LogMitschnitt log;
        Frames(30);
        EXPECT_FALSE(NichtGefunden(log));
    }

    Modus().WiederholeLevel();
    EXPECT_EQ(Logik::aktuelleWelt, Modus().GetWelt());
    LogMitschnitt log;
    Frames(30);
    EXPECT_FALSE(NichtGefunden(log));
    GeheZumAusgang();
    EXPECT_EQ(Seiten("LevelAbschluss"), 1u);
}

// The shipped tiles, read by the game's loader: the coin (tile 6) pays when the player walks over it.
TEST_F(KampagneAusgangTest, DieMuenzeZahltBeimEinsammeln)
{
    for (const auto& eintrag : std::filesystem::directory_iterator(gDaten))
        if (eintrag.path().extension() == ".png" || eintrag.path().filename() == "Tiles.xml")
            std::filesystem::copy_file(eintrag.path(), daten.pfad / eintrag.path().filename());
    auto tiles = std::make_unique<Logik::TileVerwaltung>();
    struct Abmelden
    {
        ~Abmelden() { Logik::gTileVerwaltung = nullptr; }
    } abmelden;
    Logik::InhalteLader::LadeTiles(*tiles, false);
    Logik::gTileVerwaltung = tiles.get();
    ASSERT_NE(tiles->tiles[6].sammleEin, nullptr);

    SchreibeLevel(0, [](Logik::Welt& w) {
        ::KampagneTest::Spieler(w, TVektor(3.5f, 6.5f, 0));
        for (uint32_t y = 0; y < 12; ++y)
            for (uint32_t x = 0; x < 20; ++x)
                w.karte.GetZelle(x, y).tile[0] = 1;
        w.karte.GetZelle(8, 6).tile[4] = 6;
    });
    StarteStory();
    Frames(5);
    const uint32_t geldVorher = Logik::SkriptHelfer::GetGeld();
    Logik::Welt& welt = *Modus().GetWelt();

    Spieler1()->SetPosition(TVektor(8.5f, 6.5f, 0));
    Frames(3);
    EXPECT_EQ(welt.karte.GetZelle(8, 6).tile[4], 0u) << "collected";
    EXPECT_EQ(Logik::SkriptHelfer::GetGeld(), geldVorher + 20);
    EXPECT_EQ(welt.filmModul.GetVariablen().Get<float>("lvl.geld", 0.0f), 20.0f) << "the level's own count";
    Frames(3);
    EXPECT_EQ(Logik::SkriptHelfer::GetGeld(), geldVorher + 20) << "a collected tile does not come back";

    besitzer.reset();
}
}
