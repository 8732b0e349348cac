// ZerstoerungTest.cpp -- tile damage, explosion events (grid, cone, team, shielding, budget), their application,
// chains, the path-grid hook and the 'ZRST' record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "Kern/Quarn_Ausnahme.h"
#include "LogMitschnitt.h"
#include "MonsterTestHilfe.h"
#include "Mutationen.h"
#include "Objekte/SpielerObjekt.h"
#include "Profil/Errungenschaft.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Speicher/TSpeicher.h"
#include "TileTestUmgebung.h"
#include "WeltTestHilfe.h"

using namespace Logik;
using namespace WeltTest;

namespace
{
// Passed as the blast's team where no creature is to be spared for its side.
constexpr unsigned KeinTeam = 0xFFFFFFFFu;
// Creatures that neither shield others nor break like walls.
constexpr unsigned Offen = Objekt_KollidiertMitSchuss | Objekt_KollidiertMitWesen;

// 1 ground, 2 breaks by force, 3 breaks by force and by creatures, 4 a plain wall.
const char* kZerstoerTiles = R"(<tiles>
  <tile id="0"><grafik bild="t.png" x="0" y="0"/></tile>
  <tile id="1"><grafik bild="t.png" x="1" y="0"/></tile>
  <tile id="2"><grafik bild="t.png" x="1" y="0"/><zerstoerbar/></tile>
  <tile id="3"><grafik bild="t.png" x="1" y="0"/><zerstoerbar durchMonster="1"/></tile>
  <tile id="4"><grafik bild="t.png" x="1" y="0"/><blockiertLauf/></tile>
</tiles>)";

using Zellen = std::set<std::pair<uint32_t, uint32_t>>;

// Fixture with a map of 12 by 12 and two listeners: one records each tile change, the other each
// achievement. Most tests create a blast, look at the pending events, then move the clock with
// Weiter and look at what the events did.
class ZerstoerungTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tiles.Lade(kZerstoerTiles);
        welt.karte.SetGroesse(12, 12);
        welt.zerstoerung.folgen.tileGeaendert = [this](uint32_t x, uint32_t y) { geaendert.push_back({x, y}); };
        // The world awards through the game's achievement entry; its listener is where the test hears them.
        gErrungenschaftsZiel = [this](const std::string& e) { errungenschaften.push_back(e); };
    }
    // The listener is global and captures this fixture, so it has to go before the fixture does.
    void TearDown() override { gErrungenschaftsZiel = nullptr; }
    // Every tile cell with a pending event.
    Zellen EreignisZellen() const
    {
        Zellen z;
        // A zielId of -1 marks an event for a tile; otherwise it is the id of the creature to be
        // hit. The set swallows duplicates, so tests that care about them compare Anzahl() as
        // well.
        for (const ZerstoerEreignis& e : welt.zerstoerung.ereignisse)
            if (e.zielId == -1)
                z.insert({uint32_t(e.position.x), uint32_t(e.position.y)});
        return z;
    }
    size_t Anzahl() const
    {
        size_t n = 0;
        for ([[maybe_unused]] const ZerstoerEreignis& e : welt.zerstoerung.ereignisse)
            ++n;
        return n;
    }
    // Finds the first event aimed at the given creature, or null. The pointer leads into the table
    // itself and holds only until the event is applied or the table is cleared.
    const ZerstoerEreignis* EreignisFuer(int id) const
    {
        for (const ZerstoerEreignis& e : welt.zerstoerung.ereignisse)
            if (e.zielId == id)
                return &e;
        return nullptr;
    }
    // Advances the world clock and applies what is due.
    void Weiter(float sekunden)
    {
        // The clock has to move first: Bewege applies what is due by the world's time, and in the
        // other order each event would come one step late.
        welt.zeit.Weiter(TZeit::AusSekunden(sekunden));
        welt.zerstoerung.Bewege();
    }

    // Declared before the world, so the tile definitions exist when it is made and are still there
    // when it is destroyed.
    TileTestUmgebung tiles;
    Welt welt;
    std::vector<std::pair<uint32_t, uint32_t>> geaendert;
    std::vector<std::string> errungenschaften;
};

