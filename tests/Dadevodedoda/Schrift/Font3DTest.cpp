// Font3DTest.cpp -- glyphs, writing, aligning and box layout of bitmap fonts, and the font file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "AtlasTestHilfe.h"
#include "LogMitschnitt.h"
#include "Schrift/Quarn_Font3D.h"
#include "Speicher/TSpeicher.h"

namespace
{
// Glyphs 'A' to 'Z' and '.': 8 x 10 graphics (the dot 2 x 10), offsets (1, 2) (the dot (0, 2)), advance 9
// (the dot 1);
// line height 10. At size 10 a letter advances 10, the dot 2, a missing glyph 3.
void Fuelle(Quarn_Font3D& f)
{
    for (uint32_t c = 'A'; c <= 'Z'; ++c)
    {
        const Quarn_Bild b = MusterBild(8, 10, c);
        // A failed ASSERT leaves just this helper; the calling test goes on with a partly filled
        // font.
        ASSERT_TRUE(f.AddBuchstabe(c, b, 0, 0, 8, 10, 1, 2, 9, 10));
    }
    const Quarn_Bild p = MusterBild(2, 10, '.');
    ASSERT_TRUE(f.AddBuchstabe('.', p, 0, 0, 2, 10, 0, 2, 1, 10));
}

// The queued glyph instances are what the tests measure, so they must be read before Zeichne
// empties the list.
const std::vector<Quarn_GrafikInstanz>& Queue(Quarn_Font3D& f) { return f.atlas.liste.instanzen; }

TEST(Font3D, ErsterBuchstabeSetztHoeheUndAbweichendeWirdAbgelehnt)
{
    LogMitschnitt log;
    Quarn_Font3D f;
    EXPECT_EQ(f.zeilenhoehe, 0.0f);
    Fuelle(f);
    EXPECT_EQ(f.zeilenhoehe, 10.0f);
    EXPECT_EQ(f.groesse, 10.0f);
    EXPECT_EQ(f.skalierung, 1.0f);
    EXPECT_EQ(f.buchstaben.size(), 128u);
    EXPECT_EQ(f.buchstaben['C'].vorschub, 9);
    const Quarn_Bild b = MusterBild(8, 12, 1);
    // The line height of 12 differs from the 10 set by the first glyph. The refusal must leave no
    // trace of 'a' in the font.
    EXPECT_FALSE(f.AddBuchstabe('a', b, 0, 0, 8, 12, 0, 0, 9, 12));
    EXPECT_FALSE(f.HatGlyphe('a'));
    EXPECT_TRUE(log.Enthaelt("!Quarn_Font3D::AddBuchstabe( 'a', ..., 0, 0, 8, 12): Neuer Buchstabe hat abweichende "
                             "Höhe (12 anstatt 10)."));
    EXPECT_TRUE(HatMuster(f.atlas.GetGrafikdaten('Q'), 'Q'));
}

TEST(Font3D, SchreibenSetztStiftUndVorschub)
{
    Quarn_Font3D f;
    Fuelle(f);
    // The bytes C3 A4 are one UTF-8 character, so they advance the pen by 3 once, not once per
    // byte.
    f.SchreibeText(100, 50, "AB C\xC3\xA4.");
    const auto& q = Queue(f);
    ASSERT_EQ(q.size(), 4u);
    // Pen at y - 4, glyph offset (1, 2); advance 9 + 1; space and the unknown 'ä' 3 each.
    const float xs[] = {101, 111, 124, 136}, quelleB[] = {8, 8, 8, 2};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(q[i].zielX, xs[i]) << i;
        EXPECT_FLOAT_EQ(q[i].zielY, 48) << i;
        EXPECT_FLOAT_EQ(q[i].zielZ, 0.5f);
        EXPECT_FLOAT_EQ(q[i].breite, quelleB[i]);
        EXPECT_FLOAT_EQ(q[i].hoehe, 10);
        EXPECT_FLOAT_EQ(q[i].r, 1);
        EXPECT_FLOAT_EQ(q[i].a, 1);
        EXPECT_EQ(q[i].winkel, 0.0f);
        EXPECT_EQ(q[i].drehpunkt, 0.0f);
    }
    EXPECT_FLOAT_EQ(f.GetTextBreite("AB C\xC3\xA4."), 10 + 10 + 3 + 10 + 3 + 2);
    EXPECT_FLOAT_EQ(f.GetTextBreite("   "), 9.0f);
    EXPECT_FLOAT_EQ(f.GetTextBreite(nullptr), 0.0f);
    f.atlas.liste.instanzen.clear();
    // Missing glyphs have a width but queue nothing.
    f.SchreibeText(0, 0, "   ");
    EXPECT_TRUE(Queue(f).empty());
}

