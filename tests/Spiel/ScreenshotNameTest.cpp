// ScreenshotNameTest.cpp -- screenshot numbering: taken names are skipped, the counter stays at the free one,
// and a full folder gives no name at all.
#include <gtest/gtest.h>

#include "ScreenshotName.h"
#include "TestDatei.h"
#include "TestOrdner.h"

namespace
{
void Lege(const TestOrdner& ordner, const char* name) { SchreibeTestDatei(ordner.pfad / name, "x"); }

TEST(ScreenshotName, UeberspringtBelegteNamenUndBleibtStehen)
{
    TestOrdner ordner;
    unsigned zaehler = 0;
    EXPECT_EQ(Spiel::FindeScreenshotName(ordner.pfad, zaehler), ordner.pfad / "screenshot0000.png");
    EXPECT_EQ(zaehler, 0u);

    Lege(ordner, "screenshot0000.png");
    Lege(ordner, "screenshot0001.png");
    Lege(ordner, "screenshot0003.png");
    EXPECT_EQ(Spiel::FindeScreenshotName(ordner.pfad, zaehler), ordner.pfad / "screenshot0002.png");
    EXPECT_EQ(zaehler, 2u);
    Lege(ordner, "screenshot0002.png");
    EXPECT_EQ(Spiel::FindeScreenshotName(ordner.pfad, zaehler), ordner.pfad / "screenshot0004.png");

    // A number freed below the counter is not taken again.
    std::filesystem::remove(ordner.pfad / "screenshot0000.png");
    EXPECT_EQ(Spiel::FindeScreenshotName(ordner.pfad, zaehler), ordner.pfad / "screenshot0004.png");
}

TEST(ScreenshotName, VollerOrdnerGibtKeinenNamen)
{
    TestOrdner ordner;
    for (unsigned i = 9990; i <= 9999; ++i)
        Lege(ordner, ("screenshot" + std::to_string(i) + ".png").c_str());
    unsigned zaehler = 9990;
    EXPECT_EQ(Spiel::FindeScreenshotName(ordner.pfad, zaehler), std::nullopt);
    EXPECT_EQ(Spiel::FindeScreenshotName(ordner.pfad, zaehler), std::nullopt);
    std::filesystem::remove(ordner.pfad / "screenshot9995.png");
    EXPECT_EQ(Spiel::FindeScreenshotName(ordner.pfad, zaehler), std::nullopt);
}
}