// Kind 0 breaks tiles 2 and 3, kind 1 only tile 3. The result is true as soon as one layer has
// lost its tile.
TEST_F(ZerstoerungTest, TileSchadenNachArt)
{
    Zelle& z = welt.karte.GetZelle(3, 4);
    struct Fall
    {
        unsigned art;
        uint32_t vorher[4]; // layers 4-7
        uint32_t nachher[4];
        bool ergebnis;
    };
    // In the first two cases the same stack {2, 3, 4, 1} loses both breakable tiles to kind 0, but
    // only the 3 to kind 1.
    const Fall faelle[] = {
        {0, {2, 3, 4, 1}, {0, 0, 4, 1}, true},
        {1, {2, 3, 4, 1}, {2, 0, 4, 1}, true},
        {1, {2, 0, 4, 0}, {2, 0, 4, 0}, false},
        {0, {4, 1, 0, 0}, {4, 1, 0, 0}, false},
        // Indices without a definition read as the empty tile and stay as they are.
        {0, {99999, 0xFFFFFFFFu, 2, 0}, {99999, 0xFFFFFFFFu, 0, 0}, true},
    };
    for (const Fall& f : faelle)
    {
        // Each case starts from a fresh stack. Layer 0 gets ground below the layers under test and
        // has to come through untouched.
        std::copy(f.vorher, f.vorher + 4, z.tile + 4);
        z.tile[0] = 1;
        geaendert.clear();
        EXPECT_EQ(welt.zerstoerung.BeschaedigeTile(0.3f, nullptr, TVektor(3.9f, 4.01f, 0), 10, 10, f.art), f.ergebnis);
        EXPECT_TRUE(std::equal(f.nachher, f.nachher + 4, z.tile + 4)) << f.art << " " << f.vorher[0];
        EXPECT_EQ(z.tile[0], 1u);
        // The number of tiles broken is the count of 2s and 3s before minus the count after, 2 - 0
        // = 2 in the first case. The listener is expected once per broken layer, so the same cell
        // (3, 4) is then reported twice.
        const size_t weg = size_t(std::count(f.vorher, f.vorher + 4, 2u) + std::count(f.vorher, f.vorher + 4, 3u)) -
                           size_t(std::count(f.nachher, f.nachher + 4, 2u) + std::count(f.nachher, f.nachher + 4, 3u));
        EXPECT_EQ(geaendert, (std::vector<std::pair<uint32_t, uint32_t>>(weg, {3u, 4u})));
    }
    // Outside the map nothing happens.
    welt.karte.GetZelle(0, 0).tile[4] = 2;
    // -0.01 would be cut to 0 by a plain integer cast and hit cell (0, 0), which is why a
    // breakable tile stands there. 12 is one past the last cell, and NaN and -1e30 have no integer
    // value at all.
    for (const TVektor& p :
         {TVektor(-0.01f, 0, 0), TVektor(12, 0, 0), TVektor(0, 12, 0), TVektor(NAN, 0, 0), TVektor(0, -1e30f, 0)})
        EXPECT_FALSE(welt.zerstoerung.BeschaedigeTile(0, nullptr, p, 10, 10, 0));
    EXPECT_EQ(welt.karte.GetZelle(0, 0).tile[4], 2u);
}

// Kind 1 also presses on creatures. The point (5.2, 5) is 0.2 from the two at (5, 5) and 0.8 from
// the one at (6, 5), whose size is 0.5. Of the two in reach, only the one with the flag for
// breaking by creatures is hurt.
TEST_F(ZerstoerungTest, DruckVonKreaturenTrifftNurBrechbareInDerForm)
{
    auto* brechbar = new TestMonster(&welt, TVektor(5, 5, 0), 0.5f, Objekt_ZerstoerbarDurchMonster);
    auto* fest = new TestMonster(&welt, TVektor(5, 5, 0), 0.5f, Objekt_KollidiertMitWesen);
    auto* daneben = new TestMonster(&welt, TVektor(6, 5, 0), 0.5f, Objekt_ZerstoerbarDurchMonster);
    auto* taeter = new TestMonster(&welt, TVektor(4, 5, 0));
    // False although a creature was hurt: the result speaks of tiles only, and the cell is empty.
    EXPECT_FALSE(welt.zerstoerung.BeschaedigeTile(0, taeter, TVektor(5.2f, 5, 0), 7, 1, 1));
    ASSERT_EQ(brechbar->schaeden.size(), 1u);
    EXPECT_EQ(brechbar->schaeden[0].taeter, taeter);
    // The fourth argument is the damage to creatures, 7 here. It arrives as kind 0, not as the
    // kind 1 of the call.
    EXPECT_EQ(brechbar->schaeden[0].menge, 7.0f);
    EXPECT_EQ(brechbar->schaeden[0].art, 0u);
    EXPECT_TRUE(fest->schaeden.empty());
    EXPECT_TRUE(daneben->schaeden.empty());
    // Force (kind 0) leaves creatures alone.
    welt.zerstoerung.BeschaedigeTile(0, taeter, TVektor(5.2f, 5, 0), 7, 1, 0);
    EXPECT_EQ(brechbar->schaeden.size(), 1u);
}

