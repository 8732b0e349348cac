// FontGeneratorTest.cpp -- rendering DejaVu Sans into a bitmap font, generator failures, the font collection.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <set>

#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Utf8.h"
#include "Konsole/Quarn_Konsole.h"
#include "LogMitschnitt.h"
#include "Schrift/Quarn_Font3D.h"
#include "Schrift/Quarn_FontGenerator.h"
#include "Schrift/Quarn_FontSammlung.h"
#include "Speicher/TSpeicher.h"
#include "TestDatei.h"

namespace
{
const std::string gDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Erzeugt
{
    alignas(Quarn_Font3D) unsigned char speicher[sizeof(Quarn_Font3D)];
    Quarn_Font3D* font;
    Erzeugt(const std::string& pfad, unsigned p) : font(Quarn_FontGenerator::ErzeugeSchriftart(pfad, speicher, p)) {}
    ~Erzeugt() { font->~Quarn_Font3D(); }
};

// What FreeType itself says about one character at a pixel size.
struct Referenz
{
    int links = 0, breite = 0, zeilen = 0, pitch = 0;
    FT_Glyph_Metrics metrik{};
    std::vector<unsigned char> bedeckung;
};

Referenz LiesReferenz(uint32_t c, unsigned p)
{
    Referenz r;
    FT_Library lib;
    FT_Face face;
    EXPECT_EQ(FT_Init_FreeType(&lib), 0);
    EXPECT_EQ(FT_New_Face(lib, gDejaVu.c_str(), 0, &face), 0);
    FT_Set_Pixel_Sizes(face, 0, p);
    EXPECT_EQ(FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FT_LOAD_RENDER), 0);
    r.links = face->glyph->bitmap_left;
    r.breite = int(face->glyph->bitmap.width);
    r.zeilen = int(face->glyph->bitmap.rows);
    r.pitch = face->glyph->bitmap.pitch;
    r.metrik = face->glyph->metrics;
    r.bedeckung.assign(face->glyph->bitmap.buffer, face->glyph->bitmap.buffer + r.pitch * r.zeilen);
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return r;
}

TEST(FontGenerator, ZeichensatzHat230Zeichen)
{
    const char* p = Quarn_FontGenerator::Zeichensatz;
    std::vector<uint32_t> cps;
    while (uint32_t c = DekodiereUtf8(p))
        cps.push_back(c);
    ASSERT_EQ(cps.size(), 230u);
    EXPECT_EQ(cps.front(), 0x27u);
    EXPECT_EQ(cps[1], 0x21u);
    EXPECT_EQ(cps.back(), 0x451u);
    for (uint32_t ausgelassen : {0x20u, 0x3Du, 0x60u, 0x7Bu, 0x7Cu, 0x7Du, 0xC8u, 0x40Fu})
        EXPECT_EQ(std::count(cps.begin(), cps.end(), ausgelassen), 0) << ausgelassen;
    for (size_t i = 2; i < cps.size(); ++i)
        EXPECT_LT(cps[i - 1], cps[i]);
}

