// TBereich.cpp -- sub-regions, single pixels of every format, copies with conversion and block
// compression, alpha blending.
#include "Bild/TBereich.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <squish.h>

#include "Kern/Quarn_SystemDienste.h"
#include "Konsole/Quarn_Konsole.h"

namespace
{
// Any format other than DXT1 and DXT3 ends up as DXT5, so callers check IstDxt first.
int SquishFlags(Quarn_Pixelformat f)
{
    return f == PXFMT_DXT1 ? squish::kDxt1 : f == PXFMT_DXT3 ? squish::kDxt3 : squish::kDxt5;
}

// Channels as integers of the given range, clamped so the conversion is always defined.
uint32_t Quantisiere(float wert, uint32_t maximum)
{
    // Written as a negated comparison so that NaN, for which every comparison is false, also gives
    // 0.
    if (!(wert > 0.0f))
        return 0;
    if (wert >= 1.0f)
        return maximum;
    // The fraction is cut off, not rounded: 0.5 with a maximum of 255 is 127.5 and gives 127.
    return uint32_t(wert * float(maximum));
}

// Copying the bytes works at any address, whereas a cast pointer would need an aligned one and
// break the aliasing rules. Schreibe does the same in the other direction.
template <class T> T Lies(const uint8_t* p)
{
    T wert;
    std::memcpy(&wert, p, sizeof wert);
    return wert;
}

template <class T> void Schreibe(uint8_t* p, T wert) { std::memcpy(p, &wert, sizeof wert); }

void MeldeStopp(const char* zeile)
{
    // The text goes in as an argument, not as the format, so a percent sign in it has no effect.
    gKonsole.Print("%s", zeile);
    SystemDienste().DebuggerStopp();
}
} // namespace

float HalbZuFloat(uint16_t h)
{
    // An exponent of 0 means zero or a denormal; both become a zero that keeps its sign.
    if ((h & 0x7C00) == 0)
        return std::bit_cast<float>(uint32_t(h & 0x8000) << 16);
    // Adding 0x1C000, which is 112 << 10, moves the exponent from a bias of 15 to one of 127. For
    // 0x3C00 this gives 0x1FC00, shifted 0x3F800000, which is 1.0. The top exponent gets no
    // special case, so 0x7C00 reads as 65536 and not as infinity.
    return std::bit_cast<float>((((uint32_t(h) & 0x7FFF) + 0x1C000) << 13) | ((uint32_t(h) & 0x8000) << 16));
}

uint16_t FloatZuHalb(float wert)
{
    const uint32_t f = std::bit_cast<uint32_t>(wert);
    const uint16_t vorzeichen = uint16_t((f & 0x80000000u) >> 16);
    const uint32_t exponent = (f >> 23) & 0xFF;
    if (exponent == 0xFF && (f & 0x7FFFFF))
        return 0; // NaN
    // Below the smallest normal half the value flushes to zero; above the largest it saturates.
    if (exponent < 113)
        return vorzeichen;
    // 0x477FE000 is 65504, the largest half. Values between it and 65536 still have exponent 142,
    // hence the second test. Infinity also lands here and becomes 65504 with its sign.
    if (exponent > 142 || (f & 0x7FFFFFFF) > 0x477FE000u)
        return uint16_t(vorzeichen | 0x7BFF);
    // The reverse of HalbZuFloat: 1.0 is 0x3F800000, shifted 0x1FC00, less 0x1C000 gives 0x3C00.
    // Mantissa bits that do not fit are cut off, so the result rounds toward zero.
    return uint16_t(vorzeichen | ((((f & 0x7FFFFFFF) >> 13) - 0x1C000) & 0x7FFF));
}

// For block formats this is the size of one pixel row, a quarter of a row of blocks. DXT1 at width
// 10 counts as 12 pixels of 4 bits, so 6 bytes; four such rows make the 24 bytes of three blocks.
// Code that steps through blocks therefore advances by 4 * pitch.
uint32_t TBereich::BerechnePitch(Quarn_Pixelformat format, uint32_t breite)
{
    const uint64_t b = IstDxt(format) ? (uint64_t(breite) + 3) & ~uint64_t(3) : breite;
    return uint32_t(b * PixelformatBits(format) / 8);
}