TEST_F(ZerstoerungTest, ExplosionsRasterEinEreignisJeZelleUndVerzoegerung)
{
    const TZeit start = welt.zeit.jetzt;
    welt.zerstoerung.ErstelleExplosion(TVektor(5, 5, 0), 1.0f, 20, 1, KeinTeam, nullptr);
    // The centre lies on a corner shared by four cells. Cell (6, 5) begins exactly at distance 1
    // and is reached, while (3, 5) ends just short of x = 4 and is not; hence the lopsided set.
    EXPECT_EQ(EreignisZellen(), (Zellen{{5, 4}, {4, 4}, {4, 5}, {5, 5}, {6, 5}, {5, 6}}));
    EXPECT_EQ(Anzahl(), 6u);
    for (const ZerstoerEreignis& e : welt.zerstoerung.ereignisse)
    {
        // Tile events sit in the middle of their cell, wherever in it the blast was measured.
        EXPECT_EQ(e.position.x, std::floor(e.position.x) + 0.5f);
        EXPECT_EQ(e.position.z, 0.0f);
        EXPECT_EQ(e.taeterId, -1);
        if (e.position.x == 5.5f && e.position.y == 5.5f)
        {
            // The grid point on the centre: distance 0.01, due 0.001 s later, full damage.
            EXPECT_EQ(e.faellig, start + TZeit::AusSekunden(0.001f));
            // Damage falls off to half at the rim: 1 - 0.5 * distance / radius, here 1 - 0.5 *
            // 0.01 / 1 = 0.995, so 19.9 of 20. The delay is the distance at 10 tiles per second.
            EXPECT_NEAR(e.schaden, 20.0f * (1.0f - 0.005f), 1e-4f);
        }
    }
    // A second blast on the same spot in the same frame finds every cell taken.
    welt.zerstoerung.ErstelleExplosion(TVektor(5, 5, 0), 1.0f, 20, 1, KeinTeam, nullptr);
    EXPECT_EQ(Anzahl(), 6u);

    // Applied as they come due: the breakable walls go and the path grid hears of each cell.
    for (uint32_t i = 0; i < 12 * 12; ++i)
        welt.karte.zellen[i].tile[6] = 2;
    // Only the event due after 0.001 s has come up by now; the other cells are still waiting.
    Weiter(0.002f);
    EXPECT_EQ(welt.karte.GetZelle(5, 5).tile[6], 0u);
    EXPECT_EQ(geaendert, (std::vector<std::pair<uint32_t, uint32_t>>{{5, 5}}));
    // The farthest points, at distance 1, are due after 0.1 s, so this step empties the table.
    Weiter(0.2f);
    EXPECT_EQ(Anzahl(), 0u);
    // Compared as a set, since the order in which the cells fall is of no concern here.
    EXPECT_EQ(Zellen(geaendert.begin(), geaendert.end()), (Zellen{{5, 4}, {4, 4}, {4, 5}, {5, 5}, {6, 5}, {5, 6}}));
    EXPECT_EQ(welt.karte.GetZelle(7, 5).tile[6], 2u);
}

TEST_F(ZerstoerungTest, RiesigerRadiusUndRandDerKarte)
{
    // The grid is walked over the map only: a radius far beyond it ends at once with every cell once.
    welt.zerstoerung.ErstelleExplosion(TVektor(0, 0, 0), 1e7f, 20, 1, KeinTeam, nullptr);
    // 12 * 12 cells. Walking the whole square of a radius of 1e7 would take more than 1e14 points.
    EXPECT_EQ(Anzahl(), 144u);
    welt.zerstoerung.ereignisse.Leere();
    // Zero, negative, NaN and infinite radii make no event at all, neither for the centre cell nor
    // by a loop without end.
    for (float r : {0.0f, -3.0f, NAN, INFINITY})
        welt.zerstoerung.ErstelleExplosion(TVektor(3, 3, 0), r, 20, 1, KeinTeam, nullptr);
    EXPECT_EQ(Anzahl(), 0u);
    // The centre lies left of the map, yet the blast reaches in; cells outside get no event.
    welt.zerstoerung.ErstelleExplosion(TVektor(-0.4f, 11.9f, 0), 1.0f, 20, 1, KeinTeam, nullptr);
    EXPECT_EQ(EreignisZellen(), (Zellen{{0, 11}}));
}

