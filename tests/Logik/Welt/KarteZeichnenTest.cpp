// KarteZeichnenTest.cpp -- the sprite lists the map draws per pass kind: cells, layers, animation, casters, decals,
// highlights.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Kern/Quarn_Zeit.h"
#include "Welt/Karte.h"
#include "ZeichnenTestHilfe.h"

using namespace Logik;
using Art = ZeichenDurchgang::Art;

namespace
{
// Every tile shows the solid cell of "t.png". 2 wall casting shadows, 3 caster for parallel light only,
// 4 animated over 4 frames (4-7) in 2 s, 8 highlighted, 9 with frames but no duration, 10 plain.
// The decal kind's graphic follows the last tile: id 11, 32 x 16.
const char* kTiles = R"(<tiles>
  <tile id="0"><grafik bild="t.png" x="0" y="0"/></tile>
  <tile><grafik bild="t.png" x="1" y="0"/></tile>
  <tile><grafik bild="t.png" x="1" y="0"/><blockiertLauf/><blockiertLicht/><schattenSkal skal="0.5"/></tile>
  <tile><grafik bild="t.png" x="1" y="0"/><schattenNurParallel/><schattenSkal skal="1.5"/></tile>
  <tile><grafik bild="t.png" x="1" y="0"/><anim anzahl="4" dauer="2"/></tile>
  <tile><grafik bild="t.png" x="1" y="0"/></tile>
  <tile><grafik bild="t.png" x="1" y="0"/></tile>
  <tile><grafik bild="t.png" x="1" y="0"/></tile>
  <tile><grafik bild="t.png" x="1" y="0"/><hervorhebung r="1" g="0.5" b="0.25" a="0.6"/></tile>
  <tile><grafik bild="t.png" x="1" y="0"/><anim anzahl="2" dauer="0"/></tile>
  <tile><grafik bild="t.png" x="1" y="0"/></tile>
  <fleck index="0"><grafik bild="f.png" x="0" y="0" br="32" ho="16"/></fleck>
</tiles>)";
constexpr uint32_t kFleckGrafik = 11;

class KarteZeichnenTest : public ZeichnenTest
{
protected:
    void SetUp() override
    {
        ZeichnenTest::SetUp();
        tv = &tiles.Lade(kTiles);
    }
    // Draws one call and answers the list the atlas of that kind drew.
    std::vector<Quarn_GrafikInstanz> Zeichne(const ZeichenDurchgang& d, bool obere, uint32_t ebenen = ~0u,
                                             TZeit jetzt = TZeit(0))
    {
        geraet->uploads.clear();
        karte.Zeichne(d, obere, ebenen, jetzt);
        Quarn_ZeichenAtlas* atlas = d.art == Art::UEBERLAGE ? grafik->farbAtlas.get() : tv->GetAtlas(d.art);
        return atlas ? EineListe(*geraet, *atlas) : std::vector<Quarn_GrafikInstanz>{};
    }
    int Id(const Quarn_GrafikInstanz& s, int art = Art::FARBE) const { return GrafikId(*tv->GetAtlas(art), s); }

    TileVerwaltung* tv = nullptr;
    Karte karte;
};

