// LevelPruefungTest.cpp -- every shipped level loads through the game's loader, all its scripts and films compile,
// and it holds the rules of its role (the mode that reads it).
#include <set>

#include "InhaltTest.h"
#include "Inhalte/TileVerwaltung.h"
#include "Modi/DeathMatchModus.h"

namespace
{
using namespace Inhalt;

// The log lines that say a script part of the data did not compile.
const char* const gUebersetzungsZeilen[] = {"!Fehler beim Kompilieren der Objektskripte",
                                            "!Fehler beim Übersetzen der Film-Skripte:",
                                            "Fehler beim Übersetzen der Tile-Skripte", "!Angelscript-Fehler", "!  "};

std::vector<std::string> Uebersetzungsfehler(const LogMitschnitt& log)
{
    std::vector<std::string> zeilen;
    for (const std::string& zeile : log.zeilen)
        for (const char* muster : gUebersetzungsZeilen)
            if (zeile.find(muster) != std::string::npos)
                zeilen.push_back(zeile);
    return zeilen;
}

using LevelPruefung = InhaltTest;

TEST_F(LevelPruefung, DieTileSkripteUebersetzen) { EXPECT_EQ(Uebersetzungsfehler(*log), std::vector<std::string>{}); }

TEST_F(LevelPruefung, JederLevelLaedtUndHaeltSeineRolle)
{
    const std::vector<std::string> level = LevelDateien();
    // The maps every mode needs are there.
    for (const char* pflicht : {"story_00.lvl", "surv_hof.lvl", "dm_halle.lvl", "multitest.lvl", "fussball.lvl"})
        EXPECT_NE(std::find(level.begin(), level.end(), pflicht), level.end()) << pflicht;
    for (const std::string& datei : level)
    {
        SCOPED_TRACE(datei);
        log->zeilen.clear();
        Logik::Welt welt;
        try
        {
            welt.Lade(Logik::gDatenVerzeichnis + datei);
        }
        catch (const Quarn_Ausnahme& a)
        {
            ADD_FAILURE() << "does not load: " << a.meldung;
            continue;
        }
        EXPECT_EQ(Uebersetzungsfehler(*log), std::vector<std::string>{});
        EXPECT_EQ(RollenFehler(datei, welt), std::vector<std::string>{});
    }
}

// Every tile a shipped level places, and every tile a deathmatch supply drop places, has a definition; the supply
// tiles are pickups whose collect script compiled.
TEST_F(LevelPruefung, JedeGelegteKachelIstDefiniert)
{
    const Logik::TileVerwaltung& tiles = *Logik::gTileVerwaltung;
    for (const auto& paar : Spiel::DeathMatchModus::NachschubTiles)
        for (uint32_t index : paar)
        {
            const Logik::TileDaten* tile = tiles.GetTile(index);
            ASSERT_NE(tile, nullptr) << "supply tile " << index;
            EXPECT_TRUE(tile->flags & Logik::sammelbar) << "supply tile " << index;
            EXPECT_NE(tile->sammleEin, nullptr) << "supply tile " << index;
        }
    for (const std::string& datei : LevelDateien())
    {
        Logik::Welt welt;
        welt.Lade(Logik::gDatenVerzeichnis + datei);
        std::set<uint32_t> fehlend;
        for (uint32_t y = 0; y < welt.karte.hoehe; ++y)
            for (uint32_t x = 0; x < welt.karte.breite; ++x)
                for (uint32_t tile : welt.karte.GetZelle(x, y).tile)
                    if (tile != 0 && !tiles.GetTile(tile))
                        fehlend.insert(tile);
        EXPECT_EQ(fehlend, std::set<uint32_t>{}) << datei;
    }
}

// The rules find what a broken map lacks (each a table row: what is taken away, what is then reported).
TEST_F(LevelPruefung, RollenregelnMeldenWasFehlt)
{
    Logik::Welt leer;
    leer.karte.SetGroesse(4, 4);
    struct Fall
    {
        const char* datei;
        const char* meldung;
    };
    for (const Fall& f :
         {Fall{"story_07.lvl", "no player 1"}, Fall{"surv_x.lvl", "no player in slot 3"},
          Fall{"surv_x.lvl", "no film \"intro\", which the modes start"},
          Fall{"dm_x.lvl", "no film \"lvlstart\", which the mode starts"},
          Fall{"dm_x.lvl", "0 objects named \"spawn...\", 4 needed"}, Fall{"multitest.lvl", "no LichtObjekt \"l2\""},
          Fall{"fussball.lvl", "no \"sp_ball\""}, Fall{"irgendwas.lvl", "no role known for this file name"}})
    {
        const std::vector<std::string> fehler = RollenFehler(f.datei, leer);
        EXPECT_NE(std::find(fehler.begin(), fehler.end(), f.meldung), fehler.end()) << f.datei;
    }
    leer.name = "TXT_GIBT_ES_NICHT";
    const std::vector<std::string> fehler = RollenFehler("story_07.lvl", leer);
    EXPECT_NE(std::find(fehler.begin(), fehler.end(),
                        "level name \"TXT_GIBT_ES_NICHT\" is no key of the English catalogue"),
              fehler.end());
}
}