TEST(FontGenerator, MetrikenUndPixelWieFreeType)
{
    LogMitschnitt log;
    Erzeugt e(gDejaVu, 20);
    Quarn_Font3D& f = *e.font;
    EXPECT_EQ(f.zeilenhoehe, 20.0f);
    EXPECT_EQ(f.groesse, 20.0f);
    EXPECT_EQ(f.skalierung, 1.0f);
    // DejaVu Sans has every character of the set: no summary line.
    EXPECT_FALSE(log.Enthaelt("nicht renderbare Zeichen"));
    EXPECT_FALSE(f.HatGlyphe(' '));
    for (uint32_t c : {uint32_t('A'), uint32_t('g'), uint32_t('\''), 0xDFu, 0x416u, 0x142u})
    {
        ASSERT_TRUE(f.HatGlyphe(c)) << c;
        const Referenz r = LiesReferenz(c, 20);
        EXPECT_EQ(f.buchstaben[c].xVersatz, int32_t(r.metrik.horiBearingX / 64)) << c;
        EXPECT_EQ(f.buchstaben[c].yVersatz, std::max(20 - int32_t(r.metrik.horiBearingY / 64), 0)) << c;
        EXPECT_EQ(f.buchstaben[c].vorschub, int32_t(r.metrik.horiAdvance >> 6)) << c;
        const TBereich g = f.atlas.GetGrafikdaten(c);
        ASSERT_EQ(int(g.breite), r.breite) << c;
        ASSERT_EQ(int(g.hoehe), r.zeilen) << c;
        for (int y = 0; y < r.zeilen; ++y)
            for (int x = 0; x < r.breite; ++x)
            {
                uint32_t pixel;
                std::memcpy(&pixel, g.pixel + size_t(y) * g.pitch + size_t(x) * 4, 4);
                ASSERT_EQ(pixel, 0x00FFFFFFu | uint32_t(r.bedeckung[size_t(y * r.pitch + x)]) << 24) << c;
            }
    }
    EXPECT_EQ(f.atlas.bild.breite, 512u);
}

TEST(FontGenerator, KleineGroesseMeldetNichtRenderbare)
{
    // At one pixel the apostrophe of DejaVu Sans Mono renders to nothing; it is listed in the summary line
    // and the font is made from the rest.
    LogMitschnitt log;
    Erzeugt e("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", 1);
    std::string zeile;
    for (const auto& z : log.zeilen)
        if (z.find(" nicht renderbare Zeichen: ") != std::string::npos)
            zeile = z;
    ASSERT_FALSE(zeile.empty());
    const int anzahl = std::stoi(zeile);
    EXPECT_GT(anzahl, 0);
    EXPECT_EQ(std::count(zeile.begin(), zeile.end(), '='), anzahl);
    EXPECT_EQ(zeile.back(), ',');
    EXPECT_EQ(zeile, "1 nicht renderbare Zeichen: '\''=39,");
    EXPECT_EQ(e.font->zeilenhoehe, 1.0f);
    EXPECT_FALSE(e.font->HatGlyphe('\''));
    EXPECT_TRUE(e.font->HatGlyphe('A'));
}

std::string Meldung(const std::string& pfad, unsigned p)
{
    alignas(Quarn_Font3D) unsigned char speicher[sizeof(Quarn_Font3D)];
    try
    {
        Quarn_FontGenerator::ErzeugeSchriftart(pfad, speicher, p)->~Quarn_Font3D();
    }
    catch (const Quarn_Ausnahme& a)
    {
        EXPECT_EQ(a.funktion, "Quarn_FontGenerator::ErzeugeSchriftart");
        return a.meldung;
    }
    return "";
}

TEST(FontGenerator, Fehler)
{
    LogMitschnitt log;
    const std::string fehlt = (log.ordner.pfad / "fehlt.ttf").string();
    EXPECT_EQ(Meldung(fehlt, 20), "Failed to load TTF \"" + fehlt + "\"");
    EXPECT_TRUE(log.Enthaelt("!Kann Schriftart \"" + fehlt + "\" nicht öffnen."));

    const std::string kaputt = (log.ordner.pfad / "kaputt.ttf").string();
    std::ofstream(kaputt) << "keine Schriftart";
    EXPECT_EQ(Meldung(kaputt, 20), "Failed to load TTF \"" + kaputt + "\"");
    EXPECT_TRUE(log.Enthaelt("!Schriftart \"" + kaputt + "\" nicht lesbar mit Fehlercode "));

    // A bitmap font in the BDF text form opens, but cannot be scaled.
    const std::string bdf = (log.ordner.pfad / "punkt.bdf").string();
    std::ofstream(bdf) << "STARTFONT 2.1\nFONT -test-punkt-medium-r-normal--2-20-75-75-c-20-iso10646-1\n"
                          "SIZE 2 75 75\nFONTBOUNDINGBOX 2 2 0 0\nSTARTPROPERTIES 2\nFONT_ASCENT 2\n"
                          "FONT_DESCENT 0\nENDPROPERTIES\nCHARS 1\nSTARTCHAR A\nENCODING 65\nSWIDTH 1000 0\n"
                          "DWIDTH 2 0\nBBX 2 2 0 0\nBITMAP\nC0\nC0\nENDCHAR\nENDFONT\n";
    EXPECT_EQ(Meldung(bdf, 20), "TTF \"" + bdf + "\" is not scalable");
    EXPECT_TRUE(log.Enthaelt("?Schriftart \"" + bdf + "\" ist nicht frei skalierbar."));

    EXPECT_EQ(Meldung(gDejaVu, 0), "Failed to render TTF \"" + gDejaVu + "\"");
    EXPECT_EQ(Meldung(gDejaVu, 100000), "Failed to render TTF \"" + gDejaVu + "\"");
}