// Radius 4 and distance 2 give 1 - 0.5 * 2 / 4 = 0.75. Damage 40 becomes 30, force 3 becomes 2.25,
// and the hit is due after 2 / 10 = 0.2 s.
TEST_F(ZerstoerungTest, MonsterEreignisseNachAbstandKegelUndTeam)
{
    auto* zwei = new TestMonster(&welt, TVektor(7, 5, 0), 0.5f, Offen);
    const TZeit start = welt.zeit.jetzt;
    welt.zerstoerung.ErstelleExplosion(TVektor(5, 5, 0), 4.0f, 40, 3, KeinTeam, nullptr);
    const ZerstoerEreignis* e = EreignisFuer(zwei->GetId());
    ASSERT_NE(e, nullptr);
    EXPECT_NEAR(e->schaden, 30.0f, 1e-4f); // af = 0.75
    EXPECT_NEAR(e->wucht, 2.25f, 1e-4f);
    EXPECT_EQ(e->faellig, start + TZeit::AusSekunden(0.2f));
    // A creature's event keeps the creature's own position; only tile events move to the middle of
    // a cell.
    EXPECT_EQ(e->position, TVektor(7, 5, 0));
    EXPECT_EQ(welt.zerstoerung.schadensVorrat, 30.0f);
    // The all-round cone reaches right behind its direction as fully as ahead (a hundredth of a radian fade
    // at pi would spare it).
    auto* hinten = new TestMonster(&welt, TVektor(3, 5, 0), 0.5f, Offen);
    // No cone is passed, so the default one applies. The creature at (3, 5) is exactly at angle pi
    // from the centre, the place where a fade at the edge would take its damage away.
    welt.zerstoerung.ErstelleExplosion(TVektor(5, 5, 0), 4.0f, 40, 3, KeinTeam, nullptr);
    ASSERT_NE(EreignisFuer(hinten->GetId()), nullptr);
    EXPECT_NEAR(EreignisFuer(hinten->GetId())->schaden, 30.0f, 1e-4f);
    delete hinten;

    struct Fall
    {
        float winkel;
        unsigned team; // of the creature; team 4 is spared
        float kf;      // -1: no event
    };
    // The cone is full up to 0.5 and fades to nothing at 1.0: at 0.75 the factor is (1.0 - 0.75) /
    // 0.5 = 0.5, to either side. At 0.4 it is 1, at 1.1 there is no event.
    const Fall faelle[] = {
        {0.75f, 1, 0.5f}, {-0.75f, 1, 0.5f}, {0.4f, 1, 1.0f}, {1.1f, 1, -1}, {0.0f, 4, -1}, {0.0f, 5, 1.0f},
    };
    for (const Fall& f : faelle)
    {
        // Ids are used again after a deletion, so an event left from the case before could be
        // taken for one of the new creature.
        welt.zerstoerung.ereignisse.Leere();
        auto* m = new TestMonster(&welt, TVektor(5 + std::cos(f.winkel), 5 + std::sin(f.winkel), 0), 0.1f, Offen);
        m->team = f.team;
        welt.zerstoerung.ErstelleExplosion(TVektor(5, 5, 0), 2.0f, 10, 1, 4, nullptr,
                                           ExplosionsKegel{0.0f, 0.5f, 1.0f});
        const ZerstoerEreignis* me = EreignisFuer(m->GetId());
        SCOPED_TRACE(f.winkel);
        if (f.kf < 0)
            EXPECT_EQ(me, nullptr);
        else
        {
            ASSERT_NE(me, nullptr);
            // Distance 1 of radius 2 gives 0.75 on top of the cone: 10 * 0.5 * 0.75 = 3.75 in the
            // first case.
            EXPECT_NEAR(me->schaden, 10.0f * f.kf * 0.75f, 1e-4f);
        }
        delete m;
    }
}