void TBereich::LockSubBereich(TBereich& aus, int x, int y, int b, int h) const
{
    // The result is cleared first, so each early return leaves a region of size 0 without pixels.
    // For the same reason aus must not be the region the method is called on.
    aus = TBereich();
    aus.format = format;
    aus.pitch = pitch;
    // Only a misaligned position is reported; a rectangle that starts outside the region or has no
    // size just gives an empty result.
    if (IstDxt(format) && (x % 4 != 0 || y % 4 != 0))
    {
        char zeile[256];
        std::snprintf(zeile, sizeof zeile,
                      "!TBereich::LockSubBereich( %d, %d, %d, %d): Unterbereiche in einem DXT-komprimierten Bereich "
                      "müssen durch 4 teilbare Position haben.",
                      x, y, b, h);
        MeldeStopp(zeile);
        return;
    }
    if (x < 0 || y < 0 || b <= 0 || h <= 0 || uint32_t(x) >= breite || uint32_t(y) >= hoehe || !pixel)
        return;
    // The subtraction cannot wrap, as x and y were shown to lie inside the region above.
    aus.breite = std::min(uint32_t(b), breite - uint32_t(x));
    aus.hoehe = std::min(uint32_t(h), hoehe - uint32_t(y));
    // With y a multiple of 4, y * pitch is already the start of a block row. For DXT1 with a pitch
    // of 32, position (8, 4) gives 4 * 32 + 2 * 8 = 144.
    if (IstDxt(format))
        aus.pixel = pixel + size_t(y) * pitch + size_t(x / 4) * DxtBlockGroesse(format);
    else
        aus.pixel = pixel + size_t(y) * pitch + size_t(x) * PixelformatBytes(format);
}

// Channels that a format lacks come back as 0, a missing alpha as 1, so an opaque source stays
// opaque when Kopiere converts it.
TAlphaFarbe TBereich::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || uint32_t(x) >= breite || uint32_t(y) >= hoehe || !pixel)
        return TAlphaFarbe(0, 0, 0, 0);
    if (IstDxt(format))
    {
        const uint8_t* block = pixel + size_t(y / 4) * 4 * pitch + size_t(x / 4) * DxtBlockGroesse(format);
        // The whole 4 x 4 block is unpacked for one pixel, so reading a full block pixel by pixel
        // unpacks it 16 times.
        squish::u8 rgba[64];
        squish::Decompress(rgba, block, SquishFlags(format));
        // The remainders pick the pixel within the block: (6, 9) lies in block (1, 2) at column 2,
        // row 1, which is byte 4 * (1 * 4 + 2) = 24.
        const squish::u8* p = rgba + 4 * ((y % 4) * 4 + (x % 4));
        return TAlphaFarbe(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
    }
    const uint8_t* p = pixel + size_t(y) * pitch + size_t(x) * PixelformatBytes(format);
    switch (format)
    {
    case PXFMT_A8R8G8B8: return TAlphaFarbe(Lies<uint32_t>(p));
    case PXFMT_R5G6B5: {
        const uint16_t w = Lies<uint16_t>(p);
        return TAlphaFarbe(float(w >> 11) / 31.0f, float((w >> 5) & 63) / 63.0f, float(w & 31) / 31.0f, 1.0f);
    }
    case PXFMT_A2B10G10R10: {
        const uint32_t w = Lies<uint32_t>(p);
        // Red sits in the lowest ten bits here, unlike in the ARGB and R5G6B5 layouts; alpha has
        // only the four steps 0, 1/3, 2/3 and 1.
        return TAlphaFarbe(float(w & 1023) / 1023.0f, float((w >> 10) & 1023) / 1023.0f,
                           float((w >> 20) & 1023) / 1023.0f, float(w >> 30) / 3.0f);
    }
    case PXFMT_R16F: return TAlphaFarbe(HalbZuFloat(Lies<uint16_t>(p)), 0, 0, 1);
    case PXFMT_G16R16F: return TAlphaFarbe(HalbZuFloat(Lies<uint16_t>(p)), HalbZuFloat(Lies<uint16_t>(p + 2)), 0, 1);
    case PXFMT_A16B16G16R16F:
        return TAlphaFarbe(HalbZuFloat(Lies<uint16_t>(p)), HalbZuFloat(Lies<uint16_t>(p + 2)),
                           HalbZuFloat(Lies<uint16_t>(p + 4)), HalbZuFloat(Lies<uint16_t>(p + 6)));
    case PXFMT_R32F: return TAlphaFarbe(Lies<float>(p), 0, 0, 1);
    case PXFMT_G32R32F: return TAlphaFarbe(Lies<float>(p), Lies<float>(p + 4), 0, 1);
    case PXFMT_A32B32G32R32F:
        return TAlphaFarbe(Lies<float>(p), Lies<float>(p + 4), Lies<float>(p + 8), Lies<float>(p + 12));
    case PXFMT_G16R16: {
        const uint32_t w = Lies<uint32_t>(p);
        return TAlphaFarbe(float(w & 0xFFFF) / 65535.0f, float(w >> 16) / 65535.0f, 0, 1);
    }
    case PXFMT_A16B16G16R16: {
        const uint64_t w = Lies<uint64_t>(p);
        return TAlphaFarbe(float(w & 0xFFFF) / 65535.0f, float((w >> 16) & 0xFFFF) / 65535.0f,
                           float((w >> 32) & 0xFFFF) / 65535.0f, float(w >> 48) / 65535.0f);
    }
    // The single channel is returned as red with alpha 1, and SetPixel fills it from red in turn.
    // The two must change together.
    case PXFMT_A8: return TAlphaFarbe(float(*p) / 255.0f, 0, 0, 1);
    default: return TAlphaFarbe(0, 0, 0, 0);
    }
}

