// BildTest.cpp -- pixel formats, regions, copies with conversion and DXT, blending, mip chains, cube faces.
#include <gtest/gtest.h>

#include <cstring>
#include <squish.h>

#include "Bild/Quarn_Bild.h"
#include "LogMitschnitt.h"

namespace
{
// Checks the image class by writing known pixel words or colours, running one operation and
// comparing the result with values worked out by hand. The helpers in the unnamed namespace read
// and write raw 32-bit pixels through pitch, bypassing the colour conversion that GetPixel and
// SetPixel do, so that conversion errors cannot cancel out. Calls that must be refused are checked
// twice where it matters: by the logged message and by data that stays as it was. The tests share
// no state, but steps inside one test often build on the image left by the steps before.
uint32_t Wort(const TBereich& b, int x, int y)
{
    uint32_t w;
    std::memcpy(&w, b.pixel + size_t(y) * b.pitch + size_t(x) * 4, 4);
    return w;
}

void SetWort(TBereich& b, int x, int y, uint32_t w)
{
    std::memcpy(b.pixel + size_t(y) * b.pitch + size_t(x) * 4, &w, 4);
}

// Compares channel by channel, so a failure names the channel that is off. A tolerance of 0
// demands the exact value, which the float formats and the outside-the-region reads rely on.
void ErwarteFarbe(const TAlphaFarbe& ist, const TAlphaFarbe& soll, float toleranz, const char* was)
{
    EXPECT_NEAR(ist.r, soll.r, toleranz) << was;
    EXPECT_NEAR(ist.g, soll.g, toleranz) << was;
    EXPECT_NEAR(ist.b, soll.b, toleranz) << was;
    EXPECT_NEAR(ist.a, soll.a, toleranz) << was;
}
} // namespace

TEST(Bild, JedesPixelformatSchreibenUndLesen)
{
    // Quarters are exact in half and full floats, so those formats can be checked with tolerance
    // 0. The integer formats need a margin of about half a step or one step.
    const TAlphaFarbe farbe(0.25f, 0.5f, 0.75f, 1.0f);
    struct Fall
    {
        Quarn_Pixelformat format;
        // Channels the format lacks read back as 0, and missing alpha as 1. PXFMT_A8 is the odd
        // one: its single channel comes back in r, not in a.
        TAlphaFarbe erwartet;
        float toleranz;
    } faelle[] = {
        {PXFMT_A8R8G8B8, farbe, 0.51f / 255},      {PXFMT_R5G6B5, {0.25f, 0.5f, 0.75f, 1}, 1.0f / 31},
        {PXFMT_A2B10G10R10, farbe, 1.0f / 1023},   {PXFMT_R16F, {0.25f, 0, 0, 1}, 0},
        {PXFMT_G16R16F, {0.25f, 0.5f, 0, 1}, 0},   {PXFMT_A16B16G16R16F, farbe, 0},
        {PXFMT_R32F, {0.25f, 0, 0, 1}, 0},         {PXFMT_G32R32F, {0.25f, 0.5f, 0, 1}, 0},
        {PXFMT_A32B32G32R32F, farbe, 0},           {PXFMT_G16R16, {0.25f, 0.5f, 0, 1}, 1.0f / 65535},
        {PXFMT_A16B16G16R16, farbe, 1.0f / 65535}, {PXFMT_A8, {0.25f, 0, 0, 1}, 1.0f / 255},
    };
    for (const auto& f : faelle)
    {
        Quarn_Bild bild(3, 2, f.format, 1);
        // Rows are packed without padding: three pixels take 12 bytes at 32 bits, 6 at 16 bits and
        // 3 at 8 bits.
        EXPECT_EQ(bild.pitch, 3 * PixelformatBits(f.format) / 8);
        // The last pixel of the 3 x 2 image, so both the row step and the pixel step enter the
        // address.
        bild.SetPixel(2, 1, farbe);
        ErwarteFarbe(bild.GetPixel(2, 1), f.erwartet, f.toleranz, std::to_string(int(f.format)).c_str());
        // Outside the region: reads give zero, writes do nothing.
        ErwarteFarbe(bild.GetPixel(3, 0), TAlphaFarbe(0, 0, 0, 0), 0, "aussen");
        ErwarteFarbe(bild.GetPixel(0, -1), TAlphaFarbe(0, 0, 0, 0), 0, "aussen");
        bild.SetPixel(3, 1, TAlphaFarbe(1, 1, 1, 1));
    }

    Quarn_Bild argb(1, 1, PXFMT_A8R8G8B8, 1);
    argb.SetPixel(0, 0, TAlphaFarbe(1, 0.5f, 0, 1));
    // Eight-bit channels round to nearest: 0.5 * 255 = 127.5 becomes 0x80. Alpha sits in the top
    // byte, blue in the lowest.
    EXPECT_EQ(Wort(argb, 0, 0), 0xFFFF8000u);
    ErwarteFarbe(argb.GetPixel(0, 0), TAlphaFarbe(1, 128 / 255.0f, 0, 1), 1e-6f, "argb");

    Quarn_Bild breit(1, 1, PXFMT_A16B16G16R16, 1);
    breit.SetPixel(0, 0, TAlphaFarbe(0.25f, 0.5f, 0.75f, 1));
    uint64_t w;
    std::memcpy(&w, breit.pixel, 8);
    EXPECT_EQ(w >> 48, 0xFFFFu);
    // Sixteen-bit channels truncate instead: 0.25 * 65535 = 16383.75 is stored as 16383. Red is
    // the lowest 16 bits, alpha the highest.
    EXPECT_EQ(w & 0xFFFF, uint64_t(0.25 * 65535));
    // Channels outside 0..1 are clamped instead of wrapping.
    breit.SetPixel(0, 0, TAlphaFarbe(-1, 2, 0, 1));
    std::memcpy(&w, breit.pixel, 8);
    EXPECT_EQ(w & 0xFFFFFFFFu, 0xFFFF0000u);
}