// The shield at (6, 5) stands on the line from the centre to (7, 5), while the line to (5, 7) is
// clear.
TEST_F(ZerstoerungTest, DeckungDurchKreaturenUndWaende)
{
    auto* schild = new TestMonster(&welt, TVektor(6, 5, 0), 0.3f, Objekt_BlockiertExplosionen);
    auto* dahinter = new TestMonster(&welt, TVektor(7, 5, 0), 0.3f, Offen);
    auto* frei = new TestMonster(&welt, TVektor(5, 7, 0), 0.3f, Offen);
    // A wall along x = 7.75 for the map's part of the segment test.
    welt.tileStrecke = [](Treffer& t, const TVektor& s, const TVektor& d, uint32_t maske) {
        if (maske == blockiertExplosion && d.x > 0 && s.x + d.x > 7.75f)
            t.anteil = (7.75f - s.x) / d.x;
    };
    welt.zerstoerung.ErstelleExplosion(TVektor(5, 5, 0), 4.0f, 40, 1, KeinTeam, nullptr);
    EXPECT_NE(EreignisFuer(schild->GetId()), nullptr); // its own shape does not hide it
    EXPECT_EQ(EreignisFuer(dahinter->GetId()), nullptr);
    EXPECT_NE(EreignisFuer(frei->GetId()), nullptr);
    const Zellen z = EreignisZellen();
    // The two cells mirror each other across the diagonal through the centre and so are equally
    // far away. Only the wall in front of x = 8 can account for the difference.
    EXPECT_TRUE(z.count({7, 8}));
    EXPECT_FALSE(z.count({8, 7}));
}

TEST_F(ZerstoerungTest, SchadensVorratBegrenztDieSumme)
{
    std::vector<TestMonster*> m;
    for (int i = 0; i < 3; ++i)
        m.push_back(new TestMonster(&welt, TVektor(5, 5, 0), 0.3f, Offen));
    welt.zerstoerung.ErstelleExplosion(TVektor(5, 5, 0), 2.0f, 50, 1, KeinTeam, nullptr);
    // The budget stops at 100, twice the blast's damage, although the three hits ask for more. A
    // lone victim, as in the distance test, brings in only its own 30.
    EXPECT_NEAR(welt.zerstoerung.schadensVorrat, 100.0f, 1e-4f);
    Weiter(0.01f);
    const float je = 50.0f * (1.0f - 0.01f * 0.5f / 2.0f);
    ASSERT_EQ(m[2]->schaeden.size(), 1u);
    EXPECT_NEAR(m[0]->schaeden[0].menge, je, 1e-4f);
    EXPECT_NEAR(m[1]->schaeden[0].menge, je, 1e-4f);
    // The first two take their full 49.875 and leave 0.25 for the third. The hits are paid in the
    // order in which the creatures were made.
    EXPECT_NEAR(m[2]->schaeden[0].menge, 100.0f - 2 * je, 1e-4f);
    // Blast damage reaches creatures as kind 2.
    EXPECT_EQ(m[0]->schaeden[0].art, 2u);
    EXPECT_NEAR(welt.zerstoerung.schadensVorrat, 0.0f, 1e-4f);

    // Hits that do not hurt spend nothing.
    welt.zerstoerung.schadensVorrat = 0.0f;
    // Health is restored and each creature now answers a hit as unhurt. The third then gets its
    // full 49.875 too, and the 100 stay unspent.
    for (TestMonster* t : m)
    {
        t->Gesundheit = 100.0f;
        t->reaktion = SchadenReaktion_UnbeschadetGrenze;
    }
    welt.zerstoerung.ErstelleExplosion(TVektor(5, 5, 0), 2.0f, 50, 1, KeinTeam, nullptr);
    Weiter(0.01f);
    EXPECT_NEAR(welt.zerstoerung.schadensVorrat, 100.0f, 1e-4f);
    EXPECT_NEAR(m[2]->schaeden[1].menge, je, 1e-4f);
}

// The attacker stands at (9, 9), well outside the radius of 2, so its own blast does not touch it.
// It scores for player 1.
TEST_F(ZerstoerungTest, TaeterUeberlebtNurUnterSeinerId)
{
    auto* spieler = new TestMonster(&welt, TVektor(1, 1, 0), 0.3f, Offen);
    spieler->team = 0;
    welt.spieler[1] = spieler;
    auto* taeter = new TestMonster(&welt, TVektor(9, 9, 0), 0.3f, Offen);
    taeter->team = 0;
    taeter->SetPunkteZielSpieler(1);
    auto* opfer = new TestMonster(&welt, TVektor(5, 6, 0), 0.3f, Offen);
    auto* freund = new TestMonster(&welt, TVektor(6, 5, 0), 0.3f, Offen);
    freund->team = 0;

    // The blast carries the attacker's team, 0, which spares the creature at (6, 5) of the same
    // team.
    welt.zerstoerung.ErstelleExplosion(TVektor(5, 5, 0), 2.0f, 10, 1, taeter->team, taeter);
    EXPECT_EQ(EreignisFuer(freund->GetId()), nullptr);
    Weiter(0.5f);
    ASSERT_EQ(opfer->schaeden.size(), 1u);
    EXPECT_EQ(opfer->schaeden[0].taeter, taeter);

    // The attacker is deleted and its id reused before the blast arrives: the score goes to its player.
    const int id = taeter->GetId();
    welt.zerstoerung.ErstelleExplosion(TVektor(5, 5, 0), 2.0f, 10, 1, 0, taeter);
    delete taeter;
    auto* neu = new TestMonster(&welt, TVektor(9, 9, 0));
    // The test depends on this reuse: a lookup by id alone would find the new creature and credit
    // it with the hit.
    ASSERT_EQ(neu->GetId(), id);
    Weiter(0.5f);
    ASSERT_EQ(opfer->schaeden.size(), 2u);
    EXPECT_EQ(opfer->schaeden[1].taeter, spieler);
    welt.spieler = {};
}