TEST_F(KarteZeichnenTest, SichtbareZellenReiheFuerReiheUndEbenenAufsteigend)
{
    karte.SetGroesse(12, 3);
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 12; ++x)
            karte.GetZelle(x, y).tile[0] = 1;
    karte.GetZelle(0, 0).tile[2] = 10;
    // Starting left of the map at -3.5 draws from cell 0; ending at 9.2 draws cell 9.
    const auto d = Durchgang(Art::FARBE, -3.5f, -1.0f, 9.2f, 2.0f);
    auto s = Zeichne(d, false);
    ASSERT_EQ(s.size(), 21u);
    EXPECT_EQ(Id(s[0]), 1);
    EXPECT_EQ(Id(s[1]), 10);
    EXPECT_EQ(Id(s[2]), 1);
    const Quarn_GrafikInstanz& a = s[0];
    EXPECT_FLOAT_EQ(a.zielX, 3.5f * 64);
    EXPECT_FLOAT_EQ(a.zielY, 64);
    EXPECT_FLOAT_EQ(a.zielZ, 0.5f);
    EXPECT_FLOAT_EQ(a.breite, 64);
    EXPECT_FLOAT_EQ(a.hoehe, 64);
    EXPECT_FLOAT_EQ(a.winkel, 0);
    EXPECT_FLOAT_EQ(a.drehpunkt, 0); // tiles are placed by their top-left corner
    EXPECT_FLOAT_EQ(a.r + a.g + a.b + a.a, 4);
    EXPECT_FLOAT_EQ(s[2].zielX, 4.5f * 64);  // the next cell of row 0
    EXPECT_FLOAT_EQ(s[11].zielX, 3.5f * 64); // row 1 starts again at cell 0
    EXPECT_FLOAT_EQ(s[11].zielY, 2 * 64);
    EXPECT_FLOAT_EQ(s[20].zielX, 12.5f * 64);

    // Layer bits: without bit 0 only the layer-2 tile; the upper group holds nothing here.
    EXPECT_EQ(Zeichne(d, false, ~1u).size(), 1u);
    EXPECT_TRUE(Zeichne(d, true).empty());
    // Zoom scales positions and sizes; a view wholly outside the map draws nothing.
    s = Zeichne(Durchgang(Art::FARBE, 10.5f, 2.5f, 30, 30, 2.0f), false);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_FLOAT_EQ(s[0].zielX, -0.5f * 128);
    EXPECT_FLOAT_EQ(s[0].zielY, -0.5f * 128);
    EXPECT_FLOAT_EQ(s[0].breite, 128);
    EXPECT_TRUE(Zeichne(Durchgang(Art::FARBE, 12, 0, 20, 3), false).empty());
    EXPECT_TRUE(Zeichne(Durchgang(Art::FARBE, -9, -9, -0.5f, -0.5f), false).empty());
    // The normal pass draws the same cells from the normal atlas.
    EXPECT_EQ(Zeichne(d, false).size(), Zeichne(Durchgang(Art::NORMALE, -3.5f, -1, 9.2f, 2), false).size());
}

TEST_F(KarteZeichnenTest, AnimierteKachelnBlendenUeber)
{
    karte.SetGroesse(2, 1);
    karte.GetZelle(0, 0).tile[1] = 4;
    karte.GetZelle(1, 0).tile[1] = 9;
    const auto d = Durchgang(Art::FARBE, 0, 0, 1, 1);
    struct Fall
    {
        double sekunden;
        int erstes, zweites;
        float alpha;
    } faelle[] = {{0.75, 5, 6, 0.5f}, {1.9, 7, 4, 0.8f}, {2.75, 5, 6, 0.5f}, {0.0, 4, 5, 0.0f}, {-0.25, 7, 4, 0.5f}};
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.sekunden);
        const auto s = Zeichne(d, false, ~0u, TZeit(int64_t(std::llround(f.sekunden * gZeitFrequenzD))));
        ASSERT_EQ(s.size(), 2u);
        EXPECT_EQ(Id(s[0]), f.erstes);
        EXPECT_FLOAT_EQ(s[0].a, 1.0f);
        EXPECT_EQ(Id(s[1]), f.zweites);
        EXPECT_NEAR(s[1].a, f.alpha, 1e-4f);
        EXPECT_FLOAT_EQ(s[1].zielX, s[0].zielX);
    }
    // Frames without a positive cycle stand still.
    const auto s = Zeichne(Durchgang(Art::FARBE, 1, 0, 2, 1), false, ~0u, TZeit(12345));
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(Id(s[0]), 9);
    EXPECT_FLOAT_EQ(s[0].a, 1.0f);
}

