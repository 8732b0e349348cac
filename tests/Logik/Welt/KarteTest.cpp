// KarteTest.cpp -- the tile map: 'KART' bytes and older versions, ground types, block shifts and copies.
#include <gtest/gtest.h>

#include <cstring>
#include <numbers>
#include <vector>

#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentSchreiber.h"
#include "SpeicherTestHilfe.h"
#include "TileTestUmgebung.h"
#include "Welt/Karte.h"

using namespace Logik;

namespace
{
Fleck MachFleck(uint32_t sorte, float px, float py)
{
    Fleck f;
    f.sorte = sorte;
    f.px = px;
    f.py = py;
    return f;
}

// A 3 x 2 map with a different index in every cell and layer, ambient colour and decals in slots 0 and 2.
Karte BeispielKarte()
{
    Karte k;
    k.SetGroesse(3, 2);
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 3; ++x)
            for (uint32_t e = 0; e < 8; ++e)
                k.GetZelle(x, y).tile[e] = (e == 7 ? 0xFFFFFFFFu : 0) + x + 10 * y + 100 * e;
    k.name = "Hof";
    k.umlicht = TFarbe(0.25f, -1.0f, 3.5f);
    Fleck a = MachFleck(0, 1.5f, 0.25f);
    a.rot = -0.5f;
    a.br = 40;
    a.ho = 0;
    a.farbe = TAlphaFarbe(1, 0.5f, 0, -0.25f);
    a.obendrauf = true;
    k.flecken.SetzeAn(0, a);
    k.flecken.SetzeAn(2, MachFleck(0, 2.75f, 1.0f));
    return k;
}

class KarteTest : public ::testing::Test
{
protected:
    void SetUp() override { u.Lade(kTestTiles); }
    TileTestUmgebung u;
};

TEST_F(KarteTest, SegmentBytesUndRundreise)
{
    const Karte k = BeispielKarte();
    TSpeicher s;
    k.Speichere(s);

    // Expected bytes, built field by field.
    TSpeicher e;
    {
        TSegmentSchreiber w(e, K("KART"), 258);
        e.SchreibeUInt(K("PROP"));
        e.SchreibeUInt(3);
        e.SchreibeUInt(2);
        e.SchreibeString("Hof");
        for (float f : {0.25f, -1.0f, 3.5f})
            e.SchreibeFloat(f);
        e.SchreibeUInt(K("ALAY"));
        e.SchreibeUInt(8);
        for (uint32_t l = 0; l < 8; ++l)
        {
            e.SchreibeUInt(K("LAYR"));
            for (uint32_t y = 0; y < 2; ++y)
                for (uint32_t x = 0; x < 3; ++x)
                    e.SchreibeUInt((l == 7 ? 0xFFFFFFFFu : 0) + x + 10 * y + 100 * l);
        }
        e.SchreibeUInt(K("alay"));
        e.SchreibeUInt(64);
        for (uint32_t i = 0; i < 64; ++i)
        {
            e.SchreibeByte(i == 0 || i == 2);
            if (i == 0)
            {
                e.SchreibeUInt(0);
                for (float f : {1.5f, 0.25f, -0.5f, 40.0f, 0.0f, 1.0f, 0.5f, 0.0f, -0.25f})
                    e.SchreibeFloat(f);
                e.SchreibeByte(1);
            }
            if (i == 2)
            {
                e.SchreibeUInt(0);
                for (float f : {2.75f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f})
                    e.SchreibeFloat(f);
                e.SchreibeByte(0);
            }
        }
    }
    EXPECT_EQ(BytesAus(s), BytesAus(e));

    s.Zurueckspulen();
    Karte g;
    g.Lade(s);
    EXPECT_EQ(s.GetPosition(), s.GetGroesse());
    EXPECT_EQ(g.breite, 3u);
    EXPECT_EQ(g.hoehe, 2u);
    EXPECT_EQ(g.name, "Hof");
    EXPECT_EQ(g.umlicht, k.umlicht);
    ASSERT_TRUE(g.flecken.IstBelegt(0) && g.flecken.IstBelegt(2));
    EXPECT_FALSE(g.flecken.IstBelegt(1));
    EXPECT_TRUE(g.flecken[0].obendrauf);
    EXPECT_FALSE(g.flecken[2].obendrauf);
    // The graphic comes from the decal kind.
    EXPECT_EQ(g.flecken[0].grafik, gTileVerwaltung->GetFleckDaten(0)->grafik);
    TSpeicher nochmal;
    g.Speichere(nochmal);
    EXPECT_EQ(BytesAus(nochmal), BytesAus(s));
}