// A damaged or hostile font file (a mod, a broken install): a small font of five glyphs, cut, every byte flipped
// (one of three masks by turn) and huge numbers over every even place. Each is refused with its exception or
// rendered, and what is rendered was copied from FreeType's bitmaps within the staging picture of 8 x 8 pixel
// sizes: every glyph of the font lies in its atlas and is no larger than that picture, and the font draws again
// from its file.
TEST(FontGenerator, BeschaedigteSchriftenWerdenAbgewiesenOderSauberGerendert)
{
    LogMitschnitt log;
    // The fuzz target's seed: its first byte is the target's pixel size.
    const std::string datei =
        LiesTestDatei(std::filesystem::path(TELLWICK_QUELLE) / "fuzz" / "korpus" / "Schrift" / "klein_p20.bin");
    ASSERT_GT(datei.size(), 100u);
    const std::string gut = datei.substr(1);
    std::vector<std::string> faelle;
    for (size_t n = 0; n < gut.size(); n += 8)
        faelle.push_back(gut.substr(0, n));
    const uint8_t masken[] = {0x01, 0x80, 0xFF};
    for (size_t i = 0; i < gut.size(); ++i)
    {
        faelle.push_back(gut);
        faelle.back()[i] = char(faelle.back()[i] ^ masken[i % 3]);
    }
    const uint32_t zahlen[] = {0xFFFFFFFFu, 0x7FFF7FFFu, 0x00008000u};
    for (size_t i = 0; i + 4 <= gut.size(); i += 2)
    {
        faelle.push_back(gut);
        const uint32_t be = __builtin_bswap32(zahlen[i / 2 % 3]);
        std::memcpy(faelle.back().data() + i, &be, 4);
    }
    const std::string pfad = (log.ordner.pfad / "m.ttf").string();
    constexpr unsigned P = 8;
    size_t gerendert = 0, glyphen = 0;
    for (size_t fall = 0; fall < faelle.size(); ++fall)
    {
        std::ofstream(pfad, std::ios::binary | std::ios::trunc) << faelle[fall];
        alignas(Quarn_Font3D) unsigned char speicher[sizeof(Quarn_Font3D)];
        Quarn_Font3D* font = nullptr;
        try
        {
            font = Quarn_FontGenerator::ErzeugeSchriftart(pfad, speicher, P);
        }
        catch (const Quarn_Ausnahme&)
        {
            continue;
        }
        ++gerendert;
        const Quarn_GfxAtlas& atlas = font->atlas;
        for (uint32_t id = 0; id < atlas.grafiken.GetKapazitaet(); ++id)
            if (atlas.IstGrafik(id))
            {
                ++glyphen;
                EXPECT_LE(atlas.GetGrafikBreite(id), 8 * P) << fall << ": " << id;
                EXPECT_LE(atlas.GetGrafikHoehe(id), 8 * P) << fall << ": " << id;
                EXPECT_LE(uint64_t(atlas.GetGrafikX(id)) + atlas.GetGrafikBreite(id), atlas.bild.breite) << fall;
                EXPECT_LE(uint64_t(atlas.GetGrafikY(id)) + atlas.GetGrafikHoehe(id), atlas.bild.hoehe) << fall;
            }
        EXPECT_TRUE(font->atlas.HolePixel()) << fall;
        font->~Quarn_Font3D();
    }
    // Both sides were seen, and the rendered fonts held glyphs.
    EXPECT_GT(gerendert, faelle.size() / 4);
    EXPECT_LT(gerendert, faelle.size());
    EXPECT_GT(glyphen, gerendert);
}

