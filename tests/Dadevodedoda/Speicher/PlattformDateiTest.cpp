// PlattformDateiTest.cpp -- the one way the game writes files: temporary, sync, rename, sync of the folder;
// and the removal of temporaries a crash left behind.
#include <gtest/gtest.h>

#include "PlattformDatei.h"
#include "TestDatei.h"
#include "TestOrdner.h"

TEST(PlattformDatei, SchreibtSicherUndLaesstNichtsZurueck)
{
    TestOrdner ordner;
    const auto ziel = ordner.pfad / "Grafik.defs";
    // The old content is longer than the new, so a write into the existing file without truncating
    // it would leave a visible tail.
    SchreibeTestDatei(ziel, "ein alter, laengerer Inhalt");
    std::string fehler;
    // The length is passed separately and excludes the terminating zero, which is why exactly
    // three bytes are expected back.
    ASSERT_TRUE(PlattformDatei::SchreibeSicher(ziel, "neu", 3, &fehler)) << fehler;
    EXPECT_EQ(LiesTestDatei(ziel), "neu");
    EXPECT_FALSE(std::filesystem::exists(ordner.pfad / "Grafik.defs.tmp"));

    // A link in the temporary's place is not written through.
    SchreibeTestDatei(ordner.pfad / "fremd", "fremd");
    std::filesystem::create_symlink(ordner.pfad / "fremd", ordner.pfad / "Grafik.defs.tmp");
    // The write has to fail while opening the temporary, before the rename, so that both the
    // link's target and the destination keep their content.
    EXPECT_FALSE(PlattformDatei::SchreibeSicher(ziel, "anders", 6, &fehler));
    // `rfind` with position 0 tests for a prefix: the message starts with the step that failed.
    EXPECT_EQ(fehler.rfind("open \"", 0), 0u) << fehler;
    EXPECT_EQ(LiesTestDatei(ordner.pfad / "fremd"), "fremd");
    EXPECT_EQ(LiesTestDatei(ziel), "neu");
}

// Only regular files whose name ends in ".tmp" count as leftovers. The others are near misses: a
// longer extension, a name without the dot, and a folder with the matching ending.
TEST(PlattformDatei, ResteVonAbgebrochenemSchreibenWerdenEntfernt)
{
    TestOrdner ordner;
    for (const char* name :
         {"Tiles.defs.tmp", "Grafik_nm.bgfx.tmp", "Partikel.defs.tmp", "Tiles.defs", "a.tmpl", "tmp"})
        SchreibeTestDatei(ordner.pfad / name, "x");
    std::filesystem::create_directories(ordner.pfad / "ordner.tmp");
    EXPECT_EQ(PlattformDatei::EntferneReste(ordner.pfad), 3);
    for (const char* name : {"Tiles.defs.tmp", "Grafik_nm.bgfx.tmp", "Partikel.defs.tmp"})
        EXPECT_FALSE(std::filesystem::exists(ordner.pfad / name)) << name;
    for (const char* name : {"Tiles.defs", "a.tmpl", "tmp", "ordner.tmp"})
        EXPECT_TRUE(std::filesystem::exists(ordner.pfad / name)) << name;
    // A folder that does not exist is no error and simply gives zero removals.
    EXPECT_EQ(PlattformDatei::EntferneReste(ordner.pfad / "gibtsnicht"), 0);
}