TEST_F(KarteZeichnenTest, ReliefZeigtSchattenwerfer)
{
    karte.SetGroesse(3, 1);
    karte.GetZelle(0, 0).tile[4] = 2;
    karte.GetZelle(1, 0).tile[5] = 3;
    karte.GetZelle(2, 0).tile[4] = 1;
    karte.GetZelle(2, 0).tile[0] = 2;
    auto d = Durchgang(Art::RELIEF, 0, 0, 3, 1);
    d.schattenFaktor = 0.5f;
    auto s = Zeichne(d, true);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(Id(s[0], Art::RELIEF), 2);
    EXPECT_FLOAT_EQ(s[0].r, 0.25f);
    EXPECT_FLOAT_EQ(s[0].g, 1.0f);
    EXPECT_FLOAT_EQ(s[0].a, 1.0f);
    d.parallelSchatten = true;
    s = Zeichne(d, true);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(Id(s[1], Art::RELIEF), 3);
    EXPECT_FLOAT_EQ(s[1].r, 0.75f);
    EXPECT_FLOAT_EQ(s[1].zielX, 64);
    // The lower group casts too.
    EXPECT_EQ(Zeichne(d, false).size(), 1u);

    // Colour pass: a parallel-only caster is not drawn.
    s = Zeichne(Durchgang(Art::FARBE, 0, 0, 3, 1), true);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(Id(s[0]), 2);
    EXPECT_EQ(Id(s[1]), 1);
    // Light collection and effect passes draw no map at all.
    for (int art : {int(Art::LICHTER), int(Art::EFFEKT)})
        for (bool obere : {false, true})
        {
            geraet->uploads.clear();
            karte.Zeichne(Durchgang(art, 0, 0, 3, 1), obere, ~0u, TZeit(0));
            EXPECT_TRUE(geraet->uploads.empty()) << art;
        }
}

TEST_F(KarteZeichnenTest, FleckenUeberDenUnterenEbenen)
{
    karte.SetGroesse(10, 10);
    karte.GetZelle(0, 0).tile[3] = 1;
    auto Setze = [&](uint32_t slot, float x, float y, float br, float ho, bool obendrauf) {
        Fleck f;
        f.grafik = kFleckGrafik;
        f.px = x;
        f.py = y;
        f.br = br;
        f.ho = ho;
        f.rot = 0.25f * float(slot);
        f.farbe = TAlphaFarbe(1, 0.5f, 0.25f, 0.125f * float(slot));
        f.obendrauf = obendrauf;
        karte.flecken.SetzeAn(slot, f);
    };
    Setze(0, 2, 2, 40, 20, true);
    Setze(2, 3, 3, 0, 0, false); // drawn at the graphic's own size
    Setze(3, 50, 50, 32, 16, false);
    Setze(5, 4, 1, 10, 10, false);
    // Reach sqrt(32^2 + 16^2) / 64 = 0.559 tiles around the centre.
    Setze(6, -0.6f, 2, 32, 16, false);
    Setze(7, -0.3f, 2, 32, 16, false);

    const auto d = Durchgang(Art::FARBE, 0, 0, 10, 5);
    const auto s = Zeichne(d, false);
    // The layer-3 tile, then the plain decals in slot order, then the one on top.
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(Id(s[0]), 1);
    EXPECT_FLOAT_EQ(s[0].drehpunkt, 0.0f);
    const int erwartet[] = {2, 5, 7, 0};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(erwartet[i]);
        const Quarn_GrafikInstanz& f = s[size_t(i) + 1];
        const Fleck& q = karte.flecken[uint32_t(erwartet[i])];
        EXPECT_EQ(Id(f), int(kFleckGrafik));
        EXPECT_FLOAT_EQ(f.drehpunkt, 0.5f);
        EXPECT_FLOAT_EQ(f.zielX, q.px * 64);
        EXPECT_FLOAT_EQ(f.zielY, q.py * 64);
        EXPECT_FLOAT_EQ(f.breite, q.br != 0 ? q.br : 32);
        EXPECT_FLOAT_EQ(f.hoehe, q.ho != 0 ? q.ho : 16);
        EXPECT_FLOAT_EQ(f.winkel, q.rot);
        EXPECT_FLOAT_EQ(f.a, q.farbe.a);
        EXPECT_FLOAT_EQ(f.g, 0.5f);
    }
    EXPECT_FALSE(tv->farbAtlas->liste.zentriert);
    // Own size at zoom 2; only the decals reaching into the view.
    const auto z = Zeichne(Durchgang(Art::FARBE, 2.5f, 2.5f, 3.5f, 3.5f, 2.0f), false, 0x8u);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_FLOAT_EQ(z[0].breite, 64);
    EXPECT_FLOAT_EQ(z[0].hoehe, 32);
    EXPECT_FLOAT_EQ(z[1].breite, 80);
    // Decals need layer bit 3 and belong to the lower group of the colour and normal passes only.
    EXPECT_EQ(Zeichne(d, false, ~0x8u).size(), 0u);
    EXPECT_EQ(Zeichne(d, true).size(), 0u);
    EXPECT_EQ(Zeichne(Durchgang(Art::NORMALE, 0, 0, 10, 5), false).size(), 5u);
    EXPECT_EQ(Zeichne(Durchgang(Art::RELIEF, 0, 0, 10, 5), false).size(), 0u);
}