// The attacker and its player both gone when the blast arrives (a deathmatch player who died after his shot and
// waits to come back): the death still counts for him, through the death signal's cause and his score.
TEST_F(ZerstoerungTest, EinTaeterOhneObjektZaehltFuerSeinenSpieler)
{
    // Pairs of the dead creature's id and the player its cause scores for; -99 would mean a death
    // without any cause.
    std::vector<std::pair<int, int>> tode;
    auto verbindung = welt.signale.MonsterGestorben.connect([&](MonsterObjekt* tot, BasisObjekt* ursache) {
        tode.push_back({tot->GetId(), ursache ? ursache->GetPunkteZielSpieler() : -99});
    });
    auto* taeter = new SpielerObjekt(&welt, 2);
    taeter->SetPosition(TVektor(9, 9, 0));
    auto* opfer = new SpielerObjekt(&welt, 0);
    opfer->SetPosition(TVektor(5, 6, 0));
    // At distance 1 of radius 2 the damage is 10 * 0.75 = 7.5, enough to kill at a health of 5.
    opfer->SetGesundheit(5.0f);
    // Two more were in the blast and are gone before it arrives: no stand-in is made for them.
    auto* fort = new TestMonster(&welt, TVektor(6, 5, 0), 0.3f, Offen);
    auto* auchFort = new TestMonster(&welt, TVektor(4, 5, 0), 0.3f, Offen);
    welt.zerstoerung.ErstelleExplosion(TVektor(5, 5, 0), 2.0f, 10, 1, KeinTeam, taeter);
    ASSERT_NE(EreignisFuer(fort->GetId()), nullptr);
    ASSERT_NE(EreignisFuer(auchFort->GetId()), nullptr);
    delete taeter;
    delete fort;
    delete auchFort;
    // With the slot empty there is neither the attacker nor a player object to fall back on; only
    // the number kept in the event still leads to player 2.
    ASSERT_EQ(welt.spieler[2], nullptr);
    // Objects registered meanwhile, counted by the registration numbers of an object made before and one after.
    const uint64_t vorher = welt.GetRegistrierNummer((new BasisObjekt(&welt))->GetId());
    Weiter(0.5f);
    const uint64_t nachher = welt.GetRegistrierNummer((new BasisObjekt(&welt))->GetId());
    EXPECT_EQ(nachher - vorher, 2u) << "one stand-in for the one victim left, and the object made after";
    EXPECT_LE(opfer->GetGesundheit(), 0.0f);
    EXPECT_EQ(tode, (std::vector<std::pair<int, int>>{{opfer->GetId(), 2}}));
    // The handler writes to a local list, while the world lives on until the fixture goes; a later
    // death signal must not reach it.
    verbindung.disconnect();
    welt.spieler = {};
}

TEST_F(ZerstoerungTest, ErrungenschaftBeiFuenfzehnOpfernOhneLuecke)
{
    // Sets up n weak creatures in rows of eight, blows them all up with one blast and runs the
    // clock for 50 * 0.05 = 2.5 s, long enough for the table to run empty.
    auto Runde = [&](int n) {
        for (int i = 0; i < n; ++i)
        {
            auto* m = new TestMonster(&welt, TVektor(2 + float(i % 8), 2 + float(i / 8), 0), 0.2f, Offen);
            m->Gesundheit = 1.0f;
        }
        // Sixteen hits of at most 50 come to 800, so a budget of 1000 lets each one land in full.
        welt.zerstoerung.schadensVorrat = 1000.0f;
        welt.zerstoerung.ErstelleExplosion(TVektor(6, 3, 0), 20.0f, 50, 1, KeinTeam, nullptr);
        for (int i = 0; i < 50; ++i)
            Weiter(0.05f);
    };
    Runde(10);
    EXPECT_EQ(welt.zerstoerung.explosionsOpfer, 0); // the table ran empty
    EXPECT_TRUE(errungenschaften.empty());
    // 16 kills in one run award it once.
    for (uint32_t i = 0; i < welt.GetObjekte().GetKapazitaet(); ++i)
        delete welt.GetObjekt(int(i));
    Runde(16);
    // The list holds one entry although the run went past fifteen.
    EXPECT_EQ(errungenschaften, std::vector<std::string>{"skill07"});
}