// The half format here has no infinities and no subnormals. Values beyond 65504 saturate at 0x7BFF
// or 0xFBFF, and values below the smallest normal number, 2^-14 (0x0400), become zero but keep
// their sign.
TEST(Bild, HalbeFloats)
{
    struct Fall
    {
        float wert;
        uint16_t halb;
    } faelle[] = {{1.0f, 0x3C00},  {-2.0f, 0xC000}, {0.5f, 0x3800},   {65504.0f, 0x7BFF}, {1e6f, 0x7BFF},
                  {-1e9f, 0xFBFF}, {1e-6f, 0x0000}, {-1e-9f, 0x8000}, {0.0f, 0x0000},     {6.103515625e-05f, 0x0400}};
    for (const auto& f : faelle)
        EXPECT_EQ(FloatZuHalb(f.wert), f.halb) << f.wert;
    EXPECT_EQ(HalbZuFloat(0x3C00), 1.0f);
    EXPECT_EQ(HalbZuFloat(0xC000), -2.0f);
    EXPECT_EQ(HalbZuFloat(0x8001), -0.0f);
    // The comparison above also holds for +0, since -0.0f == 0.0f; the sign has to be asked for
    // separately.
    EXPECT_TRUE(std::signbit(HalbZuFloat(0x8001)));
    EXPECT_EQ(HalbZuFloat(0x7BFF), 65504.0f);
    // All exponent bits set reads as a large finite number.
    EXPECT_EQ(HalbZuFloat(0x7C00), 65536.0f);
}

