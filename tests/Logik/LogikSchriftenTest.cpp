// LogikSchriftenTest.cpp -- the four shared fonts: which TrueType file serves each language, and the failures
// when neither the file nor the default font gives glyphs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Kern/Quarn_Ausnahme.h"
#include "LogMitschnitt.h"
#include "Logik.h"
#include "Schrift/Quarn_Font3D.h"
#include "Schrift/Quarn_FontSammlung.h"
#include "Sprache/Quarn_Lokalisierung.h"

namespace
{
namespace fs = std::filesystem;

// Runs Logik::ErstelleFonts against a data folder that starts without fonts, so each test decides
// through symlinks which TrueType files can be found. The language index, set before the call,
// picks the files, and the results are read from the four global font pointers. Folder, language
// and fonts are process-wide state, so SetUp saves the first two and TearDown frees the fonts and
// puts both back.
class LogikSchriftenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vorherDaten = Logik::gDatenVerzeichnis;
        vorherSprache = Quarn_Lokalisierung::GetIndex();
        // Joining with "" leaves a trailing separator, which AusSammlung relies on when it appends
        // the bare file name.
        Logik::gDatenVerzeichnis = (daten.pfad / "").string();
    }
    void TearDown() override
    {
        Logik::GibFontsFrei();
        Quarn_Lokalisierung::Wechsle(vorherSprache);
        Logik::gDatenVerzeichnis = vorherDaten;
    }
    // The game's font under its data name.
    void Schrift(const char* name)
    {
        fs::create_symlink(fs::path(TELLWICK_QUELLE) / "Daten" / name, daten.pfad / name);
    }
    static void Standardschrift()
    {
        // A failed ASSERT leaves just this helper; the calling test runs on.
        ASSERT_TRUE(gFontSammlung.LadeStandardSchriftart(std::string(TELLWICK_QUELLE) + "/Daten/font16.fnt"));
    }
    std::shared_ptr<Quarn_Font3D> AusSammlung(const char* datei, unsigned groesse) const
    {
        // The key is full path plus pixel size, and a missing entry comes back as null.
        const auto it = gFontSammlung.schriftarten.find({Logik::gDatenVerzeichnis + datei, groesse});
        return it == gFontSammlung.schriftarten.end() ? nullptr : it->second;
    }

    TestOrdner daten;
    std::string vorherDaten;
    int vorherSprache = 0;
};

TEST_F(LogikSchriftenTest, DieSpracheWaehltDenZeichensatz)
{
    Schrift("guifont.ttf");
    Schrift("uptown.ttf");
    Schrift("guifont_ext.ttf");
    struct Fall
    {
        int sprache;
        const char* zeile;
        const char* text;
        const char* anzeige;
    } faelle[] = {
        {0, "Creating fonts, reduced character set", "guifont.ttf", "uptown.ttf"},
        {1, "Creating fonts, reduced character set", "guifont.ttf", "uptown.ttf"},
        {2, "Creating fonts, full character set", "guifont_ext.ttf", "guifont_ext.ttf"},
        {7, "Creating fonts, full character set", "guifont_ext.ttf", "guifont_ext.ttf"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.sprache);
        Quarn_Lokalisierung::Wechsle(f.sprache);
        LogMitschnitt log;
        // Holding the previous font keeps its address from being reused, so the pointer comparison
        // below is meaningful.
        const auto vorher = Logik::gSchriftKlein;
        Logik::ErstelleFonts();
        EXPECT_TRUE(log.Enthaelt(f.zeile));
        EXPECT_EQ(Logik::gSchriftKlein, AusSammlung(f.text, 20));
        EXPECT_EQ(Logik::gSchriftMittel, AusSammlung(f.text, 28));
        EXPECT_EQ(Logik::gSchriftGross, AusSammlung(f.text, 128));
        EXPECT_EQ(Logik::gPartikelSchrift, AusSammlung(f.anzeige, 32));
        // Two nulls would pass the comparisons above, so this rules that out. Below, 128 against
        // 20 pixels is a ratio of 6.4, which leaves room over the factor 4.
        ASSERT_NE(Logik::gSchriftKlein, nullptr);
        // Generated from the TrueType file: the line height follows the pixel size, and Cyrillic is there.
        EXPECT_GT(Logik::gSchriftGross->zeilenhoehe, 4 * Logik::gSchriftKlein->zeilenhoehe);
        EXPECT_TRUE(Logik::gSchriftKlein->HatGlyphe(0x0416));
        // Language 2 is where the text file changes, from guifont.ttf to guifont_ext.ttf; 0 to 1
        // and 2 to 7 keep theirs.
        if (f.sprache == 2)
        {
            EXPECT_NE(Logik::gSchriftKlein, vorher);
        }
    }
}

TEST_F(LogikSchriftenTest, FehlendeDateiNimmtDieStandardschrift)
{
    // Loaded from the source tree, since the test's own folder stays empty.
    Standardschrift();
    Quarn_Lokalisierung::Wechsle(0);
    Logik::ErstelleFonts();
    EXPECT_EQ(Logik::gSchriftKlein, gFontSammlung.standard);
    EXPECT_EQ(Logik::gPartikelSchrift, gFontSammlung.standard);
}

TEST_F(LogikSchriftenTest, OhneGlyphenWirftErstelleFonts)
{
    Quarn_Lokalisierung::Wechsle(0);
    // Neither a text font nor a default font: the first size already fails.
    try
    {
        Logik::ErstelleFonts();
        FAIL() << "keine Ausnahme";
    }
    catch (const Quarn_Ausnahme& a)
    {
        EXPECT_EQ(a.meldung, "No font - no writing on screen");
        EXPECT_EQ(a.funktion, "Logik::ErstelleFonts");
    }
    // The throw came at size 20, before the 28 pixel font was assigned.
    EXPECT_EQ(Logik::gSchriftMittel, nullptr);

    // The text font exists but the display font does not: the three text fonts keep their new values.
    Schrift("guifont.ttf");
    try
    {
        Logik::ErstelleFonts();
        FAIL() << "keine Ausnahme";
    }
    catch (const Quarn_Ausnahme& a)
    {
        EXPECT_EQ(a.meldung, "No particle font");
        EXPECT_EQ(a.funktion, "Logik::ErstelleFonts");
    }
    EXPECT_EQ(Logik::gSchriftGross, AusSammlung("guifont.ttf", 128));
    // The global is set even though the call threw, so a non-null pointer does not prove that
    // there are glyphs.
    ASSERT_NE(Logik::gPartikelSchrift, nullptr);
    EXPECT_TRUE(Logik::gPartikelSchrift->buchstaben.empty());
}
}