// The damaged font of the fuzz target's corpus (tools/mache-schriftkorpus): its glyph 0, the fallback of the 226
// characters of the set the font does not map, is one unit wide and 32,000 pixels tall at the menu's size; "0ABa"
// share one small glyph. The tall glyph is measured and refused without being rasterised, once for all the
// characters that fall back to it, and the shared glyph is rendered once and given to its four characters alike.
TEST(FontGenerator, RiesigeGlypheWirdGemessenStattGerendertUndGeteilteGlyphenEinmal)
{
    LogMitschnitt log;
    const std::string datei =
        LiesTestDatei(std::filesystem::path(TELLWICK_QUELLE) / "fuzz" / "korpus" / "Schrift" / "hoch_p20.bin");
    ASSERT_GT(datei.size(), 100u);
    // The fuzz target's byte for 20 pixels.
    ASSERT_EQ(uint8_t(datei[0]), 12);
    const std::string pfad = (log.ordner.pfad / "hoch.ttf").string();
    SchreibeTestDatei(pfad, datei.substr(1));
    // What FreeType itself says: the characters of the set fall on two glyphs, and glyph 0 is far taller than the
    // staging picture of 8 x 20 pixels.
    size_t aufNull = 0;
    // The summary line names each of them as the set spells it, whole UTF-8 however many bytes it takes.
    std::string zeile = "226 nicht renderbare Zeichen: ";
    {
        FT_Library lib;
        FT_Face face;
        ASSERT_EQ(FT_Init_FreeType(&lib), 0);
        ASSERT_EQ(FT_New_Face(lib, pfad.c_str(), 0, &face), 0);
        FT_Set_Pixel_Sizes(face, 0, 20);
        for (const char* p = Quarn_FontGenerator::Zeichensatz;;)
        {
            const char* vorher = p;
            const uint32_t c = DekodiereUtf8(p);
            if (c == 0)
                break;
            if (FT_Get_Char_Index(face, c) != 0)
                continue;
            ++aufNull;
            zeile += "'" + std::string(vorher, p) + "'=" + std::to_string(c) + ",";
        }
        ASSERT_EQ(FT_Load_Glyph(face, 0, FT_LOAD_NO_HINTING), 0);
        EXPECT_GT(face->glyph->metrics.height / 64, 30000);
        FT_Done_Face(face);
        FT_Done_FreeType(lib);
    }
    ASSERT_EQ(aufNull, 226u);

    auto& z = Quarn_FontGenerator::zaehlung;
    const uint64_t geladen = z.geladen, gerendert = z.gerendert, pixel = z.pixel;
    {
        Erzeugt e(pfad, 20);
        Quarn_Font3D& f = *e.font;
        EXPECT_EQ(z.geladen - geladen, 2u);
        EXPECT_EQ(z.gerendert - gerendert, 1u);
        EXPECT_LE(z.pixel - pixel, 20u * 20u);
        // In lines the log takes whole, each character whole: the first line and the ones that go on give the list.
        std::string gelesen;
        size_t zeilen = 0;
        for (const std::string& l : log.zeilen)
        {
            const std::string anfang =
                zeilen == 0 ? "226 nicht renderbare Zeichen: " : "weitere nicht renderbare Zeichen: ";
            if (l.rfind(anfang, 0) != 0)
                continue;
            EXPECT_LT(l.size(), Quarn_Konsole::ZeilenPuffer - 40);
            gelesen += l.substr(anfang.size());
            ++zeilen;
        }
        EXPECT_GT(zeilen, 1u);
        EXPECT_EQ("226 nicht renderbare Zeichen: " + gelesen, zeile);
        EXPECT_NE(zeile.find("'\xC3\xA4'=228,"), std::string::npos);
        EXPECT_NE(zeile.find("'\xD0\x96'=1046,"), std::string::npos);
        // Drawn again from its file as its first draw does: the same two glyphs once more.
        ASSERT_TRUE(f.atlas.HolePixel());
        EXPECT_EQ(z.geladen - geladen, 4u);
        EXPECT_EQ(z.gerendert - gerendert, 2u);
        EXPECT_FALSE(f.HatGlyphe('C'));
        const TBereich a = f.atlas.GetGrafikdaten('A');
        ASSERT_GT(a.breite * a.hoehe, 0u);
        for (const uint32_t c : {uint32_t('0'), uint32_t('B'), uint32_t('a')})
        {
            ASSERT_TRUE(f.HatGlyphe(c)) << c;
            EXPECT_EQ(f.buchstaben[c].vorschub, f.buchstaben['A'].vorschub) << c;
            EXPECT_EQ(f.buchstaben[c].xVersatz, f.buchstaben['A'].xVersatz) << c;
            EXPECT_EQ(f.buchstaben[c].yVersatz, f.buchstaben['A'].yVersatz) << c;
            const TBereich g = f.atlas.GetGrafikdaten(c);
            ASSERT_EQ(g.breite, a.breite) << c;
            ASSERT_EQ(g.hoehe, a.hoehe) << c;
            for (uint32_t y = 0; y < g.hoehe; ++y)
                EXPECT_EQ(std::memcmp(g.pixel + size_t(y) * g.pitch, a.pixel + size_t(y) * a.pitch, g.breite * 4), 0)
                    << c << " row " << y;
        }
        EXPECT_EQ(z.gerendert - gerendert, 2u);
    }
    // DejaVu Sans has a glyph of its own for every character of the set: each is loaded and rendered once.
    const uint64_t vorDejaVu = z.gerendert;
    {
        Erzeugt e(gDejaVu, 20);
        EXPECT_EQ(z.gerendert - vorDejaVu, 230u);
    }
}