TEST(Bild, DxtGroessenUndUnterbereiche)
{
    LogMitschnitt log;
    Quarn_Bild bild(6, 6, PXFMT_DXT1, 1);
    // For DXT, pitch is bytes per pixel row, not per block row: 6 pixels need two blocks of 8
    // bytes, and 16 bytes over 4 rows give 4. Code that steps by block rows must multiply by 4.
    EXPECT_EQ(bild.pitch, 4u);
    // Sizes round up to whole blocks: 6 x 6 takes 2 x 2 blocks of 8 bytes. Even a single DXT5
    // pixel below costs a full block of 16.
    EXPECT_EQ(Quarn_Bild::GetDatenGroesse(PXFMT_DXT1, 6, 6), 32u);
    EXPECT_EQ(Quarn_Bild::GetDatenGroesse(PXFMT_DXT5, 1, 1), 16u);
    EXPECT_EQ(Quarn_Bild::GetDatenGroesse(PXFMT_A8R8G8B8, 0, 5), 0u);
    TBereich teil;
    // Positions count in pixels but must land on a block. x = 4 is the second block, 8 bytes on; y
    // = 4 is the second block row, 4 * pitch = 16 bytes on.
    bild.LockSubBereich(teil, 4, 0, 2, 2);
    EXPECT_EQ(teil.pixel, bild.pixel + 8);
    bild.LockSubBereich(teil, 0, 4, 2, 2);
    EXPECT_EQ(teil.pixel, bild.pixel + 16);
    // x = 2 would start inside a block, which has no address of its own, so the region comes back
    // with a null pointer and the refusal is logged.
    bild.LockSubBereich(teil, 2, 0, 2, 2);
    EXPECT_EQ(teil.pixel, nullptr);
    EXPECT_TRUE(log.Enthaelt("!TBereich::LockSubBereich( 2, 0, 2, 2): Unterbereiche in einem DXT-komprimierten Bereich "
                             "müssen durch 4 teilbare Position haben."));

    // Same-format copy: 2 block rows of 2 blocks; the target's third block column stays.
    Quarn_Bild ziel(12, 8, PXFMT_DXT1, 1);
    std::memset(ziel.pixel, 0xEE, Quarn_Bild::GetDatenGroesse(PXFMT_DXT1, 12, 8));
    for (int i = 0; i < 32; ++i)
        bild.pixel[i] = uint8_t(i);
    bild.Kopiere(ziel);
    for (int reihe = 0; reihe < 2; ++reihe)
    {
        // A block row of the target holds three blocks, 24 bytes, while the source has 16. The
        // copy must step by each side's own pitch.
        const uint8_t* z = ziel.pixel + reihe * 4 * ziel.pitch;
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(z[i], reihe * 16 + i);
        EXPECT_EQ(z[16], 0xEE);
    }
}

TEST(Bild, KopieInDxtWiederholtPixelAmRand)
{
    // Neither side is a multiple of 4, so the second block lacks three columns and both blocks
    // lack a row.
    Quarn_Bild quelle(5, 3, PXFMT_A8R8G8B8, 1);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            SetWort(quelle, x, y, 0xFF000000u | uint32_t(x * 50) << 16 | uint32_t(y * 100) << 8 | uint32_t(x * 20 + y));
    Quarn_Bild ziel(8, 4, PXFMT_DXT5, 1);
    std::memset(ziel.pixel, 0, 32);
    quelle.Kopiere(ziel);
    for (int block = 0; block < 2; ++block)
    {
        squish::u8 rgba[64];
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
            {
                // Missing pixels wrap round to the start of the source rather than repeating the
                // last one: block 1 takes columns 4, 0, 1, 2, and row 3 takes row 0.
                const uint32_t p = Wort(quelle, (block * 4 + i) % 5, j % 3);
                squish::u8* q = rgba + 4 * (j * 4 + i);
                // squish expects bytes in the order R, G, B, A, while the word holds A, R, G, B
                // from the top down.
                q[0] = (p >> 16) & 0xFF, q[1] = (p >> 8) & 0xFF, q[2] = p & 0xFF, q[3] = p >> 24;
            }
        uint8_t erwartet[16];
        squish::Compress(rgba, erwartet, squish::kDxt5);
        EXPECT_EQ(std::memcmp(ziel.pixel + block * 16, erwartet, 16), 0) << "Block " << block;
    }
}