void TBereich::SetPixel(int x, int y, const TAlphaFarbe& c)
{
    if (x < 0 || y < 0 || uint32_t(x) >= breite || uint32_t(y) >= hoehe || !pixel || IstDxt(format))
        return;
    uint8_t* p = pixel + size_t(y) * pitch + size_t(x) * PixelformatBytes(format);
    switch (format)
    {
    case PXFMT_A8R8G8B8: Schreibe<uint32_t>(p, c.AlsARGB()); break;
    case PXFMT_R5G6B5:
        Schreibe<uint16_t>(p,
                           uint16_t((Quantisiere(c.r, 31) << 11) | (Quantisiere(c.g, 63) << 5) | Quantisiere(c.b, 31)));
        break;
    case PXFMT_A2B10G10R10:
        Schreibe<uint32_t>(p, Quantisiere(c.r, 1023) | (Quantisiere(c.g, 1023) << 10) | (Quantisiere(c.b, 1023) << 20) |
                                  (Quantisiere(c.a, 3) << 30));
        break;
    case PXFMT_R16F: Schreibe<uint16_t>(p, FloatZuHalb(c.r)); break;
    case PXFMT_G16R16F:
        Schreibe<uint16_t>(p, FloatZuHalb(c.r));
        Schreibe<uint16_t>(p + 2, FloatZuHalb(c.g));
        break;
    case PXFMT_A16B16G16R16F:
        Schreibe<uint16_t>(p, FloatZuHalb(c.r));
        Schreibe<uint16_t>(p + 2, FloatZuHalb(c.g));
        Schreibe<uint16_t>(p + 4, FloatZuHalb(c.b));
        Schreibe<uint16_t>(p + 6, FloatZuHalb(c.a));
        break;
    case PXFMT_R32F: Schreibe<float>(p, c.r); break;
    case PXFMT_G32R32F:
        Schreibe<float>(p, c.r);
        Schreibe<float>(p + 4, c.g);
        break;
    case PXFMT_A32B32G32R32F:
        Schreibe<float>(p, c.r);
        Schreibe<float>(p + 4, c.g);
        Schreibe<float>(p + 8, c.b);
        Schreibe<float>(p + 12, c.a);
        break;
    case PXFMT_G16R16: Schreibe<uint32_t>(p, Quantisiere(c.r, 65535) | (Quantisiere(c.g, 65535) << 16)); break;
    case PXFMT_A16B16G16R16:
        // Each channel is widened before its shift, as shifting a 32-bit value by 32 or 48 is
        // undefined.
        Schreibe<uint64_t>(p, uint64_t(Quantisiere(c.r, 65535)) | (uint64_t(Quantisiere(c.g, 65535)) << 16) |
                                  (uint64_t(Quantisiere(c.b, 65535)) << 32) |
                                  (uint64_t(Quantisiere(c.a, 65535)) << 48));
        break;
    case PXFMT_A8: *p = uint8_t(Quantisiere(c.r, 255)); break;
    default: break;
    }
}