TEST(Font3D, SkalierungUndWinkel)
{
    Quarn_Font3D f;
    Fuelle(f);
    f.groesse = 20;
    f.skalierung = 2;
    f.farbe = TAlphaFarbe(0.5f, 2.0f, 0, -0.5f);
    f.winkel = float(M_PI / 2);
    f.SchreibeText(0, 100, "AB");
    const auto& q = Queue(f);
    ASSERT_EQ(q.size(), 2u);
    // Pen y - 20 x 4 / 10; offsets scaled, not rotated; the second glyph one advance (18 + 2) down.
    EXPECT_FLOAT_EQ(q[0].zielX, 2);
    EXPECT_FLOAT_EQ(q[0].zielY, 92 + 4);
    // The cosine of the float nearest to a quarter turn is not exactly 0, so x is compared with a
    // tolerance.
    EXPECT_NEAR(q[1].zielX, 2, 1e-4);
    EXPECT_FLOAT_EQ(q[1].zielY, 92 + 4 + 20);
    EXPECT_FLOAT_EQ(q[0].breite, 16);
    EXPECT_FLOAT_EQ(q[0].winkel, float(M_PI / 2));
    // Colours are queued as given, unclamped.
    EXPECT_FLOAT_EQ(q[0].g, 2.0f);
    EXPECT_FLOAT_EQ(q[0].a, -0.5f);
}

TEST(Font3D, Ausrichtung)
{
    struct Fall
    {
        int h, v;
        float x, y;
    } faelle[] = {{0, 0, 100, 50}, {2, 0, 80, 50}, {1, 0, 90, 50}, {0, 8, 100, 40}, {0, 4, 100, 45}, {2, 8, 80, 40}};
    for (const Fall& fall : faelle)
    {
        Quarn_Font3D f;
        Fuelle(f);
        f.ausrichtungH = fall.h;
        f.ausrichtungV = fall.v;
        f.SchreibeAusgerichtet(100, 50, "AA");
        ASSERT_EQ(Queue(f).size(), 2u);
        EXPECT_NEAR(Queue(f)[0].zielX, fall.x + 1, 1e-4) << fall.h << " " << fall.v;
        EXPECT_NEAR(Queue(f)[0].zielY, fall.y - 4 + 2, 1e-4) << fall.h << " " << fall.v;
    }
    Quarn_Font3D f;
    Fuelle(f);
    f.ausrichtungH = 2;
    f.SchreibeFormatiert(100, 50, "%c%d", 'A', 7);
    ASSERT_EQ(Queue(f).size(), 1u); // '7' has no glyph but counts 3
    // The width to the right edge is 10 for the letter plus 3 for the missing digit, so the pen
    // starts at 87.
    EXPECT_FLOAT_EQ(Queue(f)[0].zielX, 100 - 13 + 1);
}

// One box layout with its expected line starts. In "ZweiWorteMitte" the text is 43 wide and the
// box 40, so it breaks at the space; each word is 20 wide and starts at 10 + (40 - 20) / 2 = 20.
// In "Unten" two lines are 10 + 11 = 21 high, so the first begins at 100 + 100 - 21 = 179.
struct BoxFall
{
    const char* name;
    const char* text;
    float breite, hoehe;
    int h, v;
    std::vector<std::pair<float, float>> erste; // pen (x, y) of each line's first glyph
};

class Font3DBox : public ::testing::TestWithParam<BoxFall>
{
};

