// TileCacheMutationTest.cpp -- every prefix, flipped bytes and huge counts of a valid "Tiles.defs" record: each
// read succeeds with consistent definitions or throws Quarn_Ausnahme and changes nothing.
#include <gtest/gtest.h>

#include "Speicher/TSpeicher.h"
#include "TileCacheTestHilfe.h"
#include "TileTestUmgebung.h"

using namespace Logik;

namespace
{
std::string Inhalt(const TileVerwaltung& tv)
{
    TSpeicher s;
    tv.SchreibeDefs(s);
    return std::string(reinterpret_cast<const char*>(s.GetDaten()), s.GetGroesse());
}

TEST(TileCache, MutierteSaetze)
{
    TileTestUmgebung u;
    TileVerwaltung& tv = u.Lade(kTestTiles);
    // Small containers keep the record short: a few thousand bytes instead of one per reserved slot.
    TSlotVektor<TileDaten> tiles;
    TSlotVektor<PixelMaske> masken;
    for (auto it = tv.tiles.begin(); it != tv.tiles.end(); ++it)
    {
        TileDaten t = *it;
        t.zerstoerSkript = "x();";
        tiles.SetzeAn(it.GetIndex(), t);
        masken.SetzeAn(it.GetIndex(), tv.masken[it.GetIndex()]);
    }
    tv.tiles = tiles;
    tv.masken = masken;
    tv.boeden.resize(2);
    tv.boeden[1] = TileCacheTest::BeispielBoden();
    const std::string gut = Inhalt(tv);
    // Both older tile versions take their own paths through the reader.
    const std::string alt = TileCacheTest::DefsMitTiles(64, {{1, TileCacheTest::TileSatz(256, zerstoerbar)},
                                                             {2, TileCacheTest::TileSatz(257, 0)}});

    size_t gelesen = 0, abgelehnt = 0;
    const auto versuche = [&](const std::string& bytes) {
        const std::string vorher = Inhalt(tv);
        TSpeicher s;
        s.SchreibeDaten(bytes.data(), uint32_t(bytes.size()));
        s.Zurueckspulen();
        try
        {
            tv.LiesDefs(s);
            ++gelesen;
        }
        catch (const Quarn_Ausnahme&)
        {
            ++abgelehnt;
            ASSERT_EQ(Inhalt(tv), vorher);
        }
        for (auto it = tv.tiles.begin(); it != tv.tiles.end(); ++it)
            ASSERT_TRUE(tv.masken.IstBelegt(it.GetIndex())) << it.GetIndex();
    };
    for (const std::string* satz : {&gut, &alt})
    {
        for (size_t n = 0; n < satz->size(); ++n)
            versuche(satz->substr(0, n));
        for (size_t i = 0; i < satz->size(); ++i)
            for (uint8_t maske : {0x01, 0x80, 0xFF})
            {
                std::string b = *satz;
                b[i] = char(b[i] ^ maske);
                versuche(b);
            }
        // The positions of the 64-bit counts are not known from outside: every 8-byte window gets huge values.
        for (size_t i = 0; i + 8 <= satz->size(); i += 4)
            for (uint64_t gross : {uint64_t(0x00007F7F7F7F7F7F), ~uint64_t(0), uint64_t(TileVerwaltung::MaxIndex)})
            {
                std::string b = *satz;
                b.replace(i, 8, TileCacheTest::Be64(gross));
                versuche(b);
            }
    }
    // The unchanged records read, and the clean prefixes do not.
    versuche(gut);
    EXPECT_EQ(Inhalt(tv), gut);
    EXPECT_GT(gelesen, 1u);
    EXPECT_GT(abgelehnt, gut.size());
}
}
