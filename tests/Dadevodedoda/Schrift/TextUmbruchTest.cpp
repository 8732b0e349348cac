// TextUmbruchTest.cpp -- UTF-8 decoding and encoding, text width, and breaking text into a box.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Kern/Utf8.h"
#include "Schrift/Quarn_TextUmbruch.h"
#include "TestGlyphen.h"

namespace
{
// Checks the UTF-8 helpers, glyph widths and line breaking against hand-computed results, with a
// test font of fixed advances. The box tests hand Umbreche a writable buffer, because it writes
// the dots and a new zero end into the text itself. The returned lines are byte offsets into that
// buffer plus a width, so the text has to be read after the call, and Reserve bytes must lie
// behind the terminator.
TEST(Utf8, DekodiertNachfolgebytesOhnePruefung)
{
    const char text[] = "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\x80z";
    const char* p = text;
    std::vector<uint32_t> cps;
    while (uint32_t c = DekodiereUtf8(p))
        cps.push_back(c);
    EXPECT_EQ(cps, (std::vector<uint32_t>{'a', 0xE4, 0x20AC, 0x1F600, 0x80, 'z'}));
    // Decoding stops on the zero byte and not behind it, hence the minus one for the terminator
    // that sizeof counts.
    EXPECT_EQ(p, text + sizeof(text) - 1);
}

TEST(Utf8, AbgeschnitteneFolgeEndetAmNullbyte)
{
    // E2 announces three bytes but only 82 follows, so the call gives 0 and leaves p on the
    // terminator. The second call shows that p stays there.
    const char text[] = "\xE2\x82";
    const char* p = text;
    EXPECT_EQ(DekodiereUtf8(p), 0u);
    EXPECT_EQ(p, text + 2);
    EXPECT_EQ(DekodiereUtf8(p), 0u);
    EXPECT_EQ(p, text + 2);
}

TEST(Utf8, Kodiert)
{
    // 0x7F, 0x7FF and 0xFFFF are the largest values that fit in one, two and three bytes.
    const std::pair<uint32_t, std::string> faelle[] = {{0x41, "A"},
                                                       {0x7F, "\x7F"},
                                                       {0xE4, "\xC3\xA4"},
                                                       {0x7FF, "\xDF\xBF"},
                                                       {0x20AC, "\xE2\x82\xAC"},
                                                       {0xFFFF, "\xEF\xBF\xBF"},
                                                       {0x1F600, "\xF0\x9F\x98\x80"},
                                                       {0, ""}};
    for (const auto& [c, bytes] : faelle)
    {
        EXPECT_EQ(KodiereUtf8(c), bytes) << c;
        if (c == 0)
            continue;
        const char* p = bytes.c_str();
        EXPECT_EQ(DekodiereUtf8(p), c);
    }
}

TEST(Glyphenmass, BreiteIstSummeDerVorschuebe)
{
    TestGlyphen g;
    EXPECT_FLOAT_EQ(g.GetBreite(nullptr), 0.0f);
    // Blank and newline both count as the missing glyph here: 3 * 10 + 2 * 3 = 36.
    EXPECT_FLOAT_EQ(g.GetBreite("ab c\n"), 36.0f);
    EXPECT_FLOAT_EQ(g.GetBreite("..."), 6.0f);
    EXPECT_FLOAT_EQ(g.GetBreite("\xC3\xA4"), 10.0f);
}

struct UmbruchFall
{
    const char* name;
    std::string text;
    float breite, hoehe;
    std::vector<std::string> zeilen; // each line's bytes
    // A blank or newline at a line's end stays in its bytes but adds no width: "ab " is 20, not
    // 23, and "efgh ..." is 40 + 6 = 46.
    std::vector<float> breiten;
};

// Line height 10; letters 10 wide, the missing space 3, "..." 6.
const UmbruchFall gFaelle[] = {
    {"SchnittImWort", "abcdef", 35, 100, {"abc", "def"}, {30, 30}},
    {"PasstGenau", "abc", 30, 100, {"abc"}, {30}},
    {"WortumbruchMitLeerzeichen", "ab cd", 40, 100, {"ab ", "cd"}, {20, 20}},
    {"AllesPasst", "ab cd", 45, 100, {"ab cd"}, {43}},
    {"PunktePunktePunkteAufLetzterZeile", "ab cd efgh ij", 50, 20, {"ab cd ", "efgh ..."}, {43, 46}},
    {"HoeheNullEineZeile", "abcdefgh", 30, 0, {"ab..."}, {26}},
    {"HoeheNullAllesPasst", "ab", 30, 0, {"ab"}, {20}},
    // The last line keeps room for "..." only when text is left over.
    {"LetzteZeileVollOhnePunkte", "abc", 30, 0, {"abc"}, {30}},
    {"LetzteZeileVollMitZeilenumbruch", "abc\nd", 30, 0, {"ab..."}, {26}},
    {"Zeilenumbrueche", "ab\n\ncd", 100, 100, {"ab\n", "\n", "cd"}, {20, 0, 20}},
    {"ZuSchmalFuerEinZeichen", "abc", 5, 20, {"", "..."}, {0, 6}},
    {"LeererText", "", 100, 100, {}, {}},
};

class BoxUmbruch : public ::testing::TestWithParam<UmbruchFall>
{
};

TEST_P(BoxUmbruch, Zeilen)
{
    const UmbruchFall& f = GetParam();
    // The '#' filling exposes a zero end that was not written behind the dots; a zeroed buffer
    // would hide it.
    std::vector<char> puffer(f.text.size() + 1 + Quarn_TextUmbruch::Reserve, '#');
    std::memcpy(puffer.data(), f.text.c_str(), f.text.size() + 1);
    TestGlyphen g;
    const auto& zeilen = Quarn_TextUmbruch::Umbreche(puffer.data(), f.breite, f.hoehe, 10.0f, g);
    // Fatal on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(zeilen.size(), f.zeilen.size());
    for (size_t i = 0; i < zeilen.size(); ++i)
    {
        EXPECT_EQ(std::string(puffer.data() + zeilen[i].start, puffer.data() + zeilen[i].ende), f.zeilen[i]) << i;
        EXPECT_FLOAT_EQ(zeilen[i].breite, f.breiten[i]) << i;
    }
    if (!zeilen.empty())
    {
        EXPECT_EQ(puffer[zeilen.back().ende], '\0');
    }
}

INSTANTIATE_TEST_SUITE_P(Tabelle, BoxUmbruch, ::testing::ValuesIn(gFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoxUmbruch, PunkteAmEndeDesVollenPuffersBleibenImPuffer)
{
    // The longest formatted text (9999 bytes, 99990 wide) in a box a little narrower, cut one byte before its end:
    // "..." and the zero end at byte 10001, inside the reserve behind the 10000 bytes.
    std::vector<char> puffer(10000 + Quarn_TextUmbruch::Reserve);
    std::memset(puffer.data(), 'a', 9999);
    puffer[9999] = 0;
    TestGlyphen g;
    // All 9999 letters need 99990, one more than the box has. The dots leave 99983 for letters, so
    // 9998 fit and the dots start at byte 9998.
    const auto& zeilen = Quarn_TextUmbruch::Umbreche(puffer.data(), 99990 - 1, 0, 10.0f, g);
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0].ende, 9998u + 3u);
    EXPECT_EQ(std::string(puffer.data() + 9995, 6), "aaa...");
    EXPECT_EQ(puffer[10001], '\0');
}

TEST(BoxUmbruch, RiesigeBoxOhneFortschrittEndet)
{
    std::vector<char> puffer{'a', 'b', 0, 0, 0, 0, 0};
    TestGlyphen g;
    // No letter fits into width 1, so the lines stay empty and the text never advances. The height
    // would allow about 1e29 lines; the count stops at MaxZeilen, and the dots overwrite "ab" from
    // byte 0.
    const auto& zeilen = Quarn_TextUmbruch::Umbreche(puffer.data(), 1, 1e30f, 10.0f, g);
    EXPECT_EQ(zeilen.size(), size_t(Quarn_TextUmbruch::MaxZeilen));
    EXPECT_STREQ(puffer.data(), "...");
}
} // namespace
