// BildDateiTest.cpp -- PNG files from libpng, DDS files from ImageMagick and hand-made headers, refusals,
// the screenshot writer, and mutated files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <squish.h>

#include "Bild/Quarn_Bild.h"
#include "LogMitschnitt.h"
#include "PngHilfe.h"
#include "Speicher/TSpeicher.h"
#include "Speicher/TSpeicherPacken.h"
#include "TestDatei.h"

namespace
{
uint32_t Wort(const TBereich& b, uint32_t x, uint32_t y)
{
    uint32_t w;
    std::memcpy(&w, b.pixel + size_t(y) * b.pitch + size_t(x) * 4, 4);
    return w;
}

// A pattern with every filter worth choosing: gradients, edges and noise from a fixed sequence.
std::vector<uint8_t> Muster(uint32_t b, uint32_t h, int kanaele)
{
    std::vector<uint8_t> d(size_t(b) * h * kanaele);
    uint32_t zustand = 12345;
    for (size_t i = 0; i < d.size(); ++i)
    {
        zustand = zustand * 214013u + 2531011u;
        const size_t pixel = i / kanaele, x = pixel % b, y = pixel / b;
        d[i] = uint8_t((x * 7 + y * 3 + (i % kanaele) * 60) + ((x / 8 + y / 8) % 3 == 0 ? (zustand >> 16) & 15 : 0));
    }
    return d;
}

bool Lade(Quarn_Bild& bild, const std::string& bytes)
{
    TSpeicher s;
    s.SchreibeDaten(bytes.data(), uint32_t(bytes.size()));
    s.Zurueckspulen();
    return bytes.size() >= 4 && bytes.compare(0, 4, "\x89PNG") == 0 ? bild.LadePNG(s) : bild.LadeDDS(s);
}

// Chunks of a PNG file: (type, whole chunk bytes).
std::vector<std::pair<std::string, std::string>> Chunks(const std::string& png)
{
    std::vector<std::pair<std::string, std::string>> chunks;
    size_t p = 8;
    while (p + 12 <= png.size())
    {
        const uint32_t laenge = uint32_t(uint8_t(png[p])) << 24 | uint32_t(uint8_t(png[p + 1])) << 16 |
                                uint32_t(uint8_t(png[p + 2])) << 8 | uint8_t(png[p + 3]);
        chunks.emplace_back(png.substr(p + 4, 4), png.substr(p, 12 + laenge));
        p += 12 + laenge;
    }
    return chunks;
}

std::string LE(uint32_t w) { return std::string{char(w), char(w >> 8), char(w >> 16), char(w >> 24)}; }

// A DDS header of our own: flags, size, mip count, pixel-format flags, FourCC, bit count, masks, caps.
std::string DdsKopf(uint32_t b, uint32_t h, uint32_t flags, uint32_t mips, uint32_t pfFlags, uint32_t fourCC,
                    uint32_t bits, const uint32_t (&masken)[4], uint32_t caps, uint32_t caps2)
{
    std::string k = "DDS " + LE(124) + LE(flags) + LE(h) + LE(b) + LE(0) + LE(0) + LE(mips) + std::string(44, '\0');
    k += LE(32) + LE(pfFlags) + LE(fourCC) + LE(bits) + LE(masken[0]) + LE(masken[1]) + LE(masken[2]) + LE(masken[3]);
    k += LE(caps) + LE(caps2) + std::string(12, '\0');
    return k;
}

constexpr uint32_t Standard[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u};

bool Konvertiere(const std::string& argumente)
{
    return std::system(("convert " + argumente + " 2>/dev/null").c_str()) == 0;
}
} // namespace

class BildDateiTest : public ::testing::Test
{
protected:
    TestOrdner ordner;
    LogMitschnitt log;
    std::filesystem::path Pfad(const char* name) const { return ordner.pfad / name; }
};

