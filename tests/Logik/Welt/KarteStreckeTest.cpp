// KarteStreckeTest.cpp -- segments against the tiles of the colliding layers: cells, corners, edges, layers, masks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TileTestUmgebung.h"
#include "Welt/Karte.h"
#include "Welt/Treffer.h"

using namespace Logik;

namespace
{
// Tile 2: full wall blocking movement, sight and shots. Tile 3: blocks movement, solid in its left 33
// columns (32 plus the one-pixel growth). Tile 1: solid floor without flags.
class KarteStreckeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        u.Lade(kTestTiles);
        karte.SetGroesse(10, 10);
    }
    void Setze(uint32_t x, uint32_t y, unsigned ebene, uint32_t tile) { karte.GetZelle(x, y).tile[ebene] = tile; }
    Treffer Teste(const TVektor& s, const TVektor& d, uint32_t maske = blockiertLauf) const
    {
        Treffer t;
        t.objekt = reinterpret_cast<BasisObjekt*>(&t); // must come back null
        karte.TesteStrecke(t, s, d, maske);
        EXPECT_EQ(t.objekt, nullptr);
        return t;
    }

    TileTestUmgebung u;
    Karte karte;
};

constexpr float kKeiner = std::numeric_limits<float>::quiet_NaN();

TEST_F(KarteStreckeTest, TabelleDerStrecken)
{
    struct Wand
    {
        uint32_t x, y;
        unsigned ebene;
        uint32_t tile;
    };
    struct Fall
    {
        const char* was;
        std::vector<Wand> waende;
        TVektor start, delta;
        uint32_t maske;
        float anteil; // NaN: no hit expected
        int ebene;
        // Expected normal: 'n' none (0, 0, 0), 'l' pointing left (-x), 'o' up (-y), 'r' right (+x), '-' unchecked.
        char normale;
    };
    const float e = 0.00001f;
    const Fall faelle[] = {
        {"hit in the start cell", {{3, 3, 4, 2}}, {3.5f, 3.5f, 0}, {2, 0, 0}, blockiertLauf, 0.0f, 4, 'n'},
        {"hit in a later cell", {{5, 2, 5, 2}}, {2.5f, 2.5f, 0}, {5, 0, 0}, blockiertLauf, 0.5f + e, 5, 'l'},
        {"flag mask does not match", {{5, 2, 5, 2}}, {2.5f, 2.5f, 0}, {5, 0, 0}, blockiertExplosion, kKeiner, -1, 'n'},
        {"sight finds the same wall", {{5, 2, 5, 2}}, {2.5f, 2.5f, 0}, {5, 0, 0}, blockiertSicht, 0.5f + e, 5, 'l'},
        {"floor tiles without flags never block", {{5, 2, 4, 1}}, {2.5f, 2.5f, 0}, {5, 0, 0}, ~0u, kKeiner, -1, 'n'},
        {"lower layers 0-3 never collide", {{5, 2, 3, 2}}, {2.5f, 2.5f, 0}, {5, 0, 0}, ~0u, kKeiner, -1, 'n'},
        {"almost no x movement steps in y only",
         {{2, 4, 4, 2}},
         {2.5f, 1.5f, 0},
         {0.0000005f, 5, 0},
         blockiertLauf,
         0.5f + e,
         4,
         'o'},
        {"start left of the map running into it",
         {{0, 2, 4, 2}},
         {-2.5f, 2.5f, 0},
         {5, 0, 0},
         blockiertLauf,
         kKeiner,
         -1,
         'n'},
        {"leaving the map on the right", {}, {8.5f, 2.5f, 0}, {5, 0, 0}, blockiertLauf, kKeiner, -1, 'n'},
        // Through the corner (2, 2): on a tie the walk steps in y first, so it enters (1, 2), not (2, 1).
        {"diagonal through a corner enters the cell below first",
         {{1, 2, 4, 2}},
         {1.5f, 1.5f, 0},
         {2, 2, 0},
         blockiertLauf,
         0.25f + e,
         4,
         '-'},
        {"diagonal through a corner misses the cell beside",
         {{2, 1, 4, 2}},
         {1.5f, 1.5f, 0},
         {2, 2, 0},
         blockiertLauf,
         kKeiner,
         -1,
         'n'},
        {"diagonal reaches the far cell", {{2, 2, 4, 2}}, {1.5f, 1.5f, 0}, {2, 2, 0}, blockiertLauf, 0.25f + e, 4, '-'},
        {"start on a cell edge belongs to the cell on its right",
         {{3, 5, 6, 2}},
         {3.0f, 5.5f, 0},
         {1, 0, 0},
         blockiertLauf,
         0.0f,
         6,
         'n'},
        {"start on a cell edge moving left tests the left cell from its edge",
         {{2, 5, 6, 2}},
         {3.0f, 5.5f, 0},
         {-1, 0, 0},
         blockiertLauf,
         e,
         6,
         'r'},
        {"half wall reached only in its solid half",
         {{5, 2, 4, 3}},
         {2.5f, 2.5f, 0},
         {5, 0, 0},
         blockiertLauf,
         0.5f + e,
         4,
         'l'},
        // From the right: cell 5 is entered at 0.3 and crossed in 0.2; of its 22 samples (63.999 / 21 pixels
        // apart) the twelfth is the first in the solid columns 0-32.
        {"half wall from its open side",
         {{5, 2, 4, 3}},
         {7.5f, 2.5f, 0},
         {-5, 0, 0},
         blockiertLauf,
         0.3f + 0.2f * 11.0f / 21.0f + e,
         4,
         '-'},
        // Inside one cell, ending before the wall: the cell is tested to its boundary, so the fraction exceeds 1.
        {"wall beyond the end in the same cell",
         {{4, 4, 4, 3}},
         {4.9f, 4.5f, 0},
         {-0.1f, 0, 0},
         blockiertLauf,
         kKeiner,
         4,
         'n'},
        {"unknown tile index reads as the empty tile",
         {{5, 2, 4, 999}},
         {2.5f, 2.5f, 0},
         {5, 0, 0},
         ~0u,
         kKeiner,
         -1,
         'n'},
        {"not a number", {{5, 2, 4, 2}}, {kKeiner, 2.5f, 0}, {5, 0, 0}, blockiertLauf, kKeiner, -1, 'n'},
        {"steep in height stays bounded",
         {{5, 2, 4, 2}},
         {2.5f, 2.5f, 0},
         {5, 0, 1.0e6f},
         blockiertLauf,
         0.5f + e,
         4,
         '-'},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.was);
        karte.SetGroesse(10, 10);
        for (const Wand& w : f.waende)
            Setze(w.x, w.y, w.ebene, w.tile);
        const Treffer t = Teste(f.start, f.delta, f.maske);
        if (std::isnan(f.anteil) && f.ebene < 0)
        {
            EXPECT_EQ(t.anteil, 1.0f);
            EXPECT_EQ(t.ebene, -1);
        }
        else if (std::isnan(f.anteil))
        {
            EXPECT_GT(t.anteil, 1.0f);
            EXPECT_EQ(t.ebene, f.ebene);
        }
        else
        {
            EXPECT_NEAR(t.anteil, f.anteil, 2e-5f);
            EXPECT_EQ(t.ebene, f.ebene);
        }
        switch (f.normale)
        {
        case 'n':
            EXPECT_EQ(t.normale.x, 0.0f);
            EXPECT_EQ(t.normale.y, 0.0f);
            break;
        case 'l': EXPECT_LT(t.normale.x, -0.99f); break;
        case 'r': EXPECT_GT(t.normale.x, 0.99f); break;
        case 'o': EXPECT_LT(t.normale.y, -0.99f); break;
        default: break;
        }
        EXPECT_EQ(t.normale.z, 0.0f);
    }
}