// Writes a 'KART' of an older version by hand: a 2 x 1 map, with one decal of kind `sorte` from 257.
TSpeicher AlteKarte(uint32_t version, uint32_t sorte, uint32_t ebenen = 8)
{
    TSpeicher s;
    TSegmentSchreiber w(s, K("KART"), version);
    s.SchreibeUInt(K("PROP"));
    s.SchreibeUInt(2);
    s.SchreibeUInt(1);
    s.SchreibeString("alt");
    if (version < 257)
    {
        s.SchreibeString("vergessen");
        s.SchreibeUInt64(0x0102030405060708ull);
    }
    for (float f : {0.5f, 0.5f, 0.5f})
        s.SchreibeFloat(f);
    s.SchreibeUInt(K("ALAY"));
    s.SchreibeUInt(ebenen);
    for (uint32_t l = 0; l < ebenen; ++l)
    {
        s.SchreibeUInt(K("LAYR"));
        s.SchreibeUInt(l + 1);
        s.SchreibeUInt(l + 11);
    }
    s.SchreibeUInt(K("alay"));
    if (version >= 257)
    {
        s.SchreibeUInt(3);
        s.SchreibeByte(0);
        s.SchreibeByte(1);
        s.SchreibeUInt(sorte);
        for (int i = 0; i < 9; ++i)
            s.SchreibeFloat(1.0f);
        if (version >= 258)
            s.SchreibeByte(1);
        s.SchreibeByte(0);
    }
    w.Ende();
    s.Zurueckspulen();
    return s;
}

TEST_F(KarteTest, AeltereVersionenUndVerloreneSorten)
{
    struct Fall
    {
        uint32_t version, sorte;
        bool fleckDa, obendrauf;
    } faelle[] = {{256, 0, false, false}, {257, 0, true, false}, {258, 0, true, true}, {258, 5, false, false}};
    for (const Fall& f : faelle)
    {
        TSpeicher s = AlteKarte(f.version, f.sorte);
        Karte k;
        k.flecken.SetzeAn(9, MachFleck(0, 0, 0)); // version 256 leaves the decals alone
        k.Lade(s);
        EXPECT_EQ(s.GetPosition(), s.GetGroesse()) << f.version;
        EXPECT_EQ(k.name, "alt");
        EXPECT_EQ(k.GetZelle(1, 0).tile[7], 18u);
        EXPECT_EQ(k.GetZelle(0, 0).tile[0], 1u);
        EXPECT_EQ(k.flecken.IstBelegt(9), f.version == 256) << f.version;
        EXPECT_EQ(k.flecken.IstBelegt(1), f.fleckDa) << f.version;
        if (f.fleckDa)
        {
            EXPECT_EQ(k.flecken[1].obendrauf, f.obendrauf);
        }
    }
    // Fewer layers leave the others 0.
    TSpeicher s = AlteKarte(258, 0, 3);
    Karte k;
    k.Lade(s);
    EXPECT_EQ(k.GetZelle(1, 0).tile[2], 13u);
    EXPECT_EQ(k.GetZelle(1, 0).tile[3], 0u);
    // More than eight layers: the ninth is left unread and the end marker check finds it.
    TSpeicher neun = AlteKarte(258, 0, 9);
    EXPECT_THROW(k.Lade(neun), Quarn_Ausnahme);
    EXPECT_EQ(k.GetZelle(1, 0).tile[2], 13u);
}