// The creatures stand 1 apart and a blast reaches 1.5, so each one hits its neighbours but not the
// next but one. A neighbour takes 200 * (1 - 0.5 / 1.5), about 133.
TEST_F(ZerstoerungTest, KettenexplosionenEnden)
{
    // Every creature blows up as it dies, setting off its neighbours.
    std::vector<TestMonster*> reihe;
    for (int i = 0; i < 10; ++i)
    {
        auto* m = new TestMonster(&welt, TVektor(1.5f + float(i), 6, 0), 0.3f, Offen);
        m->beimSchaden = [this](TestMonster& selbst) {
            // The mark lets each creature explode once. Without it, later hits on the dead one
            // would start new blasts and the chain would feed itself.
            if (selbst.Gesundheit > 0.0f || selbst.markiert)
                return;
            selbst.markiert = true;
            // This runs while Bewege is applying an event, so the table gains new events in the
            // middle of its own walk.
            welt.zerstoerung.MachExplosion(selbst.GetPosition(), 1.5f, 200, 1, KeinTeam, &selbst);
        };
        reihe.push_back(m);
    }
    welt.zerstoerung.schadensVorrat = 1e6f;
    welt.zerstoerung.MachExplosion(TVektor(0.6f, 6, 0), 1.5f, 200, 1, KeinTeam, nullptr);
    int schritte = 0;
    // The limit turns an endless chain into a failed test instead of a hang. The budget is filled
    // up before each step so that it cannot end the chain early.
    while (Anzahl() > 0 && schritte < 1000)
    {
        welt.zerstoerung.schadensVorrat = 1e6f;
        Weiter(0.02f);
        ++schritte;
    }
    EXPECT_LT(schritte, 1000);
    for (TestMonster* m : reihe)
        EXPECT_LE(m->Gesundheit, 0.0f);
    EXPECT_GE(welt.bildGewackel, 0.0f);
}

// Events in slots 0 and 2, slot 1 free, and a budget.
TSpeicher GespeicherteZerstoerung(Welt& welt)
{
    ZerstoerEreignis a;
    a.position = TVektor(1.5f, 2.5f, 0);
    a.zielId = -1;
    a.faellig = TZeit(123456);
    a.winkel = 0.5f;
    a.wucht = 2;
    a.schaden = 3;
    a.taeterId = 4;
    a.taeterSpieler = 2;
    // The second event differs in its target, creature 9, and in having neither an attacker nor an
    // attacker's player, so both forms get into the record.
    ZerstoerEreignis b = a;
    b.zielId = 9;
    b.taeterId = -1;
    b.taeterSpieler = -1;
    welt.zerstoerung.ereignisse.SetzeAn(0, a);
    welt.zerstoerung.ereignisse.SetzeAn(2, b);
    welt.zerstoerung.schadensVorrat = 42.5f;
    TSpeicher s;
    welt.zerstoerung.Speichere(s);
    // Rewound so that the caller can start reading at once.
    s.Zurueckspulen();
    return s;
}