// Takes one of three ways: equal formats are copied as raw bytes, a block-compressed target is
// packed block by block, and other pairs go through GetPixel and SetPixel one pixel at a time.
void TBereich::Kopiere(TBereich& ziel) const
{
    const uint32_t b = std::min(breite, ziel.breite);
    const uint32_t h = std::min(hoehe, ziel.hoehe);
    // An unknown format value would have a pixel size of 0, so it is turned away here with the
    // empty regions.
    if (b == 0 || h == 0 || !pixel || !ziel.pixel || !IstPixelformat(format) || !IstPixelformat(ziel.format))
        return;
    if (format == ziel.format)
    {
        if (IstDxt(format))
        {
            // Partly covered blocks are copied whole: a width of 10 takes 3 blocks, 24 bytes for
            // DXT1. The target's memory must hold complete blocks at its right and bottom edges.
            const size_t zeile = size_t(DxtBlockGroesse(format)) * ((b + 3) / 4);
            // memmove, because both regions may be views of the same pixels and a row may overlap
            // its target.
            for (uint32_t by = 0; by < (h + 3) / 4; ++by)
                std::memmove(ziel.pixel + size_t(by) * 4 * ziel.pitch, pixel + size_t(by) * 4 * pitch, zeile);
        }
        else
        {
            const size_t zeile = size_t(b) * PixelformatBits(format) / 8;
            for (uint32_t y = 0; y < h; ++y)
                std::memmove(ziel.pixel + size_t(y) * ziel.pitch, pixel + size_t(y) * pitch, zeile);
        }
        return;
    }
    if (IstDxt(ziel.format))
    {
        // Blocks at a ragged edge repeat pixels from the start of their row or column.
        squish::u8 rgba[64];
        for (uint32_t y = 0; y < h; y += 4)
            for (uint32_t x = 0; x < b; x += 4)
            {
                for (int j = 0; j < 4; ++j)
                    for (int i = 0; i < 4; ++i)
                    {
                        // With a width of 6, the block at x = 4 reads columns 4, 5, 0 and 1. The
                        // remainder also keeps GetPixel inside the region, where it would
                        // otherwise return transparent black. The source may itself be
                        // block-compressed, as GetPixel unpacks it.
                        const TAlphaFarbe c = GetPixel(int((x + i) % b), int((y + j) % h));
                        squish::u8* p = rgba + 4 * (j * 4 + i);
                        p[0] = squish::u8(Quantisiere(c.r, 255));
                        p[1] = squish::u8(Quantisiere(c.g, 255));
                        p[2] = squish::u8(Quantisiere(c.b, 255));
                        p[3] = squish::u8(Quantisiere(c.a, 255));
                    }
                // squish takes 16 pixels as bytes in the order red, green, blue, alpha, row by
                // row, which is how the loops above fill the buffer.
                squish::Compress(rgba,
                                 ziel.pixel + size_t(y / 4) * 4 * ziel.pitch +
                                     size_t(x / 4) * DxtBlockGroesse(ziel.format),
                                 SquishFlags(ziel.format));
            }
        return;
    }
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < b; ++x)
            ziel.SetPixel(int(x), int(y), GetPixel(int(x), int(y)));
}

