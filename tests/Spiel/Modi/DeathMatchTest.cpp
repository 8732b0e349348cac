// DeathMatchTest.cpp -- deathmatch on generated "dm_" levels: appearances, the kill limit, suicides, deaths without
// a cause, the match time, supply drops on free cells only, the map order, and levels it refuses.
#include "ModiTestHilfe.h"

#include <set>

#include "LogMitschnitt.h"
#include "Modi/DeathMatchModus.h"
#include "Waffen/BasisWaffe.h"
#include "Waffen/WaffeWurffackel.h"

using Spiel::DeathMatchEinstellungen;
using Spiel::DeathMatchModus;

namespace
{
// The levels are written before Starte is called, because the tests read the mode's level list,
// world and appearance list straight after it. SchreibeModusLevel is used directly where a test
// needs its own plan.
class DeathMatchTest : public ModiTest::ModiTest
{
protected:
    // A 20 x 12 level with four spawn points far apart.
    void SchreibeDm(const std::string& datei)
    {
        ::ModiTest::LevelPlan plan;
        // Only names that begin with "spawn" count: the first test expects three points out of
        // these four objects. "kein_spawn" contains the word further in and has to be passed over.
        plan.objekte = {{"spawn1", TVektor(2, 2, 0)},
                        {"spawn2", TVektor(17, 2, 0)},
                        {"spawnA", TVektor(2, 9, 0)},
                        {"kein_spawn", TVektor(10, 6, 0)}};
        SchreibeModusLevel(datei, plan);
    }
    DeathMatchEinstellungen Einstellungen() const
    {
        // A base without chance: the map is fixed to index 0 and supply drops are switched off by
        // 0. The number of players is left at its default, which the tests take to be two. Each
        // test changes its own copy.
        DeathMatchEinstellungen e;
        e.zufallsKarte = false;
        e.kartenIndex = 0;
        e.nachschub = 0.0f;
        e.killLimit = 3;
        return e;
    }
    // Frames until every waiting player has appeared.
    void BisAlleDa(DeathMatchModus& d)
    {
        // The limit of 1000 frames keeps a player who does not appear from hanging the test. The
        // loop then ends without a failure, so callers have to check the player they need.
        for (int i = 0; i < 1000 && !d.auftritte.liste.empty(); ++i)
            Frame();
    }
};
}

TEST_F(DeathMatchTest, AuftrittMitAusruestung)
{
    SchreibeDm("dm_eins.lvl");
    DeathMatchEinstellungen e = Einstellungen();
    e.spielerLicht = true;
    e.startWaffen = 1.0f;
    e.schutzZeit = TZeit::AusSekunden(2.0f);
    DeathMatchModus& d = Starte<DeathMatchModus>(e);
    ASSERT_NE(d.GetWelt(), nullptr);
    EXPECT_EQ(d.spawnPunkte.size(), 3u);
    ASSERT_EQ(d.auftritte.liste.size(), 2u);
    // Read before any further frame, since the two due times below are compared with it tick for
    // tick.
    const TZeit jetzt = d.GetWelt()->zeit.jetzt;
    EXPECT_EQ(d.auftritte.liste[0].erscheint.ticks, (jetzt + TZeit::AusSekunden(5.5f)).ticks);
    // The spin starts 2.5 s before the appearance: 3.0 s against 5.5 s after the start.
    EXPECT_EQ(d.auftritte.liste[0].kreisel.ticks, (jetzt + TZeit::AusSekunden(3.0f)).ticks);
    // 5.4 s is a tenth short of the due time, so player 0 must still be missing.
    BisWeltzeit(*d.GetWelt(), jetzt.Sekunden() + 5.4f);
    EXPECT_EQ(Spiel::ModusSpieler(d.GetWelt(), 0), nullptr);
    BisAlleDa(d);
    for (int p = 0; p < 2; ++p)
    {
        SCOPED_TRACE(p);
        Logik::SpielerObjekt* s = Spiel::ModusSpieler(d.GetWelt(), p);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetTeam(), unsigned(p));
        EXPECT_TRUE(s->MitSpielerFarbe);
        // Flares 5 + 10, the six weapons by their factors, the light of his colour.
        EXPECT_EQ(s->GetWurffackel()->Muni, 15u);
        // Indexed by weapon number. Weapon 0 must be present although its count is 0, so presence
        // and ammunition are checked separately.
        const uint32_t muni[7] = {0, 40, 200, 30, 50, 400, 400};
        for (unsigned w = 0; w < 7; ++w)
        {
            EXPECT_TRUE(s->GetWaffe(w)->Vorhanden) << w;
            EXPECT_EQ(s->GetWaffe(w)->Muni, muni[w]) << w;
        }
        ASSERT_EQ(s->GetKinder().size(), 1u);
        EXPECT_NE(dynamic_cast<Logik::LichtObjekt*>(s->GetKinder()[0]), nullptr);
        // Two seconds of protection.
        EXPECT_GT(s->geschuetztBis.ticks, d.GetWelt()->zeit.jetzt.ticks);
    }
}

