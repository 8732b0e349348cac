// KartenBildTest.cpp -- the survival start page's map pictures, loaded from the data folder as the page loads them,
// show what the maps' descriptions name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "Bild/Quarn_Bild.h"
#include "InhaltTest.h"
#include "Modi/ModusHilfe.h"
#include "Sprache/Quarn_Lokalisierung.h"

namespace
{
using namespace Inhalt;

struct Benannt
{
    const char* karte;
    // What the English description names, and the colour it has in the picture.
    const char* wort;
    std::function<bool(int r, int g, int b)> farbe;
};

// The barn's red planks (not the crates' brown) and the pond's blue water (not the grass or the grey walls).
const Benannt gBenannt[] = {
    {"surv_hof", "barn", [](int r, int g, int b) { return r > 100 && r > g + 60 && r > b + 60; }},
    {"surv_teich", "pond", [](int r, int g, int b) { return b > 110 && b > r + 50 && b > g + 20; }},
};

using KartenBild = InhaltTest;

TEST_F(KartenBild, JedesBildZeigtWasSeinTextNennt)
{
    const auto karten = Spiel::ListeModusLevel("surv_");
    ASSERT_EQ(karten.size(), std::size(gBenannt)) << "a survival map without a line here";
    for (const Benannt& b : gBenannt)
    {
        SCOPED_TRACE(b.karte);
        ASSERT_NE(std::find(karten.begin(), karten.end(), std::string(b.karte) + ".lvl"), karten.end());
        const std::string text = Quarn_Lokalisierung::Uebersetze((std::string(b.karte) + "_text").c_str());
        ASSERT_NE(text.find(b.wort), std::string::npos) << "the description no longer names the " << b.wort << ": "
                                                         << text;
        Quarn_Bild bild;
        ASSERT_TRUE(bild.LadeBildAusDatei(Logik::gDatenVerzeichnis + b.karte + ".png"));
        Quarn_Bild rgba(bild.breite, bild.hoehe, PXFMT_A8R8G8B8, 1);
        bild.Kopiere(rgba);
        ASSERT_GT(rgba.breite * rgba.hoehe, 10000u);
        uint32_t treffer = 0;
        for (uint32_t y = 0; y < rgba.hoehe; ++y)
            for (uint32_t x = 0; x < rgba.breite; ++x)
            {
                const uint32_t p = reinterpret_cast<const uint32_t*>(rgba.pixel + size_t(y) * rgba.pitch)[x];
                treffer += b.farbe(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF));
            }
        // At least a fiftieth of the picture: the maps are about 30 by 20 cells, a barn or a pond a dozen or more.
        EXPECT_GT(treffer * 50, rgba.breite * rgba.hoehe)
            << "the picture shows no " << b.wort << ": " << treffer << " of " << rgba.breite * rgba.hoehe
            << " pixels in its colour";
    }
}
}