// Each character's glyph as one number: its size, its metrics and its pixels, wherever the atlas put it.
uint64_t Abdruck(Quarn_Font3D& f)
{
    uint64_t h = 0xCBF29CE484222325ull;
    const auto Mische = [&h](const void* daten, size_t n) {
        for (size_t i = 0; i < n; ++i)
        {
            h ^= static_cast<const unsigned char*>(daten)[i];
            h *= 0x100000001B3ull;
        }
    };
    for (const char* p = Quarn_FontGenerator::Zeichensatz; const uint32_t c = DekodiereUtf8(p);)
    {
        Mische(&c, 4);
        if (!f.HatGlyphe(c))
            continue;
        const Quarn_Font3D::Buchstabe& b = f.buchstaben[c];
        const TBereich g = f.atlas.GetGrafikdaten(c);
        const int32_t masse[] = {b.xVersatz, b.yVersatz, b.vorschub, int32_t(g.breite), int32_t(g.hoehe)};
        Mische(masse, sizeof masse);
        for (uint32_t y = 0; y < g.hoehe; ++y)
            Mische(g.pixel + size_t(y) * g.pitch, size_t(g.breite) * 4);
    }
    return h;
}

// The game's fonts at the sizes it makes them (Logik::ErstelleFonts) draw each character as they did when characters
// that share a glyph still had a copy each: the glyphs' pixels and metrics are those saved then. The atlas of each
// stays the side it had too: DejaVu gives every character of the set a glyph of its own.
TEST(FontGenerator, DieSchriftenDesSpielsZeichnenWieGespeichert)
{
    const std::filesystem::path daten = std::filesystem::path(TELLWICK_QUELLE) / "Daten";
    const struct
    {
        const char* datei;
        unsigned p;
        uint32_t seite;
        uint64_t abdruck;
    } faelle[] = {
        {"guifont.ttf", 20, 512, 0x18C201F1E79DB104ull},
        {"guifont.ttf", 28, 512, 0x245F28175C7E5692ull},
        {"guifont.ttf", 128, 2048, 0xBE54C289EAB50536ull},
        {"uptown.ttf", 32, 512, 0x72873F4D52C76918ull},
    };
    for (const auto& fall : faelle)
    {
        SCOPED_TRACE(std::string(fall.datei) + " " + std::to_string(fall.p));
        Erzeugt e((daten / fall.datei).string(), fall.p);
        ASSERT_TRUE(e.font->atlas.HolePixel());
        EXPECT_EQ(e.font->atlas.bild.breite, fall.seite);
        EXPECT_EQ(e.font->atlas.bild.hoehe, fall.seite);
        char gesehen[20];
        std::snprintf(gesehen, sizeof gesehen, "0x%016llX", static_cast<unsigned long long>(Abdruck(*e.font)));
        char erwartet[20];
        std::snprintf(erwartet, sizeof erwartet, "0x%016llX", static_cast<unsigned long long>(fall.abdruck));
        EXPECT_STREQ(gesehen, erwartet);
    }
}