TEST_F(KarteTest, KaputteSegmenteLassenDieKarteUnveraendert)
{
    TSpeicher gut;
    BeispielKarte().Speichere(gut);
    auto Kaputt = [&](uint32_t stelle, uint32_t wert) {
        TSpeicher s;
        s.SchreibeDaten(gut.GetDaten(), gut.GetGroesse());
        const uint32_t be = __builtin_bswap32(wert);
        std::memcpy(s.GetDaten() + stelle, &be, 4);
        s.Zurueckspulen();
        return s;
    };
    // Offsets behind the 16-byte head: PROP 16, breite 20, hoehe 24; name "Hof" takes 15 bytes, colour 12,
    // so ALAY is at 55, the layer count at 59 and the first LAYR at 63.
    struct Fall
    {
        uint32_t stelle, wert;
    } faelle[] = {{20, 0xFFFFFFFFu}, {24, 1u << 15}, {20, 1025}, {63, K("LAYX")}};
    for (const Fall& f : faelle)
    {
        TSpeicher s = Kaputt(f.stelle, f.wert);
        Karte k = BeispielKarte();
        k.name = "vorher";
        EXPECT_THROW(k.Lade(s), Quarn_Ausnahme) << f.stelle;
        EXPECT_EQ(k.name, "vorher");
        EXPECT_EQ(k.breite, 3u);
        EXPECT_TRUE(k.flecken.IstBelegt(2));
    }
}

TEST_F(KarteTest, GetTileUndLoescheTile)
{
    Karte k = BeispielKarte();
    EXPECT_EQ(k.GetTile(TVektor(2.9f, 1.2f, 0), 3), 312u);
    for (TVektor p : {TVektor(-0.1f, 0, 0), TVektor(3.0f, 0, 0), TVektor(0, 2.0f, 0), TVektor(NAN, 0, 0)})
        EXPECT_EQ(k.GetTile(p, 3), 0u);
    EXPECT_EQ(k.GetTile(TVektor(1, 1, 0), 8), 0u);
    k.LoescheTile(TVektor(1.5f, 0.5f, 0), 4);
    k.LoescheTile(TVektor(-1.0f, 0.5f, 0), 4);
    k.LoescheTile(TVektor(1.5f, 0.5f, 0), 9);
    EXPECT_EQ(k.GetZelle(1, 0).tile[4], 0u);
    EXPECT_EQ(k.GetZelle(1, 0).tile[5], 501u);
}