TEST_F(KarteStreckeTest, FreieUmgebungGibtDieStandardnormale)
{
    // The tile blocks shots, not movement, and the bounce angle weighs movement-blocking pixels only: nothing
    // pulls, so the normal is (1, 0, 0). Its mask ("m.png") is solid only around (20, 20) and (30, 30).
    u.Lade(R"(<tiles>
  <tile id="0"><grafik bild="t.png" x="0" y="0"/></tile>
  <tile><grafik bild="m.png" x="0" y="0"/><blockiertSchuss/></tile>
</tiles>)");
    Setze(5, 2, 4, 1);
    // Along row 20 of the cell: the point grown to columns 19-21 is the eighth sample's (t = 7/21).
    const float y = 2.0f + 20.5f / 64.0f;
    const Treffer t = Teste(TVektor(2.5f, y, 0), TVektor(5, 0, 0), blockiertSchuss);
    ASSERT_EQ(t.ebene, 4);
    EXPECT_NEAR(t.anteil, 0.5f + 0.2f * 7.0f / 21.0f + 0.00001f, 1e-4f);
    EXPECT_FLOAT_EQ(t.normale.x, 1.0f);
    EXPECT_FLOAT_EQ(t.normale.y, 0.0f);
}

TEST_F(KarteStreckeTest, EbenenInEinerZelle)
{
    // Equal fractions: the lower layer keeps the hit.
    Setze(5, 2, 4, 2);
    Setze(5, 2, 6, 2);
    EXPECT_EQ(Teste(TVektor(2.5f, 2.5f, 0), TVektor(5, 0, 0)).ebene, 4);
    // From the right the full wall in layer 7 is met before the half wall in layer 5.
    karte.SetGroesse(10, 10);
    Setze(5, 2, 5, 3);
    Setze(5, 2, 7, 2);
    const Treffer t = Teste(TVektor(7.5f, 2.5f, 0), TVektor(-5, 0, 0));
    EXPECT_EQ(t.ebene, 7);
    EXPECT_NEAR(t.anteil, 0.3f + 0.00001f, 1e-4f);
    // Only tiles whose flags match take part: shots pass the half wall.
    EXPECT_EQ(Teste(TVektor(7.5f, 2.5f, 0), TVektor(-5, 0, 0), blockiertSchuss).ebene, 7);
    karte.GetZelle(5, 2).tile[7] = 0;
    EXPECT_EQ(Teste(TVektor(7.5f, 2.5f, 0), TVektor(-5, 0, 0), blockiertSchuss).ebene, -1);
}