TEST_P(Font3DBox, Zeilen)
{
    const BoxFall& b = GetParam();
    Quarn_Font3D f;
    Fuelle(f);
    f.ausrichtungH = b.h;
    f.ausrichtungV = b.v;
    // The text goes through "%s" so that it is never taken as a format string itself.
    f.SchreibeInRechteck(10, 100, b.breite, b.hoehe, "%s", b.text);
    std::vector<std::pair<float, float>> erste;
    float letztesY = -1e9f;
    // The lines are rebuilt from the queue: a change in height opens a new one. Adding 4 and
    // taking off 2 and 1 undoes the pen shift and the letter offset, so each line in the table
    // must begin with a letter, not with the dot.
    for (const auto& g : Queue(f))
        if (g.zielY + 4 - 2 != letztesY)
        {
            letztesY = g.zielY + 4 - 2;
            erste.emplace_back(g.zielX - 1, letztesY);
        }
    ASSERT_EQ(erste.size(), b.erste.size());
    for (size_t i = 0; i < erste.size(); ++i)
    {
        EXPECT_NEAR(erste[i].first, b.erste[i].first, 1e-4) << i;
        EXPECT_NEAR(erste[i].second, b.erste[i].second, 1e-4) << i;
    }
}

// Lines are 11 apart (height 10 + 1). "..." is 6 wide.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, Font3DBox,
    ::testing::Values(BoxFall{"SchnittImWort", "ABCDEF", 35, 100, 0, 0, {{10, 100}, {10, 111}}},
                      BoxFall{"ZweiWorteMitte", "AB CD", 40, 100, 1, 0, {{20, 100}, {20, 111}}},
                      BoxFall{"ZweiWorteRechts", "AB CD", 40, 100, 2, 0, {{30, 100}, {30, 111}}},
                      BoxFall{"Unten", "AB CD", 40, 100, 0, 8, {{10, 100 + 100 - 21}, {10, 100 + 100 - 10}}},
                      BoxFall{"MitteVertikal", "AB", 40, 30, 0, 4, {{10, 110}}},
                      BoxFall{"HoeheNull", "ABCDEFGH", 30, 0, 0, 0, {{10, 100}}},
                      BoxFall{"Zeilenumbrueche", "AB\n\nCD", 100, 100, 0, 0, {{10, 100}, {10, 122}}},
                      BoxFall{"PunkteAufLetzterZeile", "AB CD EFGH IJ", 50, 22, 0, 0, {{10, 100}, {10, 111}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Font3D, PunkteStehenAmEndeDerLetztenZeile)
{
    Quarn_Font3D f;
    Fuelle(f);
    // A box of height 0 still gets one line. "AB" and the dots are 20 + 6 = 26 wide and fit into
    // 30; a third letter would make 36.
    f.SchreibeInRechteck(0, 0, 30, 0, "ABCDEFGH");
    const auto& q = Queue(f);
    ASSERT_EQ(q.size(), 5u); // "AB..."
    EXPECT_FLOAT_EQ(q[2].zielX, 20);
    EXPECT_FLOAT_EQ(q[4].zielX, 24);
    EXPECT_STREQ(f.textpuffer.get(), "AB...");
}

TEST(Font3D, TextpufferLaeuftNieUeber)
{
    // The longest text the buffer takes, cut one glyph before its end, and longer texts still.
    Quarn_Font3D f;
    Fuelle(f);
    for (size_t laenge : {9997u, 9998u, 9999u, 10000u, 20000u})
    {
        const std::string text(laenge, 'A');
        // The box is 99991 wide: 9998 letters and the dots need 99986. Such a cut text has 9998 +
        // 3 = 10001 characters, the limit checked below.
        f.SchreibeInRechteck(0, 0, 99980 + 6 + 5, 0, "%s", text.c_str());
        EXPECT_LE(std::strlen(f.textpuffer.get()), 10001u);
        // Emptied after each round, so the count after the loop covers just the last call.
        f.atlas.liste.instanzen.clear();
    }
    f.SchreibeFormatiert(0, 0, "%s", std::string(20000, 'B').c_str());
    // Formatting cuts the text at 9999 characters, and each of them is queued as one glyph.
    EXPECT_EQ(std::strlen(f.textpuffer.get()), 9999u);
    EXPECT_EQ(Queue(f).size(), 9999u);
}

TEST(Font3D, ZeichneLeertUndVerschiebenNimmtAllesMit)
{
    Quarn_Font3D f;
    Fuelle(f);
    f.farbe = TAlphaFarbe(0, 1, 0, 1);
    f.atlas.liste.zentriert = true;
    f.SchreibeText(0, 0, "AB");
    f.Zeichne();
    EXPECT_TRUE(Queue(f).empty());
    // Drawing also resets the centring flag, so it must be set again for each batch.
    EXPECT_FALSE(f.atlas.liste.zentriert);

    Quarn_Font3D g(std::move(f));
    EXPECT_EQ(g.zeilenhoehe, 10.0f);
    EXPECT_EQ(g.farbe, TAlphaFarbe(0, 1, 0, 1));
    EXPECT_TRUE(g.HatGlyphe('Z'));
    EXPECT_TRUE(HatMuster(g.atlas.GetGrafikdaten('Z'), 'Z'));
    // The list holds a pointer back to its atlas. After the move it must point to the new owner's
    // atlas, or drawing would use the one left behind in f.
    EXPECT_EQ(g.atlas.liste.atlas, &g.atlas);
    EXPECT_FALSE(f.HatGlyphe('Z'));
    g.SchreibeFormatiert(0, 0, "%s", "A");
    EXPECT_EQ(Queue(g).size(), 1u);
}

// A font file: magic, version, size, the glyph atlas, then (by version) count and metrics.
std::string SchreibeFontDatei(const std::filesystem::path& pfad, uint32_t version, const Quarn_Font3D& f,
                              uint32_t anzahl)
{
    TSpeicher s;
    s.SchreibeDaten("FNTH", 4);
    s.SchreibeUInt(version);
    s.SchreibeFloat(f.zeilenhoehe);
    f.atlas.Speichern(s);
    // Version 256 stores neither count nor metrics, 257 stores metrics alone, and 258 and later
    // store the count before them. For 257 the caller passes 256 entries, as nothing in the file
    // gives their number.
    if (version >= 258)
        s.SchreibeUInt(anzahl);
    if (version >= 257)
        for (uint32_t c = 0; c < anzahl; ++c)
        {
            // Asking for more entries than the font has writes default metrics for the rest: 256
            // are written from a table of 128.
            const Quarn_Font3D::Buchstabe b = c < f.buchstaben.size() ? f.buchstaben[c] : Quarn_Font3D::Buchstabe{};
            s.SchreibeUInt(uint32_t(b.xVersatz));
            s.SchreibeUInt(uint32_t(b.yVersatz));
            s.SchreibeUInt(uint32_t(b.vorschub));
        }
    EXPECT_TRUE(s.SpeichereDatei(pfad, 0));
    return pfad.string();
}

TEST(Font3DDatei, Versionen)
{
    TestOrdner ordner;
    Quarn_Font3D quelle;
    Fuelle(quelle);
    struct Fall
    {
        uint32_t version, anzahl;
        size_t erwartet;
        int32_t versatz, vorschubA;
    } faelle[] = {{256, 256, 256, 0, 8}, {257, 256, 256, 1, 9}, {258, 100, 100, 1, 9}, {300, 91, 91, 1, 9}};
    for (const Fall& fall : faelle)
    {
        const std::string pfad = SchreibeFontDatei(ordner.pfad / "f.fnt", fall.version, quelle, fall.anzahl);
        Quarn_Font3D f;
        ASSERT_TRUE(f.Laden(pfad)) << fall.version;
        EXPECT_EQ(f.zeilenhoehe, 10.0f);
        EXPECT_EQ(f.groesse, 10.0f);
        EXPECT_EQ(f.buchstaben.size(), fall.erwartet);
        EXPECT_EQ(f.buchstaben['A'].vorschub, fall.vorschubA) << fall.version;
        EXPECT_EQ(f.buchstaben['A'].xVersatz, fall.versatz) << fall.version;
        EXPECT_EQ(f.buchstaben['.'].vorschub, fall.version == 256 ? 2 : 1);
        EXPECT_EQ(f.buchstaben['#'].vorschub, 0);
        EXPECT_TRUE(f.HatGlyphe('Z'));
        EXPECT_TRUE(HatMuster(f.atlas.GetGrafikdaten('K'), 'K'));
    }
    // Graphics beyond the glyph count are missing glyphs.
    SchreibeFontDatei(ordner.pfad / "f.fnt", 258, quelle, 70);
    Quarn_Font3D f;
    ASSERT_TRUE(f.Laden(ordner.pfad / "f.fnt"));
    EXPECT_TRUE(f.HatGlyphe('E'));
    EXPECT_FALSE(f.HatGlyphe('Z'));
}

TEST(Font3DDatei, Fehler)
{
    LogMitschnitt log;
    Quarn_Font3D f;
    Fuelle(f);
    const auto fehlt = log.ordner.pfad / "fehlt.fnt";
    EXPECT_FALSE(f.Laden(fehlt));
    EXPECT_TRUE(log.Enthaelt("!Quarn_Font3D::Laden( \"" + fehlt.string() + "\"): Datei konnte nicht gelesen werden."));
    TSpeicher s;
    // The length is given explicitly because the data contains zero bytes. Only the first four
    // bytes need to be wrong for the header message.
    s.SchreibeDaten("FNTX\0\0\1\0\0\0\0\0", 12);
    ASSERT_TRUE(s.SpeichereDatei(log.ordner.pfad / "x.fnt", 0));
    EXPECT_FALSE(f.Laden(log.ordner.pfad / "x.fnt"));
    EXPECT_TRUE(
        log.Enthaelt("!Quarn_Font3D::Laden( \"" + (log.ordner.pfad / "x.fnt").string() + "\"): Header ist ungültig."));
    // A failed load must leave the glyphs and the height of the font as they were before.
    EXPECT_TRUE(f.HatGlyphe('A'));
    EXPECT_EQ(f.zeilenhoehe, 10.0f);

    // Every prefix of a good file and a huge glyph count are refused without touching the glyphs.
    Quarn_Font3D quelle;
    Fuelle(quelle);
    SchreibeFontDatei(log.ordner.pfad / "g.fnt", 258, quelle, 128);
    TSpeicher gut;
    ASSERT_TRUE(gut.LadeDatei(log.ordner.pfad / "g.fnt", 0));
    const std::vector<uint8_t> bytes(gut.GetDaten(), gut.GetDaten() + gut.GetGroesse());
    // Every length up to 300 is tried, then steps of 509 keep the number of files small. The full
    // length is never reached, so each load must fail.
    for (size_t n = 0; n < bytes.size(); n += n < 300 ? 1 : 509)
    {
        TSpeicher t;
        t.SchreibeDaten(bytes.data(), uint32_t(n));
        ASSERT_TRUE(t.SpeichereDatei(log.ordner.pfad / "p.fnt", 0));
        EXPECT_FALSE(f.Laden(log.ordner.pfad / "p.fnt")) << n;
        EXPECT_TRUE(f.HatGlyphe('A'));
    }
    std::vector<uint8_t> riesig = bytes;
    // Each of the 128 glyphs ends the file with three 4-byte metrics, and the 4-byte count stands
    // right before them. Filling it with 0xFF claims 4294967295 glyphs.
    const size_t anzahl = bytes.size() - 128 * 12 - 4;
    std::memset(riesig.data() + anzahl, 0xFF, 4);
    TSpeicher t;
    t.SchreibeDaten(riesig.data(), uint32_t(riesig.size()));
    ASSERT_TRUE(t.SpeichereDatei(log.ordner.pfad / "r.fnt", 0));
    EXPECT_FALSE(f.Laden(log.ordner.pfad / "r.fnt"));
    // Still the table from Fuelle: the refused count must not have resized it.
    EXPECT_EQ(f.buchstaben.size(), 128u);
}
} // namespace