TEST_F(DeathMatchTest, KillLimitSelbstmordUndTodOhneUrsache)
{
    SchreibeDm("dm_eins.lvl");
    DeathMatchModus& d = Starte<DeathMatchModus>(Einstellungen());
    BisAlleDa(d);
    // Looks the player up at each call, so that no pointer is kept across a death and the
    // appearance after it.
    auto spieler = [&](int p) { return Spiel::ModusSpieler(d.GetWelt(), p); };

    // A suicide: a death, no kill; a death without a cause: a death too. Both come back after 5.5 s.
    Toete(spieler(1), spieler(1));
    EXPECT_EQ(d.tode[1], 1u);
    EXPECT_EQ(d.kills[1], 0u);
    ASSERT_EQ(d.auftritte.liste.size(), 1u);
    EXPECT_EQ(d.auftritte.liste[0].erscheint.ticks, (d.GetWelt()->zeit.jetzt + TZeit::AusSekunden(5.5f)).ticks);
    BisAlleDa(d);
    Toete(spieler(1), nullptr);
    EXPECT_EQ(d.tode[1], 2u);
    // Comparing the whole array also shows that the death without a cause was not credited to some
    // other player.
    EXPECT_EQ(d.kills, (std::array<uint32_t, 4>{0, 0, 0, 0}));
    BisAlleDa(d);

    // Player 1 kills player 2 three times: the third ends the match at once, and the victim stays away.
    for (int kill = 1; kill <= 3; ++kill)
    {
        SCOPED_TRACE(kill);
        ASSERT_NE(spieler(1), nullptr);
        // The victim comes first, then the cause: this raises kills[0] and tode[1].
        Toete(spieler(1), spieler(0));
        EXPECT_EQ(d.kills[0], uint32_t(kill));
        // The next kill needs the victim back in the world. After the third the test runs no
        // frames of its own, so the checks below see what the death itself left behind.
        if (kill < 3)
            BisAlleDa(d);
    }
    EXPECT_TRUE(d.spielEnde);
    EXPECT_TRUE(d.auftritte.liste.empty());
    EXPECT_EQ(besitzer->seiten, std::vector<std::string>{"DeathMatchErgebnis"});
    // One suicide, one death without a cause and three kills make five.
    EXPECT_EQ(d.tode[1], 5u);
}

TEST_F(DeathMatchTest, SpielzeitEndetImErstenFrameDanach)
{
    SchreibeDm("dm_eins.lvl");
    DeathMatchEinstellungen e = Einstellungen();
    e.spielZeit = TZeit::AusSekunden(60.0f);
    DeathMatchModus& d = Starte<DeathMatchModus>(e);
    // The page list is checked before each frame. The last pass therefore starts at 60 s or less
    // and its frame goes beyond it, and that same frame has to open the result page.
    for (int i = 0; i < 10000 && d.GetWelt()->zeit.jetzt.Sekunden() <= 60.0f; ++i)
    {
        EXPECT_TRUE(besitzer->seiten.empty());
        Frame();
    }
    EXPECT_TRUE(d.spielEnde);
    EXPECT_EQ(besitzer->seiten, std::vector<std::string>{"DeathMatchErgebnis"});

    // The same map again, as the result page does it before it goes: the first Escape pauses the new match.
    ASSERT_TRUE(d.StarteLevel(d.levelIndex));
    besitzer->SchliesseSeite();
    Frame(0.02, Druecke(Logik::SPIELER_ABBRUCH));
    EXPECT_TRUE(d.pausiert);
    EXPECT_EQ(besitzer->seiten.back(), "DeathMatchPause");
}

