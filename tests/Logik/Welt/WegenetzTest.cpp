// WegenetzTest.cpp -- the path grid on small drawn maps: regions, neighbours, rebuilds, line tests and searches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektFlags.h"
#include "Speicher/TSpeicher.h"
#include "TestOrdner.h"
#include "TileTestUmgebung.h"
#include "Welt/Welt.h"
#include "WeltTestHilfe.h"

using namespace Logik;

namespace
{
// 1 wall, 2 wall that creatures break, 3 wall in its left half only, 4 floor without any blocking.
const char* kWegTiles = R"(<tiles>
  <tile id="0"><grafik bild="t.png" x="0" y="0"/></tile>
  <tile><grafik bild="t.png" x="1" y="0"/><blockiertLauf/></tile>
  <tile><grafik bild="t.png" x="1" y="0"/><blockiertLauf/><zerstoerbar durchMonster="ja"/></tile>
  <tile><grafik bild="t.png" x="2" y="0"/><blockiertLauf/></tile>
  <tile><grafik bild="t.png" x="1" y="0"/></tile>
</tiles>)";

struct RegionErwartet
{
    uint32_t art, x, y, w, h;
};

class WegenetzTest : public ::testing::Test
{
protected:
    void SetUp() override { tiles.Lade(kWegTiles); }

    // Rows of '.' free, '#' wall, 'b' breakable wall, 'h' half wall, one character per tile, in layer 4.
    Welt& Baue(const std::vector<std::string>& zeilen, bool mitNetz = true)
    {
        welt = std::make_unique<Welt>();
        welt->karte.SetGroesse(uint32_t(zeilen[0].size()), uint32_t(zeilen.size()));
        for (uint32_t y = 0; y < zeilen.size(); ++y)
            for (uint32_t x = 0; x < zeilen[y].size(); ++x)
                SetzeTile(x, y, zeilen[y][x]);
        if (mitNetz)
            welt->wegenetz.Initialisiere(*welt);
        return *welt;
    }
    void SetzeTile(uint32_t x, uint32_t y, char c)
    {
        const std::string zeichen = ".#bh";
        welt->karte.GetZelle(x, y).tile[4] = uint32_t(zeichen.find(c));
    }
    Wegenetz& Netz() { return welt->wegenetz; }

    // The grid's invariants: region cells carry the region's id and state, blocked cells none, and two regions
    // are listed as neighbours exactly when their rectangles share a border segment.
    void PruefeInvarianten()
    {
        const Wegenetz& n = Netz();
        std::vector<int> abgedeckt(size_t(n.GetBreite()) * n.GetHoehe(), 0);
        for (auto it = n.GetRegionen().begin(); it != n.GetRegionen().end(); ++it)
        {
            const Wegenetz::Region& r = *it;
            for (uint32_t y = r.y; y < r.y + r.h; ++y)
                for (uint32_t x = r.x; x < r.x + r.w; ++x)
                {
                    ASSERT_EQ(Wegenetz::RegionVon(n.GetZelle(x, y)), it.GetIndex()) << x << "," << y;
                    ASSERT_EQ(Wegenetz::Zustand(n.GetZelle(x, y)), r.art - 1) << x << "," << y;
                    ++abgedeckt[x + y * n.GetBreite()];
                }
            for (auto jt = n.GetRegionen().begin(); jt != n.GetRegionen().end(); ++jt)
            {
                const Wegenetz::Region& m = *jt;
                const bool senkrecht =
                    (r.x + r.w == m.x || m.x + m.w == r.x) && std::min(r.y + r.h, m.y + m.h) > std::max(r.y, m.y);
                const bool waagrecht =
                    (r.y + r.h == m.y || m.y + m.h == r.y) && std::min(r.x + r.w, m.x + m.w) > std::max(r.x, m.x);
                const auto anzahl = std::count(r.nachbarn.begin(), r.nachbarn.end(), jt.GetIndex());
                ASSERT_EQ(anzahl, (senkrecht || waagrecht) ? 1 : 0) << it.GetIndex() << " - " << jt.GetIndex();
            }
        }
        for (uint32_t y = 0; y < n.GetHoehe(); ++y)
            for (uint32_t x = 0; x < n.GetBreite(); ++x)
            {
                const bool blockiert = Wegenetz::Zustand(n.GetZelle(x, y)) == Wegenetz::Blockiert;
                ASSERT_EQ(abgedeckt[x + y * n.GetBreite()], blockiert ? 0 : 1) << x << "," << y;
            }
    }
    std::vector<uint32_t> Zustaende() const
    {
        std::vector<uint32_t> z;
        for (uint32_t y = 0; y < welt->wegenetz.GetHoehe(); ++y)
            for (uint32_t x = 0; x < welt->wegenetz.GetBreite(); ++x)
                z.push_back(Wegenetz::Zustand(welt->wegenetz.GetZelle(x, y)));
        return z;
    }
    std::vector<RegionErwartet> Regionen() const
    {
        std::vector<RegionErwartet> liste;
        for (const Wegenetz::Region& r : welt->wegenetz.GetRegionen())
            liste.push_back({r.art, r.x, r.y, r.w, r.h});
        return liste;
    }
    void Bewege() { welt->Bewege(WeltTest::Ansicht(0, 0, 100, 100)); }

