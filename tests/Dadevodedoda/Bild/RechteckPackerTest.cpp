// RechteckPackerTest.cpp -- placement order, free-list splitting and merging, full areas.
#include <gtest/gtest.h>

#include "Bild/Quarn_RechteckPacker.h"

namespace
{
using R = Quarn_RechteckPacker::Rechteck;

// The first request splits the empty area into a strip to the right, as high as the placed
// rectangle, and the full-width rest below it. The second fits the strip at x 100, which leaves
// the list, and its two remainders are appended: 512 - 130 = 382 wide beside it, 50 - 30 = 20 high
// below it.
TEST(RechteckPacker, ZweiPlatzierungenInLeererFlaeche)
{
    Quarn_RechteckPacker p;
    p.Init(512, 512, 8);
    uint32_t x = 99, y = 99;
    ASSERT_TRUE(p.FindePlatz(100, 50, x, y));
    EXPECT_EQ(x, 0u);
    EXPECT_EQ(y, 0u);
    EXPECT_EQ(p.frei, (std::vector<R>{{100, 0, 412, 50}, {0, 50, 512, 462}}));
    ASSERT_TRUE(p.FindePlatz(30, 30, x, y));
    EXPECT_EQ(x, 100u);
    EXPECT_EQ(y, 0u);
    EXPECT_EQ(p.frei, (std::vector<R>{{0, 50, 512, 462}, {130, 0, 382, 30}, {100, 30, 412, 20}}));
    EXPECT_EQ(p.benutzt, (std::vector<R>{{0, 0, 100, 50}, {100, 0, 30, 30}}));
}

TEST(RechteckPacker, VolleBreitePasstEinPixelMehrNicht)
{
    Quarn_RechteckPacker p;
    p.Init(512, 512, 0);
    uint32_t x = 7, y = 7;
    EXPECT_FALSE(p.FindePlatz(513, 1, x, y));
    // A failed search leaves the output coordinates as the caller set them.
    EXPECT_EQ(x, 7u);
    EXPECT_TRUE(p.benutzt.empty());
    ASSERT_TRUE(p.FindePlatz(512, 10, x, y));
    EXPECT_EQ(x, 0u);
    EXPECT_EQ(y, 0u);
}

TEST(RechteckPacker, FuelltFlaecheLueckenlosUndScheitertDannOhneAenderung)
{
    // 16 squares of 16 fill a 64 x 64 area in rows; the next search fails and changes nothing.
    Quarn_RechteckPacker p;
    p.Init(64, 64, 16);
    for (uint32_t i = 0; i < 16; ++i)
    {
        uint32_t x, y;
        ASSERT_TRUE(p.FindePlatz(16, 16, x, y)) << i;
        // Four squares fit a row, so i = 5 gives 5 / 4 * 16 = 16, the second row.
        EXPECT_EQ(y, i / 4 * 16) << i;
    }
    const auto frei = p.frei;
    const auto benutzt = p.benutzt;
    uint32_t x, y;
    EXPECT_FALSE(p.FindePlatz(1, 1, x, y));
    EXPECT_EQ(p.frei, frei);
    EXPECT_EQ(p.benutzt, benutzt);
    // Strict comparisons let neighbours share an edge; a pair overlaps when both its x and y
    // ranges intersect.
    for (size_t a = 0; a < benutzt.size(); ++a)
        for (size_t b = a + 1; b < benutzt.size(); ++b)
            EXPECT_FALSE(benutzt[a].x < benutzt[b].x + 16 && benutzt[b].x < benutzt[a].x + 16 &&
                         benutzt[a].y < benutzt[b].y + 16 && benutzt[b].y < benutzt[a].y + 16);
}

TEST(RechteckPacker, FreieRechteckeVerschmelzenEinmal)
{
    struct Fall
    {
        R p, q, ergebnis;
    } faelle[] = {
        {{0, 10, 5, 5}, {0, 4, 5, 6}, {0, 4, 5, 11}},  // above
        {{0, 10, 5, 5}, {0, 15, 5, 2}, {0, 10, 5, 7}}, // below
        {{10, 0, 5, 5}, {4, 0, 6, 5}, {4, 0, 11, 5}},  // left
        {{10, 0, 5, 5}, {15, 0, 3, 5}, {10, 0, 8, 5}}, // right
    };
    for (const Fall& f : faelle)
    {
        // A fresh packer per case leaves one merge candidate, so the result depends on the shared
        // edge alone.
        Quarn_RechteckPacker p;
        p.frei = {f.p};
        p.AddFreiesRechteck(f.q);
        EXPECT_EQ(p.frei, std::vector<R>{f.ergebnis});
    }
    Quarn_RechteckPacker p;
    p.frei = {{0, 0, 5, 5}};
    p.AddFreiesRechteck({1, 5, 5, 5}); // offset by one: appended
    EXPECT_EQ(p.frei.size(), 2u);
}

TEST(RechteckPacker, RiesigeMasseLaufenNichtUeber)
{
    Quarn_RechteckPacker p;
    p.Init(0xFFFFFFFFu, 0xFFFFFFFFu, 0);
    uint32_t x, y;
    ASSERT_TRUE(p.FindePlatz(0xFFFFFFF0u, 16, x, y));
    // In 32 bits 0xFFFFFFF0 + 0x20 wraps to 0x10, which would seem to fit. Just 15 columns are
    // left beside the first rectangle, so row 0 must be refused, while a place further down is
    // allowed. The && keeps y from being read after a failed search.
    EXPECT_FALSE(p.FindePlatz(0x20, 16, x, y) && y == 0);
}
} // namespace