TEST_F(DeathMatchTest, NachschubNurAufFreieZellen)
{
    ::ModiTest::LevelPlan plan;
    // The distance check below measures from this point, the only spawn in the level, so both
    // places must change together.
    plan.objekte = {{"spawn", TVektor(3.5f, 3.5f, 0)}};
    // A wall row, a hole row and a wall column.
    for (uint32_t x = 0; x < 20; ++x)
    {
        plan.waende.push_back({x, 6});
        plan.loecher.push_back({x, 9});
    }
    for (uint32_t y = 0; y < 12; ++y)
        plan.waende.push_back({15, y});
    SchreibeModusLevel("dm_nachschub.lvl", plan);
    DeathMatchEinstellungen e = Einstellungen();
    e.spielerAnzahl = 1;
    DeathMatchModus& d = Starte<DeathMatchModus>(e);
    BisAlleDa(d);
    Logik::Karte& karte = d.GetWelt()->karte;
    // A copy, because karte refers to the live map that the drops change.
    const Logik::Karte vorher = karte;
    // Called directly, so the drops depend neither on the setting of 0 nor on time passing.
    for (int i = 0; i < 400; ++i)
        d.WirfNachschub();
    std::set<uint32_t> erlaubt;
    for (const auto& t : DeathMatchModus::NachschubTiles)
        erlaubt.insert({t[0], t[1]});
    int gelegt = 0;
    for (uint32_t y = 0; y < karte.hoehe; ++y)
        for (uint32_t x = 0; x < karte.breite; ++x)
        {
            const uint32_t neu = karte.GetZelle(x, y).tile[4];
            // The comparison is with the map before all 400 calls, so several drops on one cell
            // count once.
            if (neu == vorher.GetZelle(x, y).tile[4])
                continue;
            ++gelegt;
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            EXPECT_TRUE(erlaubt.count(neu));
            EXPECT_EQ(vorher.GetZelle(x, y).tile[4], 0u);
            EXPECT_NE(vorher.GetZelle(x, y).tile[0], 0u);
            const float dx = float(x) + 0.5f - 3.5f, dy = float(y) + 0.5f - 3.5f;
            // At least 4 tiles from the spawn to the middle of the cell, compared as squares. Cell
            // (7,3) gives 4 and 0, so 16 is just enough; cell (6,5) gives 3 and 2, so 13 is too
            // near.
            EXPECT_GE(dx * dx + dy * dy, 16.0f);
        }
    // Without this the loop would also pass if nothing had been dropped at all.
    EXPECT_GT(gelegt, 20);
    // One step outside the 20 x 12 map on the left, right and lower side must count as not free.
    EXPECT_FALSE(d.IstFrei(-1, 0));
    EXPECT_FALSE(d.IstFrei(20, 0));
    EXPECT_FALSE(d.IstFrei(0, 12));
}

TEST_F(DeathMatchTest, OhneNachschubNieEinAbwurf)
{
    SchreibeDm("dm_eins.lvl");
    DeathMatchModus& d = Starte<DeathMatchModus>(Einstellungen());
    const Logik::Karte vorher = d.GetWelt()->karte;
    BisWeltzeit(*d.GetWelt(), 40.0f);
    for (uint32_t y = 0; y < vorher.hoehe; ++y)
        for (uint32_t x = 0; x < vorher.breite; ++x)
            EXPECT_EQ(d.GetWelt()->karte.GetZelle(x, y).tile[4], vorher.GetZelle(x, y).tile[4]);
}

TEST_F(DeathMatchTest, NaechsteKarteReihumUndVerweigerteLevel)
{
    SchreibeDm("dm_a.lvl");
    SchreibeDm("dm_b.lvl");
    {
        ::ModiTest::LevelPlan ohneSpawn;
        // The plan holds no objects, so this level has no spawn point and must be refused.
        SchreibeModusLevel("dm_c.lvl", ohneSpawn);
    }
    DeathMatchModus& d = Starte<DeathMatchModus>(Einstellungen());
    ASSERT_EQ(d.level.size(), 3u);
    LogMitschnitt log;
    uint32_t weiter = d.levelIndex;
    int verweigert = 0;
    for (int i = 0; i < 6; ++i)
    {
        // Six steps through three levels visit each one twice, so dm_c.lvl is refused twice.
        weiter = (weiter + 1) % 3;
        const bool gespielt = d.StarteLevel(weiter);
        // The index moves on to a refused level too, and the world of the level played before must
        // be gone.
        EXPECT_EQ(d.levelIndex, weiter);
        EXPECT_EQ(gespielt, d.level[weiter] != "dm_c.lvl");
        EXPECT_EQ(d.GetWelt() != nullptr, gespielt);
        verweigert += !gespielt;
        // A mode without a world steps and draws nothing.
        Frame();
        d.Zeichne();
    }
    EXPECT_EQ(verweigert, 2);
    EXPECT_TRUE(log.Enthaelt("keine Objekte \"spawn\""));
}

TEST_F(DeathMatchTest, OhneDmLevelVerweigert)
{
    // Set up before Starte, because the message is logged while the mode starts.
    LogMitschnitt log;
    DeathMatchModus& d = Starte<DeathMatchModus>(Einstellungen());
    EXPECT_EQ(d.GetWelt(), nullptr);
    EXPECT_TRUE(log.Enthaelt("keine Level \"dm_\""));
    Frames(3);
    d.Zeichne();
    // Pausing without a world must not open the pause page.
    d.SetPausiert(true);
    EXPECT_TRUE(besitzer->seiten.empty());
}