TEST_F(ZerstoerungTest, SegmentRundUndInSeineSlots)
{
    Welt quelle;
    TSpeicher s = GespeicherteZerstoerung(quelle);
    // An event already in slot 1, where the record has a gap, tells loading into the slots from
    // replacing the whole table.
    ZerstoerEreignis da;
    da.zielId = 77;
    welt.zerstoerung.ereignisse.SetzeAn(1, da);
    welt.zerstoerung.Lade(s);
    // Loading has to stop exactly at the end of the record, or what follows it in a save would be
    // read from the wrong place.
    EXPECT_EQ(s.GetPosition(), s.GetGroesse());
    const auto& ev = welt.zerstoerung.ereignisse;
    ASSERT_TRUE(ev.IstBelegt(0) && ev.IstBelegt(1) && ev.IstBelegt(2));
    EXPECT_EQ(ev[1].zielId, 77); // an empty record leaves its slot alone
    EXPECT_EQ(ev[0].position, TVektor(1.5f, 2.5f, 0));
    EXPECT_EQ(ev[0].faellig, TZeit(123456));
    EXPECT_EQ(ev[0].taeterId, 4);
    // No object in this world has the id 4, so the pointer stays null while the id itself is kept.
    EXPECT_EQ(ev[0].taeter, nullptr);
    EXPECT_EQ(ev[0].taeterSpieler, 2);
    EXPECT_EQ(ev[2].zielId, 9);
    EXPECT_EQ(welt.zerstoerung.schadensVorrat, 42.5f);

    TSpeicher wieder;
    // The source is saved again, loaded into an empty world and saved once more; the bytes have to
    // match the first record, gap included.
    quelle.zerstoerung.Speichere(wieder);
    TSpeicher zwei;
    Welt w2;
    wieder.Zurueckspulen();
    w2.zerstoerung.Lade(wieder);
    w2.zerstoerung.Speichere(zwei);
    ASSERT_EQ(zwei.GetGroesse(), s.GetGroesse());
    EXPECT_TRUE(std::equal(zwei.GetDaten(), zwei.GetDaten() + zwei.GetGroesse(), s.GetDaten()));
}

TEST_F(ZerstoerungTest, AeltereVersionenLoesenDenTaeterAuf)
{
    auto* taeter = new TestMonster(&welt, TVektor(0, 0, 0));
    // 256 knows no attacker, 257 adds its id to the event, and 258 adds the budget after the
    // events.
    for (uint32_t version : {256u, 257u, 258u})
    {
        TSpeicher s;
        {
            TSegmentSchreiber w(s, SegmentKennung("ZRST"), version);
            w << uint32_t(1) << uint8_t(1) << 1.0f << 2.0f << 0.0f << int32_t(-1) << TZeit(5) << 0.1f << 0.2f << 0.3f;
            if (version >= 257)
                w << uint32_t(taeter->GetId());
            if (version >= 258)
                w << 7.0f;
            w.Ende();
        }
        s.Zurueckspulen();
        // A separate instance on the same world: it starts empty each round, yet finds the
        // attacker among that world's objects.
        Zerstoerung z(&welt);
        z.Lade(s);
        ASSERT_TRUE(z.ereignisse.IstBelegt(0)) << version;
        EXPECT_EQ(z.ereignisse[0].taeterId, version >= 257 ? taeter->GetId() : -1);
        EXPECT_EQ(z.ereignisse[0].taeter, version >= 257 ? taeter : nullptr);
        // None of these versions carries the attacker's player, so it reads as none.
        EXPECT_EQ(z.ereignisse[0].taeterSpieler, -1);
        EXPECT_EQ(z.schadensVorrat, version >= 258 ? 7.0f : 0.0f);
    }
}

TEST_F(ZerstoerungTest, BeschaedigteSegmenteWerfenGemeldetUndAendernNichts)
{
    Welt quelle;
    const TSpeicher s = GespeicherteZerstoerung(quelle);
    const std::vector<uint8_t> gut(s.GetDaten(), s.GetDaten() + s.GetGroesse());
    LogMitschnitt log;
    size_t geworfen = 0;
    FuehreMutationenAus(gut, {0xFFFFFFFFu, 0x80000000u, 0x00010000u}, [&](const std::vector<uint8_t>& b, size_t n) {
        TSpeicher m;
        m.SchreibeDaten(b.data(), uint32_t(n));
        m.Zurueckspulen();
        Zerstoerung z(&welt);
        // A marker unlike the 42.5 in the record: if it is still 1 after a refusal, nothing was
        // taken over.
        z.schadensVorrat = 1.0f;
        const size_t zeilen = log.zeilen.size();
        try
        {
            z.Lade(m);
            // A changed value may still make a readable record, so success is allowed at full
            // length; a shortened one has to be refused.
            ASSERT_EQ(n, gut.size()) << "a cut record was taken";
        }
        catch (const Quarn_Ausnahme&)
        {
            ++geworfen;
            // Each refusal leaves a line in the log and an event table that has not even grown.
            ASSERT_GT(log.zeilen.size(), zeilen);
            ASSERT_EQ(z.schadensVorrat, 1.0f);
            ASSERT_EQ(z.ereignisse.GetKapazitaet(), 0u);
        }
        // Whatever the bytes claim, reading does not run past the end of the data.
        ASSERT_LE(m.GetPosition(), m.GetGroesse());
    });
    // A record of this many bytes can be cut to just as many shorter lengths, and each such cut
    // counts as a refusal.
    EXPECT_GE(geworfen, gut.size());
}
}