TEST_F(KarteStreckeTest, EinzelneTileProben)
{
    // Samples at most 3 pixels apart with both ends: a one-pixel-wide line crossing the path is found.
    Treffer t;
    Karte::TesteTile(t, 2, TVektor(0.5f, 0.5f, 0), TVektor(0.1f, 0, 0));
    EXPECT_EQ(t.anteil, 0.0f);
    // The mask of tile 1 of this set is solid only in the 3 x 3 pixels around (20, 20) and (30, 30): a row
    // through one of them is found, one between them is not.
    u.Lade(R"(<tiles>
  <tile id="0"><grafik bild="t.png" x="0" y="0"/></tile>
  <tile><grafik bild="m.png" x="0" y="0"/><blockiertSchuss/></tile>
</tiles>)");
    Karte::TesteTile(t, 1, TVektor(0, 20.5f / 64, 0), TVektor(1, 0, 0));
    EXPECT_NEAR(t.anteil, 7.0f / 21.0f, 1e-6f);
    Karte::TesteTile(t, 1, TVektor(0, 25.5f / 64, 0), TVektor(1, 0, 0));
    EXPECT_EQ(t.anteil, 1.0f);
    // Diagonally through both points: the first one counts.
    Karte::TesteTile(t, 1, TVektor(0, 0, 0), TVektor(0.75f, 0.75f, 0));
    EXPECT_GT(t.anteil, 0.3f);
    EXPECT_LT(t.anteil, 0.45f);
    // Far outside the tile the coordinates are clamped to its edge.
    Karte::TesteTile(t, 1, TVektor(-5, -5, 0), TVektor(-1, 0, 0));
    EXPECT_EQ(t.anteil, 1.0f);
    // A tile index without a mask never hits.
    Karte::TesteTile(t, 77, TVektor(0, 0, 0), TVektor(1, 1, 0));
    EXPECT_EQ(t.anteil, 1.0f);
}
}
