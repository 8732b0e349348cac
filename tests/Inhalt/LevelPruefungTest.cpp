// LevelPruefungTest.cpp -- every shipped level loads through the game's loader, all its scripts and films compile,
// and it holds the rules of its role (the mode that reads it).
#include <set>

#include "InhaltTest.h"
#include "Inhalte/TileVerwaltung.h"
#include "Levelobjekte/BlitzObjekt.h"
#include "Levelobjekte/LichtObjekt.h"
#include "Modi/DeathMatchModus.h"
#include "Skript/LevelKontingent.h"
#include "Welt/Kamera.h"
#include "Zeichnen/ZeichenDurchgang.h"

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

// The light pass draws only so many lights and so much lit area in a view, and so much of it shadowed, whoever made
// the lights (a script may grow the level's own lamps): every shipped level is lit whole wherever the camera looks, in
// the smallest window the game offers (960 x 540) and in the window of the fewest tiles (1440 x 900, 16:10), at zoom
// 1 and zoomed out to 0.8 as the widest of its films; the final fight's storm puts its three bolts at once (each from
// the same beam, the longest way) on the player at the view's centre, with the light of a strike. Half of the bounds
// of lights and lit area is left for what play adds (muzzles, explosions), and of the shadowed area room for two
// explosions at once, each lighting a square of seven tiles' reach with its shadow.
TEST_F(LevelPruefung, JederLevelLeuchtetGanz)
{
    using L = Logik::LevelKontingent;
    size_t ansichten = 0, hellsteAnsicht = 0, sturmAnsichten = 0, meisteBlitzLichter = 0;
    double hellsteFlaeche = 0.0, meisteSchattenFlaeche = 0.0;
    for (const std::string& datei : LevelDateien())
    {
        SCOPED_TRACE(datei);
        Logik::Welt welt;
        welt.Lade(Logik::gDatenVerzeichnis + datei);
        // The storm as its film throws it: three cells, each striking from one of the beams at the player.
        std::vector<TVektor> quellen;
        std::vector<Logik::BlitzObjekt*> blitze;
        Logik::BasisObjekt* spieler = welt.spieler.empty() ? nullptr : welt.spieler[0];
        Logik::LichtObjekt* einschlag = nullptr;
        if (datei == "story_05.lvl")
        {
            for (const char* name : {"beam_lo", "beam_ru"})
                if (const Logik::BasisObjekt* o = welt.FindeObjekt(name))
                    quellen.push_back(o->GetPosition());
            ASSERT_EQ(quellen.size(), 2u);
            ASSERT_NE(spieler, nullptr);
            for (int i = 0; i < 3; ++i)
                blitze.push_back(new Logik::BlitzObjekt(&welt, spieler, 0.0f, TZeit::AusSekunden(1e6), 4.0f));
            einschlag = Logik::LichtObjekt::StarteZeitlicht(&welt, 1.0f, spieler->GetPosition(), TFarbe(0.8f, 0.8f, 0.8f),
                                                            1e6f, true);
            ASSERT_NE(einschlag, nullptr);
        }
        const std::vector<TVektor> stuerme = quellen.empty() ? std::vector<TVektor>{TVektor(-1, -1, 0)} : quellen;
        size_t meisteLichter = 0, meisteSchatten = 0;
        double meisteFlaeche = 0.0, schattenFlaeche = 0.0;
        for (const auto& [fensterBreite, fensterHoehe] : {std::pair{960.0f, 540.0f}, std::pair{1440.0f, 900.0f}})
            for (const float zoom : {1.0f, 0.8f})
            {
                const float massstab = zoom * Logik::Kamera::BildSkalierung(fensterBreite, fensterHoehe);
                const float b = fensterBreite / Logik::ZeichenDurchgang::PixelProTile / massstab;
                const float h = fensterHoehe / Logik::ZeichenDurchgang::PixelProTile / massstab;
                for (uint32_t y = 0; y <= welt.karte.hoehe; ++y)
                    for (uint32_t x = 0; x <= welt.karte.breite; ++x)
                        for (const TVektor& quelle : stuerme)
                        {
                            const TVektor mitte(float(x), float(y), 0);
                            if (!blitze.empty())
                            {
                                spieler->SetPosition(mitte);
                                einschlag->SetPosition(mitte + TVektor(0, 0, 0.7f));
                                // Each bolt finds its new zigzag on the world's next step.
                                welt.zeit.Weiter(TZeit::AusSekunden(0.2));
                                for (Logik::BlitzObjekt* blitz : blitze)
                                {
                                    blitz->SetPosition(quelle);
                                    ASSERT_TRUE(blitz->Bewege(TZeit(), Logik::ZeichenDurchgang(massstab, 0, mitte)));
                                    meisteBlitzLichter = std::max(meisteBlitzLichter, blitz->punkte.size());
                                }
                                ++sturmAnsichten;
                            }
                            Logik::ZeichenDurchgang d(massstab, Logik::ZeichenDurchgang::LICHTER, mitte);
                            d.linksOben = TVektor(float(x) - b / 2, float(y) - h / 2, 0);
                            d.rechtsUnten = TVektor(float(x) + b / 2, float(y) + h / 2, 0);
                            welt.ZeichneObjekte(d);
                            ++ansichten;
                            // The square each light's reach covers in the view; a parallel light the whole view.
                            double flaeche = 0.0, schatten = 0.0;
                            size_t imBild = 0, mitSchatten = 0;
                            for (const Logik::Licht& l : d.lichter)
                            {
                                const float r = l.kegel.x;
                                const float lx = std::min(l.position.x + r, d.rechtsUnten.x) -
                                                 std::max(l.position.x - r, d.linksOben.x);
                                const float ly = std::min(l.position.y + r, d.rechtsUnten.y) -
                                                 std::max(l.position.y - r, d.linksOben.y);
                                const bool parallel = l.art == Logik::Licht::PARALLEL;
                                const bool drin = parallel || (lx >= 0.0f && ly >= 0.0f);
                                const double anteil =
                                    parallel ? 1.0 : double(std::max(lx, 0.0f) * std::max(ly, 0.0f) / (b * h));
                                imBild += drin;
                                mitSchatten += drin && l.schatten;
                                flaeche += anteil;
                                schatten += l.schatten ? anteil : 0.0;
                            }
                            meisteLichter = std::max(meisteLichter, imBild);
                            meisteSchatten = std::max(meisteSchatten, mitSchatten);
                            meisteFlaeche = std::max(meisteFlaeche, flaeche);
                            schattenFlaeche = std::max(schattenFlaeche, schatten);
                        }
            }
        hellsteAnsicht = std::max(hellsteAnsicht, meisteLichter);
        hellsteFlaeche = std::max(hellsteFlaeche, meisteFlaeche);
        meisteSchattenFlaeche = std::max(meisteSchattenFlaeche, schattenFlaeche);
        RecordProperty("lichter_" + datei, std::to_string(meisteLichter));
        RecordProperty("flaeche_" + datei, std::to_string(meisteFlaeche));
        RecordProperty("schattenlichter_" + datei, std::to_string(meisteSchatten));
        RecordProperty("schattenflaeche_" + datei, std::to_string(schattenFlaeche));
        EXPECT_EQ(L::Von(welt).Verweigert(L::Art::Licht), 0u);
        EXPECT_LE(meisteLichter, L::MaxLichter / 2);
        EXPECT_LE(meisteFlaeche, double(L::MaxLichtFlaeche) / 2.0);
        EXPECT_LE(schattenFlaeche + 2.0 * 14.0 * 14.0 / (22.5 * 14.0625), double(L::MaxSchattenFlaeche));
    }
    EXPECT_GT(ansichten, 20000u);
    // The storm was there in every view of its level, each bolt a long row of lights.
    EXPECT_EQ(sturmAnsichten, 2u * 2u * 2u * 31u * 31u);
    EXPECT_GE(meisteBlitzLichter, 20u);
    // The levels are lit by lamps of their own: several in a view, and some of them cast shadows.
    EXPECT_GE(hellsteAnsicht, 3u);
    EXPECT_GT(meisteSchattenFlaeche, 0.0);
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