    TileTestUmgebung tiles;
    std::unique_ptr<Welt> welt;
};

// Each consecutive pair of the path, the start included, is a straight line the mover fits through.
void PruefeWegBegehbar(const Wegenetz& netz, const Weg& weg, const TVektor& start, float radius, bool durch)
{
    ASSERT_TRUE(weg.IstGueltig());
    TVektor vorher = start;
    for (auto it = weg.punkte.rbegin(); it != weg.punkte.rend(); ++it)
    {
        EXPECT_TRUE(netz.IstLinieFrei(radius * 0.99f, vorher, *it, durch))
            << "(" << vorher.x << "," << vorher.y << ") -> (" << it->x << "," << it->y << ")";
        vorher = *it;
    }
}
}

TEST_F(WegenetzTest, QuadrantCodesAusDenInnerenPixelnDerMaske)
{
    const std::vector<uint32_t> codes = Wegenetz::BerechneQuadrantCodes(*tiles.verwaltung);
    ASSERT_GE(codes.size(), 5u);
    EXPECT_EQ(codes[0], 0u);
    EXPECT_EQ(codes[1], 0x55u); // all four quadrants block
    EXPECT_EQ(codes[2], 0xAAu); // all four break
    EXPECT_EQ(codes[3], 0x11u); // the left quadrants only: the mask's one-pixel growth is not looked at
    EXPECT_EQ(codes[4], 0u);    // solid pixels, but nothing blocks walking
}

TEST_F(WegenetzTest, RegionenUndNachbarnKleinerKarten)
{
    struct Fall
    {
        std::vector<std::string> karte;
        std::vector<RegionErwartet> regionen;
        std::vector<std::pair<uint32_t, uint32_t>> nachbarn;
    };
    const std::vector<Fall> faelle = {
        {{"...", "..."}, {{1, 0, 0, 6, 4}}, {}},
        {{".#.", "..."}, {{1, 0, 0, 2, 4}, {1, 4, 0, 2, 4}, {1, 2, 2, 2, 2}}, {{0, 2}, {1, 2}}},
        {{"h."}, {{1, 1, 0, 3, 2}}, {}},
        {{".b."}, {{1, 0, 0, 2, 2}, {2, 2, 0, 2, 2}, {1, 4, 0, 2, 2}}, {{0, 1}, {1, 2}}},
        {{"#"}, {}, {}},
        // Growing right is tried before growing down, so the top row becomes one wide region.
        {{"..", ".#"}, {{1, 0, 0, 4, 2}, {1, 0, 2, 2, 2}}, {{0, 1}}},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.karte[0]);
        Baue(f.karte);
        const std::vector<RegionErwartet> ist = Regionen();
        ASSERT_EQ(ist.size(), f.regionen.size());
        for (size_t i = 0; i < ist.size(); ++i)
        {
            EXPECT_EQ(ist[i].art, f.regionen[i].art) << i;
            EXPECT_EQ(ist[i].x, f.regionen[i].x) << i;
            EXPECT_EQ(ist[i].y, f.regionen[i].y) << i;
            EXPECT_EQ(ist[i].w, f.regionen[i].w) << i;
            EXPECT_EQ(ist[i].h, f.regionen[i].h) << i;
        }
        for (auto [a, b] : f.nachbarn)
        {
            const auto& liste = Netz().GetRegionen()[a].nachbarn;
            EXPECT_NE(std::find(liste.begin(), liste.end(), b), liste.end()) << a << " - " << b;
        }
        PruefeInvarianten();
    }
}