TEST_F(BildDateiTest, PngVonLibpngRgbUndRgba)
{
    PngVorgabe zwei;
    zwei.breite = 2;
    zwei.daten = {0xFF, 0, 0, 0, 0xFF, 0};
    ASSERT_TRUE(SchreibePngMitLibpng(Pfad("zwei.png"), zwei));
    Quarn_Bild bild;
    ASSERT_TRUE(bild.LadeBildAusDatei(Pfad("zwei.png")));
    EXPECT_EQ(Wort(bild, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(Wort(bild, 1, 0), 0xFF00FF00u);

    for (int farbTyp : {2, 6})
    {
        const int kanaele = farbTyp == 2 ? 3 : 4;
        PngVorgabe v;
        v.breite = 67;
        v.hoehe = 45;
        v.farbTyp = farbTyp;
        v.daten = Muster(v.breite, v.hoehe, kanaele);
        v.idatGroesse = 100; // many IDAT chunks
        ASSERT_TRUE(SchreibePngMitLibpng(Pfad("muster.png"), v));
        ASSERT_GT(Chunks(LiesTestDatei(Pfad("muster.png"))).size(), 5u);
        ASSERT_TRUE(bild.LadeBildAusDatei(Pfad("muster.png"))) << farbTyp;
        ASSERT_EQ(bild.breite, 67u);
        ASSERT_EQ(bild.hoehe, 45u);
        for (uint32_t y = 0; y < v.hoehe; ++y)
            for (uint32_t x = 0; x < v.breite; ++x)
            {
                const uint8_t* p = v.daten.data() + (size_t(y) * v.breite + x) * kanaele;
                const uint32_t soll = (kanaele == 4 ? uint32_t(p[3]) << 24 : 0xFF000000u) | uint32_t(p[0]) << 16 |
                                      uint32_t(p[1]) << 8 | p[2];
                ASSERT_EQ(Wort(bild, x, y), soll) << farbTyp << " " << x << "," << y;
            }
    }
}

TEST_F(BildDateiTest, NichtUnterstuetztePngWerdenAbgewiesen)
{
    struct Fall
    {
        const char* name;
        int farbTyp, tiefe;
        bool zeilensprung;
        size_t bytes;
    } faelle[] = {{"grau", 0, 8, false, 16},
                  {"palette", 3, 8, false, 16},
                  {"tief", 2, 16, false, 96},
                  {"zeilensprung", 2, 8, true, 48},
                  {"grau_alpha", 4, 8, false, 32}};
    for (const auto& f : faelle)
    {
        PngVorgabe v;
        v.breite = v.hoehe = 4;
        v.farbTyp = f.farbTyp;
        v.tiefe = f.tiefe;
        v.zeilensprung = f.zeilensprung;
        v.daten.assign(f.bytes, 1);
        ASSERT_TRUE(SchreibePngMitLibpng(Pfad("x.png"), v)) << f.name;
        log.zeilen.clear();
        Quarn_Bild bild;
        EXPECT_FALSE(bild.LadeBildAusDatei(Pfad("x.png"))) << f.name;
        EXPECT_TRUE(log.Enthaelt("!Quarn_Bild::LadePNG(): PNG-Datei enthält nicht unterstützte Merkmale.")) << f.name;
    }
}

TEST_F(BildDateiTest, PngChunkfolgenUndKaputteDaten)
{
    PngVorgabe v;
    v.breite = 16;
    v.hoehe = 16;
    v.farbTyp = 6;
    v.daten = Muster(16, 16, 4);
    v.idatGroesse = 64;
    ASSERT_TRUE(SchreibePngMitLibpng(Pfad("a.png"), v));
    const std::string datei = LiesTestDatei(Pfad("a.png"));
    const auto chunks = Chunks(datei);
    ASSERT_GE(chunks.size(), 4u);
    ASSERT_EQ(chunks.back().first, "IEND");
    Quarn_Bild richtig;
    ASSERT_TRUE(Lade(richtig, datei));

    // The last IDAT moved behind IEND is still joined; a text chunk behind IEND is ignored.
    std::string umgestellt = datei.substr(0, 8);
    for (size_t i = 0; i + 2 < chunks.size(); ++i)
        umgestellt += chunks[i].second;
    ASSERT_EQ(chunks[chunks.size() - 2].first, "IDAT");
    umgestellt += chunks.back().second + chunks[chunks.size() - 2].second;
    umgestellt += std::string("\0\0\0\x03tEXtabc\0\0\0\0", 15);
    Quarn_Bild bild;
    ASSERT_TRUE(Lade(bild, umgestellt));
    EXPECT_EQ(std::memcmp(bild.pixel, richtig.pixel, 16 * 16 * 4), 0);

    // A broken zlib stream leaves the data the wrong size.
    std::string kaputt = datei;
    const size_t idat = datei.find("IDAT");
    kaputt[idat + 4] = 0;
    log.zeilen.clear();
    EXPECT_FALSE(Lade(bild, kaputt));
    EXPECT_TRUE(log.Enthaelt("!Quarn_Bild::LadePNG():\n  Picture data doesn't fit picture size."));

    // A chunk cut off by the end of the file ends the walk without its data: harmless bytes behind IEND leave
    // the picture as it was, while image data cut off or lost behind a broken length is short. No reader throws.
    std::string lang = datei;
    lang[idat - 4] = '\x7F';
    const struct
    {
        std::string datei;
        bool laedt;
    } enden[] = {{datei + '\0', true},
                 {datei + "\x7F\x01", true},
                 {datei.substr(0, datei.size() - 1), true},
                 {datei.substr(0, datei.size() - chunks.back().second.size() - 1), false},
                 {lang, false}};
    for (const auto& f : enden)
    {
        log.zeilen.clear();
        Quarn_Bild ende;
        EXPECT_EQ(Lade(ende, f.datei), f.laedt) << f.datei.size();
        if (f.laedt)
            EXPECT_EQ(std::memcmp(ende.pixel, richtig.pixel, 16 * 16 * 4), 0) << f.datei.size();
        else
            EXPECT_TRUE(log.Enthaelt("!Quarn_Bild::LadePNG():\n  Picture data doesn't fit picture size."));
    }

    // Huge dimensions are refused before anything is allocated.
    std::string riesig = datei;
    riesig.replace(16, 8, std::string("\x7F\xFF\xFF\xFF\x7F\xFF\xFF\xFF", 8));
    log.zeilen.clear();
    EXPECT_FALSE(Lade(bild, riesig));
    EXPECT_TRUE(log.Enthaelt("PNG-Datei enthält nicht unterstützte Merkmale."));
    riesig.replace(16, 8, std::string("\0\0\x40\0\0\0\x40\0", 8));
    EXPECT_FALSE(Lade(bild, riesig));
    // 8000 x 8000 is allowed, but a few hundred bytes cannot inflate to 256 MB: refused before allocating.
    riesig.replace(16, 8, std::string("\0\0\x1F\x40\0\0\x1F\x40", 8));
    Quarn_Bild klein(3, 2, PXFMT_A8R8G8B8, 1);
    log.zeilen.clear();
    EXPECT_FALSE(Lade(klein, riesig));
    EXPECT_TRUE(log.Enthaelt("!Quarn_Bild::LadePNG():\n  Picture data doesn't fit picture size."));
    EXPECT_EQ(klein.breite, 3u);

    log.zeilen.clear();
    EXPECT_FALSE(Lade(bild, "\x89PNG\r\n\x1a\n" + std::string("\0\0\0\x0dIHDX", 8) + std::string(17, '\0')));
    EXPECT_TRUE(log.Enthaelt("!Quarn_Bild::LadePNG(): PNG-Header ist ungültig."));
}

TEST_F(BildDateiTest, UnbekannterFilter)
{
    // One RGB row of one pixel with filter byte 7, packed by zlib through our own writer's path.
    Quarn_Bild bild(1, 1, PXFMT_A8R8G8B8, 1);
    std::memset(bild.pixel, 0x11, 4);
    bild.SpeicherePNG(Pfad("f.png"));
    std::string datei = LiesTestDatei(Pfad("f.png"));
    // Decode the stream, change the filter byte, write it back with libpng-independent zlib via our packer.
    TSpeicher roh;
    const uint8_t zeile[4] = {7, 1, 2, 3};
    roh.SchreibeDaten(zeile, 4);
    TSpeicher gepackt;
    ASSERT_TRUE(ZLib_Packen(roh, gepackt));
    const auto chunks = Chunks(datei);
    std::string neu = datei.substr(0, 8) + chunks[0].second;
    const std::string daten(reinterpret_cast<const char*>(gepackt.GetDaten()), gepackt.GetGroesse());
    const uint32_t n = uint32_t(daten.size());
    neu += std::string{char(n >> 24), char(n >> 16), char(n >> 8), char(n)} + "IDAT" + daten + "CRC!";
    log.zeilen.clear();
    EXPECT_FALSE(Lade(bild, neu));
    EXPECT_TRUE(log.Enthaelt("!Quarn_Bild::LadePNG():\n  Unknown filter type 7."));
}

TEST_F(BildDateiTest, BildschirmfotoLiestLibpngGleich)
{
    Quarn_Bild eins(1, 1, PXFMT_A8R8G8B8, 1);
    const uint32_t farbe = 0x80102030u;
    std::memcpy(eins.pixel, &farbe, 4);
    eins.SpeicherePNG(Pfad("eins.png"));
    uint32_t b = 0, h = 0;
    int farbTyp = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(LiesPngMitLibpng(Pfad("eins.png"), b, h, farbTyp, rgba));
    EXPECT_EQ(farbTyp, 2);
    EXPECT_EQ(rgba, (std::vector<uint8_t>{0x10, 0x20, 0x30, 0xFF}));
    Quarn_Bild zurueck;
    ASSERT_TRUE(zurueck.LadeBildAusDatei(Pfad("eins.png")));
    EXPECT_EQ(Wort(zurueck, 0, 0), 0xFF102030u);

    Quarn_Bild gross(123, 77, PXFMT_A8R8G8B8, 1);
    const auto muster = Muster(123, 77, 4);
    std::memcpy(gross.pixel, muster.data(), muster.size());
    gross.SpeicherePNG(Pfad("gross.png"));
    ASSERT_TRUE(LiesPngMitLibpng(Pfad("gross.png"), b, h, farbTyp, rgba));
    ASSERT_EQ(b, 123u);
    ASSERT_EQ(h, 77u);
    for (uint32_t i = 0; i < b * h; ++i)
    {
        const uint32_t p = Wort(gross, i % b, i / b);
        ASSERT_EQ(rgba[4 * i], uint8_t(p >> 16));
        ASSERT_EQ(rgba[4 * i + 1], uint8_t(p >> 8));
        ASSERT_EQ(rgba[4 * i + 2], uint8_t(p));
    }
    EXPECT_FALSE(std::filesystem::exists(Pfad("gross.png.tmp")));
}

TEST_F(BildDateiTest, DdsVonImageMagick)
{
    struct Fall
    {
        const char* kompression;
        Quarn_Pixelformat format;
    } faelle[] = {{"dxt1", PXFMT_DXT1}, {"dxt3", PXFMT_DXT3}, {"dxt5", PXFMT_DXT5}, {"none", PXFMT_A8R8G8B8}};
    for (const auto& f : faelle)
    {
        const std::string ziel = Pfad("x.dds").string();
        const std::string quelle =
            f.format == PXFMT_DXT1 ? "gradient:red-blue" : "gradient:'rgba(255,0,0,1)-rgba(0,0,255,0.2)'";
        // ImageMagick 6 writes no DXT3: that file is built from its uncompressed levels with libsquish, and
        // ImageMagick only decodes it.
        const bool dxt3 = f.format == PXFMT_DXT3;
        ASSERT_TRUE(Konvertiere("-size 64x32 " + quelle + " -define dds:compression=" +
                                (dxt3 ? "none" : f.kompression) + " -define dds:mipmaps=6 '" + ziel + "'"));
        if (dxt3)
        {
            Quarn_Bild roh;
            ASSERT_TRUE(roh.LadeBildAusDatei(ziel));
            const uint32_t ohne[4] = {0, 0, 0, 0};
            std::string datei = DdsKopf(64, 32, 0x21007, 7, 0x4, 0x33545844, 0, ohne, 0x401008, 0);
            for (uint32_t k = 0; k < 7; ++k)
            {
                const Quarn_Bild* stufe = roh.GetMipMap(k);
                std::vector<squish::u8> rgba(size_t(stufe->breite) * stufe->hoehe * 4);
                for (uint32_t i = 0; i < stufe->breite * stufe->hoehe; ++i)
                {
                    const uint32_t p = Wort(*stufe, i % stufe->breite, i / stufe->breite);
                    rgba[4 * i] = uint8_t(p >> 16), rgba[4 * i + 1] = uint8_t(p >> 8), rgba[4 * i + 2] = uint8_t(p),
                             rgba[4 * i + 3] = uint8_t(p >> 24);
                }
                std::string bloecke(size_t(squish::GetStorageRequirements(int(stufe->breite), int(stufe->hoehe),
                                                                          squish::kDxt3)),
                                    '\0');
                squish::CompressImage(rgba.data(), int(stufe->breite), int(stufe->hoehe), bloecke.data(),
                                      squish::kDxt3);
                datei += bloecke;
            }
            SchreibeTestDatei(ziel, datei);
        }
        ASSERT_TRUE(Konvertiere("'" + ziel + "' -depth 8 '" + Pfad("x.rgba").string() + "'"));
        const std::string referenz = LiesTestDatei(Pfad("x.rgba"));
        ASSERT_EQ(referenz.size(), 64u * 32 * 4);

        Quarn_Bild bild;
        ASSERT_TRUE(bild.LadeBildAusDatei(ziel)) << f.kompression;
        EXPECT_EQ(bild.format, f.format) << f.kompression;
        EXPECT_EQ(bild.breite, 64u);
        EXPECT_EQ(bild.hoehe, 32u);
        ASSERT_EQ(bild.GetMipMapAnzahl(), 7u);
        const Quarn_Bild* letzte = bild.GetMipMap(6);
        EXPECT_EQ(letzte->breite, 1u);
        EXPECT_EQ(letzte->hoehe, 1u);
        const std::string datei = LiesTestDatei(ziel);
        const size_t letzteGroesse = size_t(Quarn_Bild::GetDatenGroesse(f.format, 1, 1));
        EXPECT_EQ(letzteGroesse, f.format == PXFMT_DXT1 ? 8u : f.format == PXFMT_A8R8G8B8 ? 4u : 16u);
        EXPECT_EQ(std::memcmp(letzte->pixel, datei.data() + datei.size() - letzteGroesse, letzteGroesse), 0);

        // Level 0 decodes to what ImageMagick itself decodes, within the rounding of block colours.
        Quarn_Bild argb(64, 32, PXFMT_A8R8G8B8, 1);
        bild.Kopiere(argb);
        int groessteAbweichung = 0;
        for (uint32_t i = 0; i < 64 * 32; ++i)
        {
            const uint32_t p = Wort(argb, i % 64, i / 64);
            const uint8_t ist[4] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
            for (int k = 0; k < 4; ++k)
                groessteAbweichung =
                    std::max(groessteAbweichung, std::abs(int(ist[k]) - int(uint8_t(referenz[4 * i + k]))));
        }
        EXPECT_LE(groessteAbweichung, 8) << f.kompression;
    }
}

TEST_F(BildDateiTest, DdsKopfRegelnUndWuerfel)
{
    // Mip count without the mip-map caps bit: only level 0.
    const uint32_t ohne[4] = {0, 0, 0, 0};
    std::string nurEins = DdsKopf(8, 8, 0x21007, 4, 0x4, 0x35545844 /* DXT5 */, 0, ohne, 0x1000, 0);
    nurEins += std::string(64 + 16 + 16 + 16, '\x22');
    Quarn_Bild bild;
    ASSERT_TRUE(Lade(bild, nurEins));
    EXPECT_EQ(bild.GetMipMapAnzahl(), 1u);
    EXPECT_EQ(bild.format, PXFMT_DXT5);

    // A cube map: the file's faces +X, -X, +Y, -Y, +Z, -Z go to slots 2, 3, 0, 1, 4, 5.
    std::string wuerfel = DdsKopf(2, 2, 0x21007, 2, 0x41, 0, 32, Standard, 0x401008, 0xFE00);
    for (int seite = 0; seite < 6; ++seite)
        for (int k = 0; k < 4 + 1; ++k)
            wuerfel += LE(0xFF000000u | uint32_t(seite * 0x10 + k));
    ASSERT_TRUE(Lade(bild, wuerfel));
    ASSERT_TRUE(bild.IstCubeMap());
    EXPECT_EQ(bild.GetMipMapAnzahl(), 2u);
    const int slot[6] = {2, 3, 0, 1, 4, 5};
    for (int seite = 0; seite < 6; ++seite)
    {
        EXPECT_EQ(Wort(*bild.GetSeite(slot[seite]), 0, 0), 0xFF000000u | uint32_t(seite * 0x10)) << seite;
        EXPECT_EQ(Wort(*bild.GetSeite(slot[seite]), 1, 1), 0xFF000003u | uint32_t(seite * 0x10)) << seite;
        EXPECT_EQ(Wort(*bild.GetSeite(slot[seite])->GetMipMap(1), 0, 0), 0xFF000004u | uint32_t(seite * 0x10));
    }
    EXPECT_EQ(bild.GetSeite(3), &bild);

    // Fewer than six faces: a 2D image.
    std::string fuenf = DdsKopf(2, 2, 0x1007, 0, 0x41, 0, 32, Standard, 0x1008, 0x7E00);
    fuenf += std::string(16, '\x01');
    ASSERT_TRUE(Lade(bild, fuenf));
    EXPECT_FALSE(bild.IstCubeMap());

    // Masks other than A8R8G8B8 are converted; without an alpha mask alpha is opaque.
    const uint32_t abgr[4] = {0x000000FFu, 0x0000FF00u, 0x00FF0000u, 0};
    std::string masken = DdsKopf(1, 1, 0x1007, 0, 0x40, 0, 32, abgr, 0x1000, 0) + LE(0x00332211u);
    ASSERT_TRUE(Lade(bild, masken));
    EXPECT_EQ(Wort(bild, 0, 0), 0xFF112233u);
    SchreibeTestDatei(Pfad("mjlp.dds"), "MJLP" + masken.substr(4));
    ASSERT_TRUE(bild.LadeBildAusDatei(Pfad("mjlp.dds")));
    EXPECT_EQ(Wort(bild, 0, 0), 0xFF112233u);
    const uint32_t fuenfBit[4] = {0xF800u, 0x07E0u, 0x001Fu, 0xFF000000u};
    std::string schmal = DdsKopf(1, 1, 0x1007, 0, 0x41, 0, 32, fuenfBit, 0x1000, 0) + LE(0x80FFFFFFu);
    ASSERT_TRUE(Lade(bild, schmal));
    EXPECT_EQ(Wort(bild, 0, 0), 0x80F8FCF8u);

    // Floating-point formats are copied as they stand.
    std::string gleit = DdsKopf(1, 1, 0x1007, 0, 0x4, 116, 0, ohne, 0x1000, 0);
    const float werte[4] = {0.5f, -2.0f, 3.25f, 1.0f};
    gleit.append(reinterpret_cast<const char*>(werte), 16);
    ASSERT_TRUE(Lade(bild, gleit));
    EXPECT_EQ(bild.format, PXFMT_A32B32G32R32F);
    EXPECT_EQ(bild.GetPixel(0, 0).b, 3.25f);
}

TEST_F(BildDateiTest, DdsAbweisungen)
{
    const uint32_t ohne[4] = {0, 0, 0, 0};
    Quarn_Bild bild;
    struct Fall
    {
        std::string daten;
        const char* meldung;
    } faelle[] = {
        {"XDS " + std::string(124, '\0'), "!Quarn_Bild::LadeDDS(): Datei ist keine DDS-Datei."},
        {"DDS " + LE(123) + std::string(120, '\0'), "!Quarn_Bild::LadeDDS(): Ungültiger DDS-Header."},
        {"DDS " + LE(124) + LE(0x8) + std::string(116, '\0'), "!Quarn_Bild::LadeDDS(): Ungültiger DDS-Header."},
        {DdsKopf(4, 4, 0x1007, 0, 0x4, 0x32495441, 0, ohne, 0x1000, 0) + std::string(16, '\0'),
         "!Quarn_Bild::LadeDDS(): Pixelformat 32495441 wird nicht unterstützt."},
        {DdsKopf(4, 4, 0x21007, 9, 0x4, 0x31545844, 0, ohne, 0x401008, 0) + std::string(64, '\0'),
         "!Quarn_Bild::LadeDDS(): Ungültiger DDS-Header."},
        {DdsKopf(0x40000000, 4, 0x1007, 0, 0x4, 0x31545844, 0, ohne, 0x1000, 0),
         "!Quarn_Bild::LadeDDS(): Ungültiger DDS-Header."},
        {DdsKopf(2, 2, 0x1007, 0, 0x40, 0, 24, Standard, 0x1000, 0) + std::string(12, '\0'),
         "werden nicht unterstützt."},
    };
    for (const auto& f : faelle)
    {
        log.zeilen.clear();
        EXPECT_FALSE(Lade(bild, f.daten)) << f.meldung;
        EXPECT_TRUE(log.Enthaelt(f.meldung)) << f.meldung;
    }
    // Pixel data shorter than the header announces is refused before anything is copied.
    std::string kurz = DdsKopf(64, 64, 0x21007, 7, 0x4, 0x35545844, 0, ohne, 0x401008, 0) + std::string(4096, '\0');
    log.zeilen.clear();
    EXPECT_FALSE(Lade(bild, kurz));
    EXPECT_TRUE(
        log.Enthaelt("!Quarn_Bild::LadeDDS(): DDS-Datei ist kürzer als ihre Bilddaten (4096 statt 5488 Bytes)."));

    // The format's own line stays as it is; the next one names the file.
    log.zeilen.clear();
    SchreibeTestDatei(Pfad("text.txt"), "hallo welt");
    EXPECT_FALSE(bild.LadeBildAusDatei(Pfad("text.txt")));
    EXPECT_TRUE(log.Enthaelt("!Quarn_Bild::LadeBildAusDatei():  Dateiformat nicht erkennbar."));
    EXPECT_TRUE(log.Enthaelt("!Quarn_Bild::LadeBildAusDatei( \"" + Pfad("text.txt").string() +
                             "\"):  Datei ist kein ladbares Bild."));
    SchreibeTestDatei(Pfad("kurz.dds"), kurz);
    log.zeilen.clear();
    EXPECT_FALSE(bild.LadeBildAusDatei(Pfad("kurz.dds")));
    EXPECT_TRUE(log.Enthaelt("!Quarn_Bild::LadeBildAusDatei( \"" + Pfad("kurz.dds").string() +
                             "\"):  Datei ist kein ladbares Bild."));
    EXPECT_FALSE(bild.LadeBildAusDatei(Pfad("fehlt.png")));
    EXPECT_TRUE(log.Enthaelt("!Quarn_Bild::LadeBildAusDatei( \"" + Pfad("fehlt.png").string() +
                             "\"):  Datei konnte nicht geladen werden."));
}

// Every prefix, flipped bytes and huge counts of a PNG and a DDS file: each loads or is refused, none throws;
// the sanitizer build shows that nothing is read or written out of bounds.
TEST_F(BildDateiTest, Mutationen)
{
    PngVorgabe v;
    v.breite = 9;
    v.hoehe = 5;
    v.farbTyp = 6;
    v.daten = Muster(9, 5, 4);
    v.idatGroesse = 40;
    ASSERT_TRUE(SchreibePngMitLibpng(Pfad("m.png"), v));
    ASSERT_TRUE(Konvertiere("-size 8x8 gradient:'rgba(255,0,0,1)-rgba(0,0,255,0.5)' -define dds:compression=dxt5 "
                            "-define dds:mipmaps=3 '" +
                            Pfad("m.dds").string() + "'"));
    const uint32_t ohne[4] = {0, 0, 0, 0};
    std::string wuerfel = DdsKopf(2, 2, 0x21007, 2, 0x41, 0, 32, Standard, 0x401008, 0xFE00) + std::string(120, '\x05');
    for (const std::string& datei : {LiesTestDatei(Pfad("m.png")), LiesTestDatei(Pfad("m.dds")), wuerfel,
                                     DdsKopf(3, 3, 0x1007, 0, 0x4, 113, 0, ohne, 0x1000, 0) + std::string(72, '\x3C')})
    {
        std::vector<std::string> varianten;
        for (size_t n = 0; n < datei.size(); ++n)
            varianten.push_back(datei.substr(0, n));
        for (size_t i = 0; i < datei.size(); ++i)
        {
            std::string m = datei;
            m[i] = char(m[i] ^ 0x5A);
            varianten.push_back(m);
        }
        for (size_t i = 0; i + 4 <= std::min<size_t>(datei.size(), 140); i += 4)
            for (uint32_t gross : {0xFFFFFFFFu, 0x80000000u, 0x00FFFFFFu})
            {
                std::string m = datei;
                std::memcpy(&m[i], &gross, 4);
                varianten.push_back(m);
            }
        for (const std::string& m : varianten)
        {
            Quarn_Bild bild;
            bool geladen = false;
            EXPECT_NO_THROW(geladen = Lade(bild, m)) << m.size();
            if (geladen && bild.pixel)
                Quarn_Bild kopie = bild; // touches every level of what loaded
        }
    }
}

// A PNG file is decoded as it is read, through a buffer smaller than its chunks; the same bytes from memory are
// the plain twin. Both must agree on the answer, the pixels and the reader's lines for whole files, big image and
// text chunks that span the buffer, and every cut and flipped byte of a small one.
TEST_F(BildDateiTest, PngAusDateiGleichtDemSpeicher)
{
    PngVorgabe gross;
    gross.breite = 300;
    gross.hoehe = 200;
    gross.farbTyp = 6;
    gross.daten.resize(size_t(300) * 200 * 4);
    uint32_t zustand = 99;
    for (uint8_t& b : gross.daten)
        b = uint8_t((zustand = zustand * 214013u + 2531011u) >> 16); // noise: the data stays about 240 kB
    gross.idatGroesse = 1 << 20;
    ASSERT_TRUE(SchreibePngMitLibpng(Pfad("g.png"), gross));
    gross.idatGroesse = 7000;
    ASSERT_TRUE(SchreibePngMitLibpng(Pfad("g7000.png"), gross));
    const std::string ganz = LiesTestDatei(Pfad("g.png")), gestueckelt = LiesTestDatei(Pfad("g7000.png"));
    const auto chunks = Chunks(ganz);
    ASSERT_EQ(chunks[1].first, "IDAT");
    ASSERT_GT(chunks[1].second.size(), 3u * 65536); // one chunk across several buffer fills
    // A 100 kB text chunk before the image data, which the reader skips past the buffer.
    std::string text = std::string("\0\x01\x86\xA0tEXt", 8) + std::string(100000, 'x') + "CRC!";
    std::string mitText = ganz.substr(0, 8) + chunks[0].second + text + ganz.substr(8 + chunks[0].second.size());

    std::vector<std::string> dateien = {ganz, gestueckelt, mitText};
    for (size_t ende : {size_t(40), size_t(70000), ganz.size() / 2, ganz.size() - 13, ganz.size() - 1})
        dateien.push_back(ganz.substr(0, ende));
    // Damage where the file's reading turns: the text chunk's length and type, the bytes on either side of each end
    // of the buffer, the head of the image chunk behind the text.
    const size_t textAnfang = 8 + chunks[0].second.size(), textEnde = textAnfang + text.size();
    for (size_t stelle : {textAnfang, textAnfang + 1, textAnfang + 3, textAnfang + 4, size_t(65535), size_t(65536),
                          size_t(131071), size_t(131072), textEnde, textEnde + 3, textEnde + 4, textEnde + 7})
        for (uint8_t maske : {uint8_t(0x01), uint8_t(0x80), uint8_t(0xFF)})
        {
            std::string m = mitText;
            m[stelle] = char(m[stelle] ^ maske);
            dateien.push_back(m);
        }

    PngVorgabe klein;
    klein.breite = 9;
    klein.hoehe = 5;
    klein.farbTyp = 2;
    klein.daten = Muster(9, 5, 3);
    klein.idatGroesse = 30;
    ASSERT_TRUE(SchreibePngMitLibpng(Pfad("k.png"), klein));
    const std::string k = LiesTestDatei(Pfad("k.png"));
    for (size_t n = 8; n < k.size(); ++n)
        dateien.push_back(k.substr(0, n));
    for (size_t i = 8; i < k.size(); ++i)
    {
        std::string m = k;
        m[i] = char(m[i] ^ 0x5A);
        dateien.push_back(m);
    }

    size_t geladen = 0;
    for (size_t i = 0; i < dateien.size(); ++i)
    {
        const std::string& bytes = dateien[i];
        log.zeilen.clear();
        Quarn_Bild ausSpeicher;
        const bool speicherOk = Lade(ausSpeicher, bytes);
        const std::vector<std::string> speicherZeilen = log.zeilen;

        SchreibeTestDatei(Pfad("z.png"), bytes);
        log.zeilen.clear();
        Quarn_Bild ausDatei;
        const bool dateiOk = ausDatei.LadeBildAusDatei(Pfad("z.png"));
        std::vector<std::string> dateiZeilen;
        for (const std::string& z : log.zeilen)
            if (z.find("LadeBildAusDatei") == std::string::npos) // the file's name, only on this side
                dateiZeilen.push_back(z);

        ASSERT_EQ(dateiOk, speicherOk) << i << " (" << bytes.size() << " bytes)";
        EXPECT_EQ(dateiZeilen, speicherZeilen) << i;
        if (!speicherOk)
            continue;
        ++geladen;
        ASSERT_EQ(ausDatei.breite, ausSpeicher.breite) << i;
        ASSERT_EQ(ausDatei.hoehe, ausSpeicher.hoehe) << i;
        EXPECT_EQ(std::memcmp(ausDatei.pixel, ausSpeicher.pixel, size_t(ausDatei.pitch) * ausDatei.hoehe), 0) << i;
    }
    // The three whole big files and the one cut inside its end chunk, and some of the small one's variants.
    EXPECT_GE(geladen, 5u);
}

// A mip level or a non-base cube face cannot take another size; loading into one is refused with that
// refusal's line and leaves its pixels alone instead of writing a whole picture into them.
TEST_F(BildDateiTest, LadenInMipStufeOderWuerfelseiteWirdAbgewiesen)
{
    Quarn_Bild quelle(16, 16, PXFMT_A8R8G8B8, 1);
    std::memset(quelle.pixel, 0x77, 16 * 16 * 4);
    quelle.SpeicherePNG(Pfad("q.png"));
    const std::string dateien[] = {
        LiesTestDatei(Pfad("q.png")),
        DdsKopf(16, 16, 0x1007, 0, 0x41, 0, 32, Standard, 0x1000, 0) + std::string(16 * 16 * 4, '\x66'),
        DdsKopf(16, 16, 0x1007, 0, 0x41, 0, 32, Standard, 0x1008, 0xFE00) + std::string(6 * 16 * 16 * 4, '\x55'),
    };
    for (const std::string& datei : dateien)
    {
        Quarn_Bild kette(4, 4, PXFMT_A8R8G8B8, 3);
        Quarn_Bild wuerfel;
        wuerfel.SetCubeMapGroesse(2, PXFMT_A8R8G8B8, 1);
        for (Quarn_Bild* ziel : {kette.GetMipMap(1), wuerfel.GetSeite(Quarn_Bild::SeitePlusX)})
        {
            std::memset(ziel->pixel, 0x11, 2 * 2 * 4);
            log.zeilen.clear();
            EXPECT_FALSE(Lade(*ziel, datei)) << datei.size();
            EXPECT_EQ(log.zeilen.size(), 1u) << datei.size();
            EXPECT_TRUE(log.Enthaelt("!Quarn_Bild::Set")) << datei.size();
            EXPECT_EQ(ziel->breite, 2u);
            EXPECT_EQ(ziel->hoehe, 2u);
            for (uint32_t i = 0; i < 2 * 2 * 4; ++i)
                EXPECT_EQ(ziel->pixel[i], 0x11) << datei.size() << " " << i;
        }
    }
}