TEST(Bild, DxtHinUndZurueck)
{
    for (Quarn_Pixelformat format : {PXFMT_DXT1, PXFMT_DXT3, PXFMT_DXT5})
    {
        Quarn_Bild quelle(8, 8, PXFMT_A8R8G8B8, 1);
        // The colour changes at x = 4, exactly between two blocks, and pure red and blue are exact
        // in 5:6:5. Each block is thus a single colour and survives compression without loss; a
        // split inside a block or another colour might not.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                SetWort(quelle, x, y, x < 4 ? 0xFFFF0000u : 0xFF0000FFu);
        Quarn_Bild dxt(8, 8, format, 1), zurueck(8, 8, PXFMT_A8R8G8B8, 1);
        quelle.Kopiere(dxt);
        dxt.Kopiere(zurueck);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(Wort(zurueck, x, y), Wort(quelle, x, y)) << int(format) << " " << x << "," << y;
        ErwarteFarbe(dxt.GetPixel(5, 6), TAlphaFarbe(0, 0, 1, 1), 0, "GetPixel aus Block");
    }
}

TEST(Bild, KonvertierendeKopie)
{
    Quarn_Bild quelle(3, 3, PXFMT_A8R8G8B8, 1);
    for (int i = 0; i < 9; ++i)
        SetWort(quelle, i % 3, i / 3, 0x80000000u | uint32_t(i * 28) << 16);
    Quarn_Bild ziel(2, 4, PXFMT_A32B32G32R32F, 1);
    // A marker in row 3, which the source with its three rows does not reach. The float format can
    // hold 9, a value the copy could not produce.
    ziel.SetPixel(1, 3, TAlphaFarbe(9, 9, 9, 9));
    quelle.Kopiere(ziel);
    // Pixel (1, 2) was written as i = 7, so red is 7 * 28 = 196, and alpha 0x80 is 128.
    ErwarteFarbe(ziel.GetPixel(1, 2), TAlphaFarbe(7 * 28 / 255.0f, 0, 0, 128 / 255.0f), 1e-6f, "kopiert");
    ErwarteFarbe(ziel.GetPixel(1, 3), TAlphaFarbe(9, 9, 9, 9), 0, "ausserhalb der Ueberdeckung");
}

TEST(Bild, MischeEinWerteUndBeschnitt)
{
    Quarn_Bild ziel(4, 2, PXFMT_A8R8G8B8, 1), quelle(2, 2, PXFMT_A8R8G8B8, 1);
    std::memset(ziel.pixel, 0, 32);
    SetWort(ziel, 0, 0, 0x00FFFFFFu);
    SetWort(ziel, 1, 0, 0xFF000000u);
    SetWort(ziel, 0, 1, 0x40808080u);
    SetWort(ziel, 1, 1, 0xFF102030u);
    SetWort(quelle, 0, 0, 0xFFFFFFFFu);
    SetWort(quelle, 1, 0, 0xFFFFFFFFu);
    SetWort(quelle, 0, 1, 0x00FFFFFFu);
    SetWort(quelle, 1, 1, 0x00000000u);
    // The untouched target, restored before each further blend, because every call changes it in
    // place.
    Quarn_Bild vorher = ziel;
    ziel.MischeEin(0, 0, quelle);
    EXPECT_EQ(Wort(ziel, 0, 0), 0xFEFEFEFEu); // opaque on alpha 0: colours 255 -> 254, alpha 0 -> 254
    EXPECT_EQ(Wort(ziel, 1, 0), 0xFFFEFEFEu); // alpha 255 stays
    EXPECT_EQ(Wort(ziel, 0, 1), 0x407F7F7Fu); // transparent: alpha kept, colours d * 255 >> 8
    // Even a fully transparent source darkens the colours slightly: 0x10 * 255 >> 8 = 15, 0x20
    // gives 31 and 0x30 gives 47.
    EXPECT_EQ(Wort(ziel, 1, 1), 0xFF0F1F2Fu);

    // A source reaching past the left and right edges is cut; one entirely outside changes nothing.
    ziel = vorher;
    // Source column 0 falls off the left, so column 1 lands on target column 0, and target column
    // 1 must stay.
    ziel.MischeEin(-1, 0, quelle);
    EXPECT_EQ(Wort(ziel, 0, 0), 0xFEFEFEFEu);
    EXPECT_EQ(Wort(ziel, 1, 0), 0xFF000000u);
    ziel = vorher;
    // Only source pixel (0, 0) still fits: its right column and its lower row are both cut.
    ziel.MischeEin(3, 1, quelle);
    EXPECT_EQ(Wort(ziel, 3, 1), 0xFEFEFEFEu);
    EXPECT_EQ(Wort(ziel, 2, 1), 0u);
    // The 2 x 2 source lies flush against each of the four edges, the nearest positions without
    // overlap, where a limit off by one would show.
    for (auto [x, y] : {std::pair{-2, 0}, {0, -2}, {4, 0}, {0, 2}})
    {
        ziel = vorher;
        ziel.MischeEin(x, y, quelle);
        EXPECT_EQ(std::memcmp(ziel.pixel, vorher.pixel, 32), 0) << x << "," << y;
    }
}