// The other damaged font of the corpus: its glyph 0, the fallback of the 226 characters "0ABa" leave, is a square of
// 8 em that just fits the staging picture at the game's largest size, 128 pixels, so it is rendered, 1016 pixels a
// side. Copied once for each character it grew the atlas to 16384 x 16384 (1 GiB of pixels, some seconds at every
// start and more at the first draw). The characters of one glyph share its place: the atlas holds each of the two
// glyphs once, and each character draws as it drew with its own copy (their pixels saved then).
TEST(FontGenerator, EinRiesigerErsatzglyphLiegtEinmalImAtlas)
{
    LogMitschnitt log;
    const std::string datei =
        LiesTestDatei(std::filesystem::path(TELLWICK_QUELLE) / "fuzz" / "korpus" / "Schrift" / "quadrat_p128.bin");
    ASSERT_EQ(datei.size(), 473u);
    // The fuzz target's byte for 128 pixels.
    ASSERT_EQ(uint8_t(datei[0]), 25);
    const std::string pfad = (log.ordner.pfad / "quadrat.ttf").string();
    SchreibeTestDatei(pfad, datei.substr(1));
    auto& z = Quarn_FontGenerator::zaehlung;
    const uint64_t pixel = z.pixel;
    Erzeugt e(pfad, 128);
    Quarn_Font3D& f = *e.font;
    // FreeType gave the square's bitmap once, and the atlas has room for little more than it.
    EXPECT_GE(z.pixel - pixel, 1016u * 1016u);
    EXPECT_LT(z.pixel - pixel, 2u * 1016u * 1016u);
    ASSERT_TRUE(f.atlas.HolePixel());
    EXPECT_LE(uint64_t(f.atlas.bild.breite) * f.atlas.bild.hoehe, 2048u * 2048u);
    std::set<std::pair<uint32_t, uint32_t>> plaetze;
    size_t zeichen = 0;
    for (const char* p = Quarn_FontGenerator::Zeichensatz; const uint32_t c = DekodiereUtf8(p); ++zeichen)
    {
        ASSERT_TRUE(f.HatGlyphe(c)) << c;
        plaetze.emplace(f.atlas.GetGrafikX(c), f.atlas.GetGrafikY(c));
    }
    EXPECT_EQ(zeichen, 230u);
    EXPECT_EQ(plaetze.size(), 2u);
    EXPECT_EQ(f.atlas.GetGrafikBreite('C'), 1016u);
    EXPECT_EQ(f.atlas.packer.benutzt.size(), 2u);
    EXPECT_EQ(Abdruck(f), 0x224AFD9366B75BA5ull);
}

