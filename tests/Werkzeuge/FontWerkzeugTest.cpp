// FontWerkzeugTest.cpp -- the font tool as it is run: the generator's lines reach its error output, a font of which
// not one character renders is refused with the tool's error code and the output left as it was, and a font that
// renders in part is written with its missing characters named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestDatei.h"
#include "TestOrdner.h"
#include "WerkzeugLauf.h"

// Its own namespace: the test files of a program are compiled in bundles.
namespace fontwerkzeug
{
namespace fs = std::filesystem;

// A font of the fuzz target's corpus (tools/mache-schriftkorpus) as a TrueType file: its first byte is the target's
// pixel size.
fs::path KorpusSchrift(const char* name, const fs::path& ordner)
{
    const std::string datei = LiesTestDatei(fs::path(TELLWICK_QUELLE) / "fuzz" / "korpus" / "Schrift" / name);
    EXPECT_GT(datei.size(), 100u) << name;
    const fs::path ttf = ordner / (std::string(name) + ".ttf");
    SchreibeTestDatei(ttf, datei.substr(1));
    return ttf;
}

WerkzeugLauf Rendere(const fs::path& ttf, const char* groesse, const fs::path& ziel, const fs::path& ordner)
{
    return FuehreWerkzeugAus(FONTWERKZEUG, {ttf.string(), groesse, ziel.string()}, ordner / "ausgabe.txt");
}

TEST(FontWerkzeug, OhneEinZeichenWirdNichtsGeschrieben)
{
    TestOrdner ordner;
    // No glyph of the font has an outline: each of the 230 characters of the set is one the generator cannot render.
    const fs::path ttf = KorpusSchrift("leer_p20.bin", ordner.pfad);
    const fs::path ziel = ordner.pfad / "leer.fnt";
    for (const char* groesse : {"20", "28", "32"})
    {
        SCOPED_TRACE(groesse);
        // The font that was there stays.
        SchreibeTestDatei(ziel, "alt");
        const WerkzeugLauf lauf = Rendere(ttf, groesse, ziel, ordner.pfad);
        ASSERT_TRUE(WIFEXITED(lauf.status)) << lauf.ausgabe;
        EXPECT_EQ(WEXITSTATUS(lauf.status), 1) << lauf.ausgabe;
        EXPECT_NE(lauf.ausgabe.find("230 nicht renderbare Zeichen: '''=39,"), std::string::npos) << lauf.ausgabe;
        EXPECT_NE(lauf.ausgabe.find(ttf.string() + ": kein Zeichen in " + groesse + " Pixeln renderbar, " +
                                    ziel.string() + " nicht geschrieben"),
                  std::string::npos)
            << lauf.ausgabe;
        EXPECT_EQ(LiesTestDatei(ziel), "alt");
    }
}

TEST(FontWerkzeug, EineTeilweiseRenderbareSchriftWirdMitIhrenLueckenGeschrieben)
{
    TestOrdner ordner;
    // Only "0ABa" map to a glyph that renders; the others fall back to one far taller than the staging picture.
    const fs::path ttf = KorpusSchrift("hoch_p20.bin", ordner.pfad);
    const fs::path ziel = ordner.pfad / "hoch.fnt";
    const WerkzeugLauf lauf = Rendere(ttf, "20", ziel, ordner.pfad);
    ASSERT_TRUE(WIFEXITED(lauf.status)) << lauf.ausgabe;
    EXPECT_EQ(WEXITSTATUS(lauf.status), 0) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("226 nicht renderbare Zeichen: "), std::string::npos) << lauf.ausgabe;
    EXPECT_EQ(LiesTestDatei(ziel).substr(0, 4), "FNTH");
}

TEST(FontWerkzeug, UnlesbareSchriftNenntDieDatei)
{
    TestOrdner ordner;
    const fs::path ttf = ordner.pfad / "kaputt.ttf";
    SchreibeTestDatei(ttf, "keine Schrift");
    const fs::path ziel = ordner.pfad / "kaputt.fnt";
    const WerkzeugLauf lauf = Rendere(ttf, "20", ziel, ordner.pfad);
    ASSERT_TRUE(WIFEXITED(lauf.status)) << lauf.ausgabe;
    EXPECT_EQ(WEXITSTATUS(lauf.status), 1) << lauf.ausgabe;
    EXPECT_NE(lauf.ausgabe.find("!Schriftart \"" + ttf.string() + "\" nicht lesbar mit Fehlercode "), std::string::npos)
        << lauf.ausgabe;
    EXPECT_FALSE(fs::exists(ziel));
}
}