TEST(Bild, SchreibeInBereichMittigUndFehler)
{
    LogMitschnitt log;
    Quarn_Bild symbol(10, 6, PXFMT_A8R8G8B8, 1), bild(4, 2, PXFMT_A8R8G8B8, 1);
    std::memset(symbol.pixel, 0, 240);
    for (int i = 0; i < 8; ++i)
        SetWort(bild, i % 4, i / 4, 0xFF000000u + uint32_t(i + 1));
    // Centred by the caller: (10 - 4) / 2 = 3 and (6 - 2) / 2 = 2. The source's last pixel (3, 1),
    // word 8, therefore lands at (6, 3).
    bild.SchreibeInBereich(symbol, 0, 0, 4, 2, 3, 2);
    EXPECT_EQ(Wort(symbol, 3, 2), 0xFF000001u);
    EXPECT_EQ(Wort(symbol, 6, 3), 0xFF000008u);
    EXPECT_EQ(Wort(symbol, 7, 3), 0u);
    // Cut at the target's right edge.
    bild.SchreibeInBereich(symbol, 0, 0, 4, 2, 8, 0);
    // Only columns 8 and 9 remain, so (9, 1) gets source pixel (1, 1), which is i = 5 with word 6.
    EXPECT_EQ(Wort(symbol, 9, 1), 0xFF000006u);

    // The source rectangle is not cut like the target's: 1 + 4 passes the width of 4 and the whole
    // copy is refused.
    bild.SchreibeInBereich(symbol, 1, 0, 4, 2, 0, 0);
    EXPECT_TRUE(log.Enthaelt("!TBereich::SchreibeInBereich( ..., 1, 0, 4, 2, 0, 0): Kopierbereich liegt außerhalb des "
                             "Quellbereiches"));
    bild.SchreibeInBereich(symbol, 0, 0, 4, 2, 10, 0);
    EXPECT_TRUE(log.Enthaelt("!TBereich::SchreibeInBereich( ..., 0, 0, 4, 2, 10, 0): Kopierbereich liegt außerhalb des "
                             "Zielbereiches"));
    // Nothing before the two refused calls touched this pixel, so 0 shows that the first of them
    // wrote nothing.
    EXPECT_EQ(Wort(symbol, 0, 0), 0u);
}