// A damaged font whose 230 characters each have a glyph of their own, a square of 8 em (the corpus's viele_p128.bin):
// shared places do not help, and it filled the 16384 x 16384 atlas too, half a minute at every start. The glyphs
// cover at most two em² and 256 pixels a character together: seven squares of 1016 x 1016 pixels, the other
// characters named as not renderable, and an atlas of at most 4096 a side.
TEST(FontGenerator, VieleRiesigeGlyphenFuellenDenAtlasNicht)
{
    LogMitschnitt log;
    const std::string datei =
        LiesTestDatei(std::filesystem::path(TELLWICK_QUELLE) / "fuzz" / "korpus" / "Schrift" / "viele_p128.bin");
    ASSERT_EQ(uint8_t(datei[0]), 25);
    const std::string pfad = (log.ordner.pfad / "viele.ttf").string();
    SchreibeTestDatei(pfad, datei.substr(1));
    auto& z = Quarn_FontGenerator::zaehlung;
    const uint64_t pixel = z.pixel;
    Erzeugt e(pfad, 128);
    Quarn_Font3D& f = *e.font;
    EXPECT_EQ(z.pixel - pixel, 7u * 1016u * 1016u);
    ASSERT_TRUE(f.atlas.HolePixel());
    EXPECT_LE(uint64_t(f.atlas.bild.breite) * f.atlas.bild.hoehe, 4096u * 4096u);
    size_t mitGlyphe = 0;
    for (const char* p = Quarn_FontGenerator::Zeichensatz; const uint32_t c = DekodiereUtf8(p);)
        mitGlyphe += f.HatGlyphe(c);
    EXPECT_EQ(mitGlyphe, 7u);
    EXPECT_TRUE(log.Enthaelt("223 nicht renderbare Zeichen: ")) << ::testing::PrintToString(log.zeilen);
}

TEST(FontSammlung, TeiltSchriftartenUndFaelltAufStandardZurueck)
{
    LogMitschnitt log;
    Quarn_FontSammlung sammlung;
    const auto a = sammlung.GetSchriftart(gDejaVu, 24);
    const auto b = sammlung.GetSchriftart(gDejaVu, 24);
    const auto c = sammlung.GetSchriftart(gDejaVu, 25);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_NE(a.get(), c.get());
    EXPECT_EQ(a->zeilenhoehe, 24.0f);
    EXPECT_EQ(c->zeilenhoehe, 25.0f);
    EXPECT_TRUE(a->HatGlyphe('Q'));
    EXPECT_EQ(sammlung.schriftarten.size(), 2u);

    // Without a default font a failure still hands out a (glyph-less) font.
    const std::string fehlt = (log.ordner.pfad / "fehlt.ttf").string();
    const auto leer = sammlung.GetSchriftart(fehlt, 24);
    ASSERT_NE(leer, nullptr);
    EXPECT_EQ(leer->zeilenhoehe, 0.0f);
    EXPECT_TRUE(log.Enthaelt("!Quarn_FontSammlung::GetSchriftart( \"" + fehlt +
                             "\", 24): Erzeugen der Schriftart gescheitert wegen Failed to load TTF \"" + fehlt +
                             "\""));
    EXPECT_EQ(sammlung.schriftarten.size(), 2u);

    EXPECT_FALSE(sammlung.LadeStandardSchriftart((log.ordner.pfad / "fehlt.fnt").string()));
    EXPECT_EQ(sammlung.standard, nullptr);
    const std::string fnt = std::string(TELLWICK_QUELLE) + "/Daten/font16.fnt";
    EXPECT_TRUE(sammlung.LadeStandardSchriftart(fnt));
    EXPECT_TRUE(sammlung.LadeStandardSchriftart(""));
    const auto standard = sammlung.standard;
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(sammlung.GetSchriftart(fehlt, 24), standard);

    sammlung.Leeren();
    EXPECT_TRUE(sammlung.schriftarten.empty());
    EXPECT_EQ(sammlung.standard, nullptr);
    EXPECT_EQ(a->zeilenhoehe, 24.0f); // holders keep theirs
}
} // namespace