void TBereich::MischeEin(int x, int y, const TBereich& quelle)
{
    if (PixelformatBytes(format) != 4 || PixelformatBytes(quelle.format) != 4 || IstDxt(format) ||
        IstDxt(quelle.format))
        return; // only regions of 32-bit pixels can be read as ARGB
    // Nothing is left to draw when the source lies wholly to the left of or above this region. The
    // negation is done in 64 bits because the smallest int has no positive counterpart.
    if ((x < 0 && int64_t(-int64_t(x)) >= int64_t(quelle.breite)) ||
        (y < 0 && int64_t(-int64_t(y)) >= int64_t(quelle.hoehe)))
        return;
    if ((x >= 0 && uint32_t(x) >= breite) || (y >= 0 && uint32_t(y) >= hoehe))
        return;
    TBereich q = quelle;
    if (x < 0 || y < 0)
    {
        // A negative position cuts off the start of the source: at x = -3 blending begins with
        // source column 3 and lands in column 0 of this region.
        const int sx = x < 0 ? -x : 0, sy = y < 0 ? -y : 0;
        quelle.LockSubBereich(q, sx, sy, int(quelle.breite) - sx, int(quelle.hoehe) - sy);
        x = std::max(x, 0);
        y = std::max(y, 0);
    }
    // Both positions are inside this region by now, so the differences cannot wrap.
    const uint32_t b = std::min(q.breite, breite - uint32_t(x));
    const uint32_t h = std::min(q.hoehe, hoehe - uint32_t(y));
    if (!q.pixel || !pixel)
        return;
    for (uint32_t j = 0; j < h; ++j)
        for (uint32_t i = 0; i < b; ++i)
        {
            const uint32_t s = Lies<uint32_t>(q.pixel + size_t(j) * q.pitch + size_t(i) * 4);
            uint8_t* zp = pixel + size_t(y + j) * pitch + size_t(x + i) * 4;
            const uint32_t d = Lies<uint32_t>(zp);
            const uint32_t a = s >> 24;
            uint32_t ergebnis = 0;
            for (int k = 0; k < 24; k += 8)
            {
                // The shift divides by 256, not 255: white at alpha 128 over black gives 255 * 128
                // >> 8 = 127, and at alpha 255 it gives 254. The weights add up to 255, so a
                // channel cannot run over into the next.
                const uint32_t sc = (s >> k) & 0xFF, dc = (d >> k) & 0xFF;
                ergebnis |= (((sc * a + dc * (255 - a)) >> 8) & 0xFF) << k;
            }
            const uint32_t da = d >> 24;
            // The target's alpha moves toward 255 by the source's share: 100 with a source alpha
            // of 128 gives 100 + (155 * 128 >> 8) = 177. It never falls and never passes 255.
            ergebnis |= ((da + (((255 - da) * a) >> 8)) & 0xFF) << 24;
            Schreibe<uint32_t>(zp, ergebnis);
        }
}

void TBereich::SchreibeInBereich(TBereich& ziel, int x, int y, int b, int h, int zielX, int zielY) const
{
    char zeile[256];
    // The source rectangle must fit completely and have a size, while for the target only the
    // position has to lie inside. The sums are 64-bit so that a large x or b cannot overflow.
    if (x < 0 || y < 0 || b <= 0 || h <= 0 || int64_t(x) + b > int64_t(breite) || int64_t(y) + h > int64_t(hoehe))
    {
        std::snprintf(zeile, sizeof zeile,
                      "!TBereich::SchreibeInBereich( ..., %d, %d, %d, %d, %d, %d): Kopierbereich liegt außerhalb des "
                      "Quellbereiches",
                      x, y, b, h, zielX, zielY);
        MeldeStopp(zeile);
        return;
    }
    if (zielX < 0 || zielY < 0 || uint32_t(zielX) >= ziel.breite || uint32_t(zielY) >= ziel.hoehe)
    {
        std::snprintf(zeile, sizeof zeile,
                      "!TBereich::SchreibeInBereich( ..., %d, %d, %d, %d, %d, %d): Kopierbereich liegt außerhalb des "
                      "Zielbereiches",
                      x, y, b, h, zielX, zielY);
        MeldeStopp(zeile);
        return;
    }
    // Only the target cuts the size: 20 columns at zielX 90 in a target 100 wide become 10.
    const int kb = std::min(b, int(ziel.breite - uint32_t(zielX)));
    const int kh = std::min(h, int(ziel.hoehe - uint32_t(zielY)));
    TBereich quelle, ausschnitt;
    // LockSubBereich adds the rule for block formats: a position not divisible by 4, in the source
    // or the target, is reported there and yields an empty region, for which Kopiere does nothing.
    LockSubBereich(quelle, x, y, kb, kh);
    ziel.LockSubBereich(ausschnitt, zielX, zielY, kb, kh);
    quelle.Kopiere(ausschnitt);
}