TEST(Bild, MipKetten)
{
    Quarn_Bild bild(256, 64, PXFMT_A8R8G8B8, 0);
    // A count of 0 asks for the full chain, which ends once the shorter side reaches 1: 64 halves
    // six times, giving seven levels with 4 x 1 last.
    EXPECT_EQ(bild.GetMipMapAnzahl(), 7u);
    ASSERT_NE(bild.GetMipMap(6), nullptr);
    EXPECT_EQ(bild.GetMipMap(6)->breite, 4u);
    EXPECT_EQ(bild.GetMipMap(6)->hoehe, 1u);
    EXPECT_EQ(bild.GetMipMap(7), nullptr);
    EXPECT_EQ(Quarn_Bild(8, 2, PXFMT_A8R8G8B8, 0).GetMipMapAnzahl(), 2u);
    bild.SetMipMapAnzahl(3);
    EXPECT_EQ(bild.GetMipMapAnzahl(), 3u);
    EXPECT_EQ(bild.GetMipMap(3), nullptr);
    // An explicit count may go further, with the short side held at 1: level 8 is 256 >> 8 = 1
    // wide. Absurd counts are capped at 32.
    bild.SetMipMapAnzahl(9);
    EXPECT_EQ(bild.GetMipMap(8)->breite, 1u);
    bild.SetMipMapAnzahl(1000000);
    EXPECT_EQ(bild.GetMipMapAnzahl(), 32u);

    LogMitschnitt log;
    // A level's size follows from its base image, so resizing it alone is refused and it keeps 256
    // / 2 = 128.
    bild.GetMipMap(1)->SetGroesse(4, 4, PXFMT_A8R8G8B8, 1);
    EXPECT_TRUE(
        log.Enthaelt("!Quarn_Bild::SetGroesse( 4, 4, 0, 1):  Umdimensionierung ist für MipMaps nicht zulässig."));
    EXPECT_EQ(bild.GetMipMap(1)->breite, 128u);
}

TEST(Bild, MipErzeugung)
{
    Quarn_Bild weiss(2, 2, PXFMT_A8R8G8B8, 1);
    std::memset(weiss.pixel, 0xFF, 16);
    weiss.ErzeugeMipMaps();
    ASSERT_EQ(weiss.GetMipMapAnzahl(), 2u);
    // 0xFC is 4 * (255 >> 2) = 252: averaging packed pixels loses the low two bits of each, so
    // white darkens a little.
    EXPECT_EQ(Wort(*weiss.GetMipMap(1), 0, 0), 0xFCFCFCFCu);

    Quarn_Bild linie(256, 1, PXFMT_A8R8G8B8, 1);
    linie.ErzeugeMipMaps();
    EXPECT_EQ(linie.GetMipMapAnzahl(), 1u);

    Quarn_Bild gleit(4, 2, PXFMT_R32F, 0);
    for (int i = 0; i < 8; ++i)
        gleit.SetPixel(i % 4, i / 4, TAlphaFarbe(float(i), 0, 0, 1));
    gleit.ErzeugeMipMaps();
    // Pixel (1, 0) covers columns 2 and 3 of both rows, with the values 2, 3, 6 and 7. Floats
    // average to 4.5 without the loss of packed pixels.
    EXPECT_FLOAT_EQ(gleit.GetMipMap(1)->GetPixel(1, 0).r, (2 + 3 + 6 + 7) / 4.0f);

    Quarn_Bild dxt(8, 8, PXFMT_DXT1, 0), farbe(8, 8, PXFMT_A8R8G8B8, 1);
    for (int i = 0; i < 64; ++i)
        SetWort(farbe, i % 8, i / 8, 0xFF00FF00u);
    farbe.Kopiere(dxt);
    dxt.ErzeugeMipMaps();
    ASSERT_EQ(dxt.GetMipMapAnzahl(), 4u);
    // The margin of 4 / 255 accepts both 252 and 255, as averaging and compression each shift the
    // value a little. Levels 2 and 3 are smaller than a block.
    for (uint32_t k = 1; k < 4; ++k)
        ErwarteFarbe(dxt.GetMipMap(k)->GetPixel(0, 0), TAlphaFarbe(0, 252 / 255.0f, 0, 252 / 255.0f), 4 / 255.0f,
                     "DXT-Stufe");
}

