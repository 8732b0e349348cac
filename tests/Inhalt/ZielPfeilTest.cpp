// ZielPfeilTest.cpp -- the objective arrow of the shipped sprite sheet takes the colour a level gives its objective.
#include <algorithm>

#include <gtest/gtest.h>

#include "Bild/Quarn_Bild.h"
#include "InhaltUmgebung.h"

namespace
{
// The renderer tints graphic 72, the arrow cut from Grafiken.png at (459, 200), 96 x 96, with the objective's
// colour: only a white arrow shows that colour (story_00 asks for gold); a coloured one mixes its own into it.
TEST(InhaltZielPfeil, DasPfeilbildIstWeissUndNimmtDieFarbeDesZiels)
{
    Quarn_Bild bild;
    ASSERT_TRUE(bild.LadeBildAusDatei(Inhalt::gQuelle / "Daten" / "Grafiken.png"));
    Quarn_Bild rgba(bild.breite, bild.hoehe, PXFMT_A8R8G8B8, 1);
    bild.Kopiere(rgba);
    ASSERT_GE(rgba.breite, 555u);
    ASSERT_GE(rgba.hoehe, 296u);
    int gedeckt = 0, bunt = 0;
    for (uint32_t y = 200; y < 296; ++y)
        for (uint32_t x = 459; x < 555; ++x)
        {
            const uint32_t p = reinterpret_cast<const uint32_t*>(rgba.pixel + size_t(y) * rgba.pitch)[x];
            if ((p >> 24) < 128)
                continue;
            ++gedeckt;
            const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
            bunt += std::min({r, g, b}) < 240;
        }
    EXPECT_GT(gedeckt, 2000) << "the arrow is not where the graphics manager cuts it";
    EXPECT_EQ(bunt, 0) << "of " << gedeckt << " arrow pixels, not white";
}
}