TEST_F(WegenetzTest, GeaendertesRechteckWirdEinmalProBildNeuGebaut)
{
    Baue({"......", "......", "......", "......", "......", "......"});
    const std::vector<uint32_t> vorher = Zustaende();
    SetzeTile(2, 2, '#');
    SetzeTile(3, 4, 'b');
    Netz().MarkiereGeaendert(2, 2);
    Netz().MarkiereGeaendert(3, 4);
    // Nothing is rebuilt before the world's update.
    EXPECT_EQ(Zustaende(), vorher);
    EXPECT_TRUE(Netz().IstGeaendert());
    Bewege();
    EXPECT_FALSE(Netz().IstGeaendert());
    PruefeInvarianten();
    const std::vector<uint32_t> teilweise = Zustaende();
    Netz().Initialisiere(*welt);
    EXPECT_EQ(teilweise, Zustaende());
    EXPECT_EQ(Wegenetz::Zustand(Netz().GetZelle(5, 5)), Wegenetz::Blockiert);
    EXPECT_EQ(Wegenetz::Zustand(Netz().GetZelle(7, 9)), Wegenetz::Zerbrechlich);

    // Taking the wall away again re-links the rebuilt regions with their untouched neighbours.
    SetzeTile(2, 2, '.');
    Netz().MarkiereGeaendert(2, 2);
    Bewege();
    PruefeInvarianten();
    EXPECT_EQ(Wegenetz::Zustand(Netz().GetZelle(4, 4)), Wegenetz::Frei);
}

TEST_F(WegenetzTest, GeaendertesRechteckAusObjektenUndAusserhalb)
{
    Baue({"....", "....", "....", "...."});
    SetzeTile(1, 1, '#');
    SetzeTile(2, 1, '#');
    Netz().MarkiereGeaendert(TVektor(1.2f, 1.2f, 0), TVektor(2.7f, 1.8f, 0));
    Bewege();
    PruefeInvarianten();
    EXPECT_EQ(Wegenetz::Zustand(Netz().GetZelle(2, 2)), Wegenetz::Blockiert);
    EXPECT_EQ(Wegenetz::Zustand(Netz().GetZelle(5, 3)), Wegenetz::Blockiert);

    // Tiles far outside the map and rectangles given backwards or negative change nothing and do not crash.
    const std::vector<uint32_t> vorher = Zustaende();
    Netz().MarkiereGeaendert(4000000000u, 4000000000u);
    Bewege();
    Netz().MarkiereGeaendert(TVektor(3, 3, 0), TVektor(1, 1, 0));
    Bewege();
    Netz().MarkiereGeaendert(TVektor(-50, -50, 0), TVektor(-40, NAN, 0));
    Bewege();
    EXPECT_EQ(Zustaende(), vorher);
    PruefeInvarianten();
}