TEST_F(KarteTest, BodenTyp)
{
    Karte k;
    k.SetGroesse(4, 2);
    // Tile 1: solid, ground 3. Tile 2: solid wall, ground 0. Tile 3: solid in columns 0-32, ground 0.
    k.GetZelle(0, 0).tile[1] = 1;
    k.GetZelle(0, 0).tile[5] = 2;
    k.GetZelle(1, 0).tile[1] = 1;
    k.GetZelle(2, 0).tile[1] = 1;
    k.GetZelle(2, 0).tile[6] = 3;
    k.GetZelle(3, 0).tile[2] = 1;
    k.GetZelle(3, 0).tile[0] = 99; // undefined: empty
    k.GetZelle(3, 0).tile[6] = 99;
    struct Fall
    {
        float x, y;
        int32_t boden;
    } faelle[] = {
        {0.5f, 0.5f, 0},  // the wall above hides the ground
        {1.5f, 0.5f, 3},  // no wall
        {2.25f, 0.5f, 0}, // the half wall covers the point
        {2.75f, 0.5f, 3}, // and not this one
        {3.5f, 0.5f, 3},  // undefined indices are the empty tile
        {1.5f, 1.5f, 0},  {-0.1f, 0.5f, 0}, {4.0f, 0.5f, 0},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(k.GetBodenTyp(TVektor(f.x, f.y, 0)), f.boden) << f.x << "," << f.y;

    // Decal kind 0 (ground 2) is a 32 x 16 graphic whose left half is solid. Drawn at its own size it
    // covers 0.5 x 0.25 tiles around its centre, the solid part to the left of it.
    k.flecken.SetzeAn(3, MachFleck(0, 1.5f, 1.5f));
    k.flecken[3].grafik = gTileVerwaltung->GetFleckDaten(0)->grafik;
    EXPECT_EQ(k.GetBodenTyp(TVektor(1.4f, 1.5f, 0)), 2);
    EXPECT_EQ(k.GetBodenTyp(TVektor(1.6f, 1.5f, 0)), 0);
    EXPECT_EQ(k.GetBodenTyp(TVektor(1.4f, 1.7f, 0)), 0);
    // Turned half around, the solid half lies to the right.
    k.flecken[3].rot = std::numbers::pi_v<float>;
    EXPECT_EQ(k.GetBodenTyp(TVektor(1.4f, 1.5f, 0)), 0);
    EXPECT_EQ(k.GetBodenTyp(TVektor(1.6f, 1.5f, 0)), 2);
    // Stretched to 128 pixels wide, it reaches 1 tile to the left; a decal beats the tiles.
    k.flecken[3].rot = 0;
    k.flecken[3].br = 128;
    k.flecken[3].px = 2.5f;
    k.flecken[3].py = 0.5f;
    EXPECT_EQ(k.GetBodenTyp(TVektor(1.6f, 0.5f, 0)), 2);
    EXPECT_EQ(k.GetBodenTyp(TVektor(2.25f, 0.5f, 0)), 2);
    // Decals near the map are found from outside it too.
    k.flecken[3].px = 0.1f;
    EXPECT_EQ(k.GetBodenTyp(TVektor(-0.1f, 0.5f, 0)), 2);
}

std::vector<uint32_t> Zeile(const Karte& k, uint32_t y, uint32_t e = 0)
{
    std::vector<uint32_t> z;
    for (uint32_t x = 0; x < k.breite; ++x)
        z.push_back(k.GetZelle(x, y).tile[e]);
    return z;
}

// A w x h map whose layer-0 index is 10 * y + x + 1 and layer 7 the same plus 1000.
Karte Nummeriert(uint32_t w, uint32_t h)
{
    Karte k;
    k.SetGroesse(w, h);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
        {
            k.GetZelle(x, y).tile[0] = 10 * y + x + 1;
            k.GetZelle(x, y).tile[7] = 10 * y + x + 1001;
        }
    return k;
}

using Nummern = std::vector<uint32_t>;

TEST_F(KarteTest, VerschiebeBereich)
{
    Karte k = Nummeriert(5, 4);
    k.flecken.SetzeAn(0, MachFleck(0, 1.0f, 1.0f)); // on the rectangle's corner: moves
    k.flecken.SetzeAn(1, MachFleck(0, 3.5f, 2.5f)); // moves out and is removed
    k.flecken.SetzeAn(2, MachFleck(0, 4.5f, 1.5f)); // outside: stays
    k.VerschiebeBereich(1, 1, 3, 2, 1, 1);
    EXPECT_EQ(Zeile(k, 0), (Nummern{1, 2, 3, 4, 5}));
    EXPECT_EQ(Zeile(k, 1), (Nummern{11, 12, 13, 14, 15})); // vacated cells keep their content
    EXPECT_EQ(Zeile(k, 2), (Nummern{21, 22, 12, 13, 25}));
    EXPECT_EQ(Zeile(k, 3, 7), (Nummern{1031, 1032, 1033, 1034, 1035}));
    EXPECT_EQ(Zeile(k, 2, 7), (Nummern{1021, 1022, 1012, 1013, 1025}));
    ASSERT_TRUE(k.flecken.IstBelegt(0));
    EXPECT_EQ(k.flecken[0].px, 2.0f);
    EXPECT_EQ(k.flecken[0].py, 2.0f);
    EXPECT_FALSE(k.flecken.IstBelegt(1));
    EXPECT_EQ(k.flecken[2].px, 4.5f);

    // Upwards and left: rows top down.
    k = Nummeriert(5, 4);
    k.VerschiebeBereich(0, 0, 5, 4, -2, -1);
    EXPECT_EQ(Zeile(k, 0), (Nummern{13, 14, 15, 4, 5}));
    EXPECT_EQ(Zeile(k, 2), (Nummern{33, 34, 35, 24, 25}));
    EXPECT_EQ(Zeile(k, 3), (Nummern{31, 32, 33, 34, 35}));

    // A shift by the whole width moves no cell, but every decal leaves and is removed.
    k = Nummeriert(5, 4);
    k.flecken.SetzeAn(0, MachFleck(0, 2.0f, 2.0f));
    k.VerschiebeBereich(1, 1, 3, 2, 3, 0);
    EXPECT_EQ(Zeile(k, 1), (Nummern{11, 12, 13, 14, 15}));
    EXPECT_FALSE(k.flecken.IstBelegt(0));

    // Rectangles reaching over the map are clipped; ones beyond it do nothing.
    k = Nummeriert(5, 4);
    k.VerschiebeBereich(3, 2, 0xFFFFFFFFu, 0xFFFFFFFFu, -1, 0);
    EXPECT_EQ(Zeile(k, 2), (Nummern{21, 22, 23, 25, 25}));
    EXPECT_EQ(Zeile(k, 3), (Nummern{31, 32, 33, 35, 35}));
    k.VerschiebeBereich(5, 0, 3, 3, -1, 0);
    k.VerschiebeBereich(0, 0, 5, 4, INT32_MIN, INT32_MIN);
    EXPECT_EQ(Zeile(k, 0), (Nummern{1, 2, 3, 4, 5}));
}

TEST_F(KarteTest, KopiereBereich)
{
    Karte k = Nummeriert(4, 5);
    // Onto an overlapping target one row below: copied top down, so the first row repeats.
    k.KopiereBereich(0, 0, 2, 3, 2, 1);
    EXPECT_EQ(Zeile(k, 0), (Nummern{1, 2, 3, 4}));
    EXPECT_EQ(Zeile(k, 1), (Nummern{11, 12, 1, 2}));
    EXPECT_EQ(Zeile(k, 2), (Nummern{21, 22, 11, 12}));
    EXPECT_EQ(Zeile(k, 3), (Nummern{31, 32, 21, 22}));
    EXPECT_EQ(Zeile(k, 3, 7), (Nummern{1031, 1032, 1021, 1022}));

    k = Nummeriert(4, 5);
    k.KopiereBereich(0, 0, 4, 3, 0, 1);
    EXPECT_EQ(Zeile(k, 1), (Nummern{1, 2, 3, 4}));
    EXPECT_EQ(Zeile(k, 2), (Nummern{1, 2, 3, 4}));
    EXPECT_EQ(Zeile(k, 3), (Nummern{1, 2, 3, 4}));

    // Decals: the target's are replaced; a copy that lands in a later slot inside the source is copied again.
    k = Nummeriert(4, 5);
    k.flecken.SetzeAn(0, MachFleck(0, 0.5f, 0.5f));
    k.flecken.SetzeAn(1, MachFleck(0, 2.5f, 2.0f)); // in the target only: removed first
    k.flecken.SetzeAn(3, MachFleck(0, 3.5f, 4.5f)); // outside both
    k.KopiereBereich(0, 0, 2, 2, 1, 1);
    std::vector<std::pair<float, float>> lagen;
    for (const Fleck& f : k.flecken)
        lagen.emplace_back(f.px, f.py);
    EXPECT_EQ(lagen, (std::vector<std::pair<float, float>>{{0.5f, 0.5f}, {1.5f, 1.5f}, {2.5f, 2.5f}, {3.5f, 4.5f}}));

    // Clipped to the map at both ends.
    k = Nummeriert(4, 5);
    k.KopiereBereich(0, 0, 100, 100, 3, 4);
    EXPECT_EQ(Zeile(k, 4), (Nummern{41, 42, 43, 1}));
    k.KopiereBereich(4, 0, 1, 1, 0, 0);
    EXPECT_EQ(Zeile(k, 0), (Nummern{1, 2, 3, 4}));
}
}