TEST(Bild, CubeMapSeitenUndStufen)
{
    Quarn_Bild cube;
    cube.SetCubeMapGroesse(8, PXFMT_A8R8G8B8, 0);
    ASSERT_TRUE(cube.IstCubeMap());
    // The -X face is the cube object itself; the other five hang off it. Later checks reach it as
    // face 3.
    EXPECT_EQ(cube.GetSeite(Quarn_Bild::SeiteMinusX), &cube);
    EXPECT_EQ(cube.GetMipMapAnzahl(), 4u);
    for (int s = 0; s < 6; ++s)
    {
        Quarn_Bild* seite = cube.GetSeite(s);
        ASSERT_NE(seite, nullptr);
        EXPECT_EQ(seite->GetMipMapAnzahl(), 4u);
        for (uint32_t k = 0; k < 4; ++k)
        {
            Quarn_Bild* stufe = seite->GetMipMap(k);
            EXPECT_TRUE(stufe->IstCubeMap());
            EXPECT_EQ(stufe->breite, 8u >> k);
            // Faces and levels form a grid: face t of a level must be the same object as level k
            // of face t, whichever way one walks.
            for (int t = 0; t < 6; ++t)
                EXPECT_EQ(stufe->GetSeite(t), cube.GetSeite(t)->GetMipMap(k)) << s << " " << k << " " << t;
        }
        std::memset(seite->pixel, 0x10 * (s + 1), 256);
    }
    cube.ErzeugeMipMaps();
    // Each face fills its chain from its own pixels: face 4 holds 0x50. As a multiple of 4 it
    // passes all three averagings unchanged.
    EXPECT_EQ(Wort(*cube.GetSeite(4)->GetMipMap(3), 0, 0), 0x50505050u);

    LogMitschnitt log;
    cube.GetSeite(0)->SetGroesse(4, 4, PXFMT_A8R8G8B8, 1);
    EXPECT_TRUE(log.Enthaelt("!Quarn_Bild::SetGroesse( 4, 4, 0, 1):  Umbau einer CubeMap zu einem 2D-Bild darf nur von "
                             "der Basisseite (Links) ausgehen."));

    Quarn_Bild kopie = cube;
    ASSERT_TRUE(kopie.IstCubeMap());
    EXPECT_EQ(kopie.GetSeite(3), &kopie);
    // The copy owns its faces; sharing them would let one cube change or free the other's pixels.
    EXPECT_NE(kopie.GetSeite(5), cube.GetSeite(5));
    EXPECT_EQ(Wort(*kopie.GetSeite(5), 7, 7), 0x60606060u);
    EXPECT_EQ(Wort(*kopie.GetSeite(1)->GetMipMap(2), 1, 1), Wort(*cube.GetSeite(1)->GetMipMap(2), 1, 1));

    Quarn_Bild bewegt(std::move(kopie));
    EXPECT_EQ(kopie.pixel, nullptr);
    EXPECT_EQ(kopie.GetSeite(3), nullptr);
    // After a move every face must point back to the new base object, or it would still lead to
    // the emptied one.
    for (int s = 0; s < 6; ++s)
        EXPECT_EQ(bewegt.GetSeite(s)->GetSeite(3), &bewegt);

    // Back to a 2D image from the base: the other faces are freed.
    cube.SetGroesse(2, 2, PXFMT_A8, 1);
    EXPECT_FALSE(cube.IstCubeMap());
    EXPECT_EQ(cube.GetSeite(2), nullptr);
}

TEST(Bild, KopieUndLeereQuelle)
{
    Quarn_Bild quelle(4, 4, PXFMT_G16R16F, 0);
    quelle.SetPixel(3, 3, TAlphaFarbe(0.5f, 2.0f, 0, 1));
    quelle.GetMipMap(2)->SetPixel(0, 0, TAlphaFarbe(1.5f, 0, 0, 1));
    Quarn_Bild kopie(quelle);
    EXPECT_EQ(kopie.GetMipMapAnzahl(), 3u);
    EXPECT_EQ(kopie.GetPixel(3, 3).g, 2.0f);
    EXPECT_EQ(kopie.GetMipMap(2)->GetPixel(0, 0).r, 1.5f);
    // Assigning an empty image drops pixels and levels. The count is still 1, since an image
    // counts itself as its first level.
    kopie = Quarn_Bild();
    EXPECT_EQ(kopie.pixel, nullptr);
    EXPECT_EQ(kopie.breite, 0u);
    EXPECT_EQ(kopie.GetMipMapAnzahl(), 1u);
}
