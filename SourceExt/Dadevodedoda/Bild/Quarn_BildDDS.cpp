// Quarn_BildDDS.cpp -- the DDS reader: 2D images and cube maps with mip levels, block-compressed,
// floating-point, 16-bit and 32-bit masked pixels.
#include <algorithm>
#include <cstring>

#include "Bild/Quarn_Bild.h"
#include "Konsole/Quarn_Konsole.h"
#include "Speicher/TSpeicher.h"

namespace
{
// Builds the value with shifts, so neither the alignment of p nor the byte order of the machine
// matters. The caller makes sure that four bytes are there.
uint32_t LiesLE(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Uses the same byte order as LiesLE, so "DXT1" becomes 0x31545844 and compares directly with a
// header field. Being constexpr, it can serve as a case label.
constexpr uint32_t FourCC(const char (&name)[5])
{
    return uint32_t(uint8_t(name[0])) | uint32_t(uint8_t(name[1])) << 8 | uint32_t(uint8_t(name[2])) << 16 |
           uint32_t(uint8_t(name[3])) << 24;
}

// __builtin_clz is undefined for 0, hence the separate -1, which Kanal takes as "channel absent".
int HoechstesBit(uint32_t maske) { return maske ? 31 - __builtin_clz(maske) : -1; }

// The masked bits moved so the mask's highest bit lands on bit `ziel`, cut to that channel's byte.
uint32_t Kanal(uint32_t pixel, uint32_t maske, int ziel)
{
    const int oben = HoechstesBit(maske);
    if (oben < 0)
        return 0;
    const uint32_t wert = pixel & maske;
    // With mask 0x3FF00000 and ziel 23, oben is 29: the value moves right by 6, and the two lowest
    // of its ten bits fall below bit 16, where the next line cuts them off.
    const uint32_t verschoben = oben > ziel ? wert >> (oben - ziel) : wert << (ziel - oben);
    return verschoben & (0xFFu << (ziel - 7));
}

// Levels of a full chain down to 1 x 1 in both sides.
uint32_t VolleKette(uint32_t b, uint32_t h)
{
    // The larger side decides: 256 x 64 is halved eight times and gives 9 levels, 5 x 3 gives 3
    // (5, 2, 1).
    uint32_t groesser = std::max(b, h), n = 1;
    while (groesser > 1)
        groesser /= 2, ++n;
    return n;
}
} // namespace

// Expects the position at the magic. On success it ends behind the last level read; a failure may
// leave it behind the magic or the header.
bool Quarn_Bild::LadeDDS(TSpeicher& s)
{
    const uint8_t* magie = s.GetDaten() + s.GetPosition();
    if (s.GetRest() < 4 || (std::memcmp(magie, "DDS ", 4) != 0 && std::memcmp(magie, "MJLP", 4) != 0))
    {
        gKonsole.Print("!Quarn_Bild::LadeDDS(): Datei ist keine DDS-Datei.");
        return false;
    }
    s.Springe(4);
    if (s.GetRest() < 124 || LiesLE(s.GetDaten() + s.GetPosition()) != 124 ||
        (LiesLE(s.GetDaten() + s.GetPosition() + 4) & 0x1007) == 0)
    {
        gKonsole.Print("!Quarn_Bild::LadeDDS(): Ungültiger DDS-Header.");
        return false;
    }
    uint8_t kopf[124];
    s.LiesDaten(kopf, 124);
    // Offsets count from the header's size field, so they are 4 less than offsets from the magic.
    const uint32_t flags = LiesLE(kopf + 4), h = LiesLE(kopf + 8), b = LiesLE(kopf + 12), mips = LiesLE(kopf + 24);
    const uint32_t pfFlags = LiesLE(kopf + 76), fourCC = LiesLE(kopf + 80), bits = LiesLE(kopf + 84);
    const uint32_t masken[4] = {LiesLE(kopf + 88), LiesLE(kopf + 92), LiesLE(kopf + 96), LiesLE(kopf + 100)};
    const uint32_t caps = LiesLE(kopf + 104), caps2 = LiesLE(kopf + 108);

    // The mip count is believed only if both flag words announce it; otherwise just the top level
    // is read.
    const uint32_t stufen = (mips != 0 && (flags & 0x20000) && (caps & 0x400000)) ? mips : 1;
    // All six face bits are required. With caps2 = 0x0600, one face only, the file is read as a 2D
    // image.
    const bool istCube = (caps & 0x8) && (caps2 & 0xFC00) == 0xFC00 && (caps2 & 0x200);

    Quarn_Pixelformat f = PXFMT_A8R8G8B8;
    if (pfFlags & 0x4)
    {
        switch (fourCC)
        {
        // The plain numbers are Direct3D format codes, stored in the field in place of four
        // letters.
        case 34: f = PXFMT_G16R16; break;
        case 36: f = PXFMT_A16B16G16R16; break;
        case 111: f = PXFMT_R16F; break;
        case 112: f = PXFMT_G16R16F; break;
        case 113: f = PXFMT_A16B16G16R16F; break;
        case 114: f = PXFMT_R32F; break;
        case 115: f = PXFMT_G32R32F; break;
        case 116: f = PXFMT_A32B32G32R32F; break;
        case FourCC("DXT1"): f = PXFMT_DXT1; break;
        case FourCC("DXT3"): f = PXFMT_DXT3; break;
        case FourCC("DXT5"): f = PXFMT_DXT5; break;
        default:
            gKonsole.Print("!Quarn_Bild::LadeDDS(): Pixelformat %08x wird nicht unterstützt.", fourCC);
            return false;
        }
    }
    else if (bits != 32)
    {
        gKonsole.Print("!Quarn_Bild::LadeDDS(): Pixel mit %u Bit ohne FourCC werden nicht unterstützt.", bits);
        return false;
    }

    // Everything the header claims is checked against the bytes before the image is touched.
    if (b == 0 || h == 0 || b > MaxSeite || h > MaxSeite || (istCube && b != h) || stufen > VolleKette(b, h))
    {
        gKonsole.Print("!Quarn_Bild::LadeDDS(): Ungültiger DDS-Header.");
        return false;
    }
    const int seitenAnzahl = istCube ? 6 : 1;
    uint64_t bedarf = 0;
    // The level limit above keeps k at 14 or less, since 16384 gives 15 levels. A 4 x 4 image of
    // 32-bit pixels with 3 levels needs 64 + 16 + 4 = 84 bytes, as a cube map 504.
    for (uint32_t k = 0; k < stufen; ++k)
        bedarf += GetDatenGroesse(f, std::max(1u, b >> k), std::max(1u, h >> k));
    bedarf *= uint64_t(seitenAnzahl);
    // Surplus bytes behind the image data are accepted and stay unread.
    if (bedarf > s.GetRest())
    {
        gKonsole.Print("!Quarn_Bild::LadeDDS(): DDS-Datei ist kürzer als ihre Bilddaten (%u statt %llu Bytes).",
                       s.GetRest(), static_cast<unsigned long long>(bedarf));
        return false;
    }

    // A mip level or a cube face cannot take another size: the refusal is logged there.
    if (!(istCube ? SetCubeMapGroesse(b, f, stufen) : SetGroesse(b, h, f, stufen)))
        return false;

    const bool standardMasken =
        masken[0] == 0x00FF0000u && masken[1] == 0x0000FF00u && masken[2] == 0x000000FFu && masken[3] == 0xFF000000u;
    // The file stores +X, -X, +Y, -Y, +Z, -Z. Its second face therefore lands in slot 3, which is
    // this image itself.
    static const int dateiNachSlot[6] = {SeitePlusX, SeiteMinusX, SeitePlusY, SeiteMinusY, SeitePlusZ, SeiteMinusZ};
    for (int seite = 0; seite < seitenAnzahl; ++seite)
    {
        Quarn_Bild* bild = istCube ? seiten[dateiNachSlot[seite]] : this;
        for (uint32_t k = 0; k < stufen; ++k)
        {
            Quarn_Bild* stufe = bild->GetMipMap(k);
            const uint32_t w = std::max(1u, b >> k), hh = std::max(1u, h >> k);
            const uint32_t groesse = uint32_t(GetDatenGroesse(f, w, hh));
            const uint8_t* q = s.GetDaten() + s.GetPosition();
            // The block copy relies on the image's rows lying as tightly packed as the file's; the
            // pixel loop below steps by pitch instead.
            if (f != PXFMT_A8R8G8B8 || standardMasken)
                std::memcpy(stufe->pixel, q, groesse);
            else
                for (uint32_t y = 0; y < hh; ++y)
                    for (uint32_t x = 0; x < w; ++x)
                    {
                        const uint32_t p = LiesLE(q + (size_t(y) * w + x) * 4);
                        // With red in the lowest byte, file bytes 11 22 33 44 read as 0x44332211
                        // and become 0x44112233. A missing alpha mask means opaque, a missing
                        // colour mask gives 0.
                        const uint32_t argb = Kanal(p, masken[0], 23) | Kanal(p, masken[1], 15) |
                                              Kanal(p, masken[2], 7) |
                                              (masken[3] ? Kanal(p, masken[3], 31) : 0xFF000000u);
                        std::memcpy(stufe->pixel + size_t(y) * stufe->pitch + size_t(x) * 4, &argb, 4);
                    }
            // Faces follow one another, each with its whole chain, so advancing level by level
            // also reaches the next face.
            s.SetPosition(s.GetPosition() + groesse);
        }
    }
    return true;
}