TEST_F(KarteZeichnenTest, HervorhebungenPulsierenUnterFreiemHimmel)
{
    const TZeit spielzeit = gSpielZeit.jetzt;
    karte.SetGroesse(4, 1);
    Zelle* z[4];
    for (uint32_t x = 0; x < 4; ++x)
        z[x] = &karte.GetZelle(x, 0);
    z[0]->tile[6] = 8; // under a wall: hidden
    z[0]->tile[7] = 2;
    z[1]->tile[7] = 8; // above a wall: shown
    z[1]->tile[6] = 2;
    z[2]->tile[7] = 10; // under a tile that blocks nothing: shown
    z[2]->tile[5] = 8;
    z[3]->tile[4] = 1;
    const auto d = Durchgang(Art::UEBERLAGE, 0, 0, 4, 1);
    for (double sekunden : {0.0, 1.5, 4.5})
    {
        SCOPED_TRACE(sekunden);
        gSpielZeit.jetzt = TZeit(int64_t(sekunden * gZeitFrequenzD));
        const float phase = float(std::fmod(sekunden, 3.0) / 3.0 * 2.0 * std::numbers::pi);
        const auto s = Zeichne(d, true);
        ASSERT_EQ(s.size(), 2u);
        for (int i = 0; i < 2; ++i)
        {
            const float x = float(i + 1);
            const float q = 1.0f + 0.2f * std::sin(phase + 1.16f * x);
            EXPECT_EQ(GrafikId(*grafik->farbAtlas, s[size_t(i)]), 34);
            EXPECT_FLOAT_EQ(s[size_t(i)].drehpunkt, 0.5f);
            EXPECT_FLOAT_EQ(s[size_t(i)].zielX, (x + 0.5f) * 64);
            EXPECT_FLOAT_EQ(s[size_t(i)].zielY, 32);
            EXPECT_NEAR(s[size_t(i)].breite, 102.4f * q, 1e-3f);
            EXPECT_NEAR(s[size_t(i)].hoehe, 102.4f * q, 1e-3f);
            EXPECT_NEAR(s[size_t(i)].r, q, 1e-5f);
            EXPECT_NEAR(s[size_t(i)].g, 0.5f * q, 1e-5f);
            EXPECT_NEAR(s[size_t(i)].b, 0.25f * q, 1e-5f);
            EXPECT_NEAR(s[size_t(i)].a, -0.6f * q, 1e-5f);
        }
    }
    gSpielZeit.jetzt = TZeit(0);
    // With layer 7 switched off the wall no longer hides cell 0's highlight; cell 1 shows its wall.
    auto s = Zeichne(d, true, ~0x80u);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_FLOAT_EQ(s[0].zielX, 0.5f * 64);
    EXPECT_FLOAT_EQ(s[1].zielX, 2.5f * 64);
    // The lower group queues no highlights, and no other pass draws them.
    EXPECT_TRUE(Zeichne(d, false).empty());
    s = Zeichne(Durchgang(Art::FARBE, 0, 0, 4, 1), true);
    EXPECT_EQ(s.size(), 7u);
    gSpielZeit.jetzt = spielzeit;
}

TEST_F(KarteZeichnenTest, OhneTileVerwaltungNichts)
{
    karte.SetGroesse(2, 2);
    karte.GetZelle(0, 0).tile[0] = 1;
    gTileVerwaltung = nullptr;
    geraet->uploads.clear();
    karte.Zeichne(Durchgang(Art::FARBE, 0, 0, 2, 2), false, ~0u, TZeit(0));
    EXPECT_TRUE(geraet->uploads.empty());
    gTileVerwaltung = tv;
}
}