TEST_F(WegenetzTest, LinienTestKantenUndEcken)
{
    // One wall tile at (2, 2); 'b' breakable at (4, 4).
    Baue({"......", "......", "..#...", "......", "....b.", "......"});
    struct Fall
    {
        float radius;
        TVektor a, b;
        bool durch, frei;
        const char* was;
    };
    const std::vector<Fall> faelle = {
        {0.25f, {0.5f, 0.5f, 0}, {5.5f, 0.5f, 0}, false, true, "far above the wall"},
        {0.25f, {0.5f, 2.5f, 0}, {5.5f, 2.5f, 0}, false, false, "straight through"},
        {0.25f, {5.5f, 2.5f, 0}, {0.5f, 2.5f, 0}, false, false, "through, leftwards"},
        {0.25f, {0.5f, 1.74f, 0}, {5.5f, 1.74f, 0}, false, true, "grazing above the top face"},
        {0.25f, {0.5f, 1.76f, 0}, {5.5f, 1.76f, 0}, false, false, "touching the top face"},
        {0.25f, {2.5f, 0.5f, 0}, {2.5f, 1.7f, 0}, false, true, "stops short of the wall"},
        {0.25f, {2.5f, 0.5f, 0}, {2.5f, 1.8f, 0}, false, false, "stops inside the radius"},
        // Heading for the corner the mover meets first: it stops 0.212 or 0.283 tiles from it.
        {0.25f, {0.5f, 0.5f, 0}, {1.85f, 1.85f, 0}, false, false, "reaches the top-left corner"},
        {0.25f, {0.5f, 0.5f, 0}, {1.8f, 1.8f, 0}, false, true, "stops short of the top-left corner"},
        {0.25f, {4.2f, 3.5f, 0}, {3.15f, 3.15f, 0}, false, false, "reaches the bottom-right corner"},
        {0.25f, {4.2f, 3.5f, 0}, {3.2f, 3.2f, 0}, false, true, "stops short of the bottom-right corner"},
        {0.25f, {3.5f, 4.5f, 0}, {5.5f, 4.5f, 0}, false, false, "breakable blocks"},
        {0.25f, {3.5f, 4.5f, 0}, {5.5f, 4.5f, 0}, true, true, "breakable passed breaking through"},
        {0.25f, {-9.0f, -9.0f, 0}, {-5.0f, -9.0f, 0}, false, true, "outside the map"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Netz().IstLinieFrei(f.radius, f.a, f.b, f.durch), f.frei) << f.was;
}

TEST_F(WegenetzTest, DirekterWegUnterAchtTiles)
{
    Baue({"............", "............"});
    const Weg nah = Netz().FindeWeg(TVektor(0.5f, 0.5f, 0), TVektor(7.5f, 0.5f, 0), 0.3f, false);
    EXPECT_EQ(nah.zustand, Weg::Gefunden);
    ASSERT_EQ(nah.punkte.size(), 1u);
    EXPECT_EQ(nah.punkte[0].x, 7.5f);
    EXPECT_EQ(Netz().GetLetzteSuche(), nullptr);

    const Weg weit = Netz().FindeWeg(TVektor(0.5f, 0.5f, 0), TVektor(8.5f, 0.5f, 0), 0.3f, false);
    ASSERT_NE(Netz().GetLetzteSuche(), nullptr);
    ASSERT_TRUE(weit.IstGueltig());
    EXPECT_FLOAT_EQ(weit.punkte.front().x, 8.5f);
    EXPECT_FLOAT_EQ(weit.punkte.front().y, 0.5f);
}

TEST_F(WegenetzTest, GesuchterWegUmEineWand)
{
    Baue({
        "..........",
        "....#.....",
        "....#.....",
        "....#.....",
        "....#.....",
        "....#.....",
        "..........",
    });
    const TVektor start(1.5f, 3.5f, 0), ziel(8.5f, 3.5f, 0);
    const Weg weg = Netz().FindeWeg(start, ziel, 0.3f, false);
    ASSERT_TRUE(weg.IstGueltig());
    EXPECT_FLOAT_EQ(weg.punkte.front().x, ziel.x);
    EXPECT_FLOAT_EQ(weg.punkte.front().y, ziel.y);
    EXPECT_GE(weg.punkte.size(), 2u);
    PruefeWegBegehbar(Netz(), weg, start, 0.3f, false);
}

// The game never builds a grid by hand: a level file as the modes load it must come with one.
TEST_F(WegenetzTest, GeladenerLevelBringtSeinNetzMit)
{
    Baue(
        {
            "..........",
            "....#.....",
            "....#.....",
            "....#.....",
            "....#.....",
            "....#.....",
            "..........",
        },
        false);
    TSpeicher s;
    welt->Speichere(s);
    TestOrdner ordner;
    const std::string pfad = (ordner.pfad / "wand.lvl").string();
    ASSERT_TRUE(s.SpeichereDatei(pfad, 0));

    welt = std::make_unique<Welt>();
    welt->Lade(pfad);
    EXPECT_EQ(Netz().GetBreite(), 20u);
    EXPECT_EQ(Netz().GetHoehe(), 14u);
    PruefeInvarianten();
    const TVektor start(1.5f, 3.5f, 0), ziel(8.5f, 3.5f, 0);
    EXPECT_FALSE(Netz().IstLinieFrei(0.3f, start, ziel, false));
    const Weg weg = Netz().FindeWeg(start, ziel, 0.3f, false);
    ASSERT_TRUE(weg.IstGueltig());
    EXPECT_FLOAT_EQ(weg.punkte.front().x, ziel.x);
    EXPECT_GE(weg.punkte.size(), 2u) << "the way goes round the wall, not through it";
    PruefeWegBegehbar(Netz(), weg, start, 0.3f, false);
}

TEST_F(WegenetzTest, ZielImGeschlossenenRaumFuehrtZurNaechstenRegion)
{
    // Only the area left of the room is reachable; it ends at x = 6.
    Baue({
        "......####",
        "......####",
        "......#.##",
        "......####",
        "......####",
    });
    const Weg weg = Netz().FindeWeg(TVektor(1.5f, 2.5f, 0), TVektor(7.5f, 2.5f, 0), 0.2f, false);
    ASSERT_TRUE(weg.IstGueltig());
    // The goal clamped into the nearest region: on the wall's face, not a radius away from it.
    ASSERT_EQ(weg.punkte.size(), 1u);
    EXPECT_FLOAT_EQ(weg.punkte.front().x, 6.0f);
    EXPECT_FLOAT_EQ(weg.punkte.front().y, 2.5f);
}

TEST_F(WegenetzTest, StartInDerWandNimmtDieNaechsteZelleZumZiel)
{
    Baue({
        "##########",
        "##########",
        "##.......#",
        "##########",
    });
    // Start in the wall right above the corridor; the corridor cells within two cells count.
    const Weg weg = Netz().FindeWeg(TVektor(4.25f, 1.75f, 0), TVektor(8.5f, 2.5f, 0), 0.2f, false);
    ASSERT_EQ(weg.zustand, Weg::Gefunden);
    ASSERT_NE(Netz().GetLetzteSuche(), nullptr);
    EXPECT_FLOAT_EQ(weg.punkte.front().x, 8.5f);

    // Deep inside the rock no region lies within the 5 x 5 cells: no path and no points.
    const Weg keiner = Netz().FindeWeg(TVektor(5.0f, 0.5f, 0), TVektor(8.5f, 2.5f, 0), 0.2f, false);
    EXPECT_EQ(keiner.zustand, Weg::KeinWeg);
    EXPECT_TRUE(keiner.punkte.empty());
    EXPECT_FALSE(keiner.IstGueltig());
}

TEST_F(WegenetzTest, EngeLueckeNurFuerSchmaleMover)
{
    // A wall across the map with a gap of one cell: the half wall's right half at (4, 2).
    Baue({
        "..........",
        "..........",
        "####h#####",
        "..........",
        "..........",
    });
    const TVektor start(1.5f, 0.5f, 0), ziel(1.5f, 4.5f, 0);
    const Weg schmal = Netz().FindeWeg(start, ziel, 0.2f, false);
    ASSERT_TRUE(schmal.IstGueltig());
    EXPECT_FLOAT_EQ(schmal.punkte.front().x, ziel.x);
    // The goal lies beyond the wall, so the path runs through the gap.
    PruefeWegBegehbar(Netz(), schmal, start, 0.2f, false);

    // 1.2 cells do not fit the one-cell border: the path ends above the wall, nearest the goal.
    const Weg breit = Netz().FindeWeg(start, ziel, 0.6f, false);
    ASSERT_TRUE(breit.IstGueltig());
    EXPECT_FLOAT_EQ(breit.punkte.front().y, 2.0f);
}

TEST_F(WegenetzTest, ZerbrechlicheWandNurMitDurchbrechen)
{
    Baue({
        "....b.....",
        "....b.....",
        "....b.....",
    });
    const TVektor start(1.5f, 1.5f, 0), ziel(8.5f, 1.5f, 0);
    const Weg ohne = Netz().FindeWeg(start, ziel, 0.2f, false);
    ASSERT_TRUE(ohne.IstGueltig());
    EXPECT_LE(ohne.punkte.front().x, 4.0f);

    const Weg mit = Netz().FindeWeg(start, ziel, 0.2f, true);
    ASSERT_TRUE(mit.IstGueltig());
    EXPECT_FLOAT_EQ(mit.punkte.front().x, ziel.x);
    PruefeWegBegehbar(Netz(), mit, start, 0.2f, true);
}

TEST_F(WegenetzTest, MonsterBlockiertErstNachDemNaechstenNeubau)
{
    Baue({"..........", "..........", ".........."});
    auto* monster = new MonsterObjekt(welt.get(), Objekt_KollidiertMitWesen);
    monster->form.SetzeKreis(0.4f);
    monster->SetPosition(TVektor(5.0f, 1.5f, 0));
    // Standing there changes nothing until a rebuild touches its cells.
    EXPECT_EQ(Wegenetz::Zustand(Netz().GetZelle(9, 2)), Wegenetz::Frei);
    Netz().MarkiereGeaendert(4, 1);
    Bewege();
    EXPECT_EQ(Wegenetz::Zustand(Netz().GetZelle(9, 2)), Wegenetz::Blockiert);
    EXPECT_EQ(Wegenetz::Zustand(Netz().GetZelle(10, 3)), Wegenetz::Blockiert);
    EXPECT_EQ(Wegenetz::Zustand(Netz().GetZelle(12, 3)), Wegenetz::Frei);

    // Breakable for creatures when it says so; dead or not colliding it blocks nothing.
    monster->SetFlags(Objekt_KollidiertMitWesen | Objekt_ZerstoerbarDurchMonster);
    Netz().Initialisiere(*welt);
    EXPECT_EQ(Wegenetz::Zustand(Netz().GetZelle(9, 2)), Wegenetz::Zerbrechlich);
    PruefeInvarianten();
    monster->Gesundheit = 0.0f;
    Netz().Initialisiere(*welt);
    EXPECT_EQ(Wegenetz::Zustand(Netz().GetZelle(9, 2)), Wegenetz::Frei);
    monster->Gesundheit = 50.0f;
    monster->SetFlags(0);
    Netz().Initialisiere(*welt);
    EXPECT_EQ(Wegenetz::Zustand(Netz().GetZelle(9, 2)), Wegenetz::Frei);
}

TEST_F(WegenetzTest, LeeresNetzUndUnsinnigeEingaben)
{
    // A world whose grid was never built answers without touching any cell.
    welt = std::make_unique<Welt>();
    EXPECT_EQ(welt->wegenetz.FindeWeg(TVektor(0, 0, 0), TVektor(50, 50, 0), 0.3f, false).zustand, Weg::KeinWeg);
    Baue({"....", "...."});
    EXPECT_NO_FATAL_FAILURE(Netz().FindeWeg(TVektor(NAN, NAN, 0), TVektor(1e30f, -1e30f, 0), 0.3f, false));
    EXPECT_NO_FATAL_FAILURE(Netz().IstLinieFrei(0.3f, TVektor(NAN, 0, 0), TVektor(1e30f, -1e30f, 0), false));
    Netz().Aktualisiere(3, 1, 1000, 1000, true);
    PruefeInvarianten();
}
