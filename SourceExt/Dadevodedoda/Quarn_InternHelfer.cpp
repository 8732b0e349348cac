// Quarn_InternHelfer.cpp -- pixel-format sizes, device formats and cube faces.
#include "Quarn_InternHelfer.h"

#include <algorithm>
#include <cstring>

#include "Quarn_Ausnahme.h"
#include "Quarn_Konsole.h"

namespace Quarn
{
// Translates engine format and face numbers for the device and computes how many bytes and rows a
// texture level takes. The size functions build on IstDxt and BitsProPixel, and KopiereBereich
// uses them to copy pixel rows or DXT block rows alike.
GeraetFormat GetD3DPixelFormat(unsigned format)
{
    if (format >= ANZAHL_PIXELFORMATE)
    {
        QUARN_INTERNER_FEHLER("Invalides Pixelformat", "Quarn::GetD3DPixelFormat");
        return GeraetFormat::A8R8G8B8;
    }
    return GeraetFormat(format);
}

GeraetWuerfelSeite GetD3DSeite(unsigned seite)
{
    using S = GeraetWuerfelSeite;
    // Indexed by engine face number, so the order must stay as it is.
    static constexpr S tabelle[] = {S::PosY, S::NegY, S::PosX, S::NegX, S::PosZ, S::NegZ};
    if (seite >= 6)
    {
        gKonsole.Print("!Quarn_WuerfelTextur::GetD3DSeite( %d): Ungültige CubeMap-Seite.", int(seite));
        QUARN_INTERNER_FEHLER("Ungültige CubeMap-Seite.", "Quarn::GetD3DSeite");
        return S::PosX;
    }
    return tabelle[seite];
}

bool IstDxt(unsigned format) { return format >= 11 && format <= 13; }

unsigned BitsProPixel(unsigned format)
{
    // Indexed by format number; entries 11 to 13 must agree with IstDxt.
    static constexpr uint8_t bits[] = {32, 16, 32, 16, 32, 64, 32, 64, 128, 32, 64, 4, 8, 8, 8};
    return format < ANZAHL_PIXELFORMATE ? bits[format] : 32;
}

uint32_t ZeilenBytes(unsigned format, uint32_t w)
{
    // Width 10 at 4 bits per pixel rounds up to 12 and gives 12 * 4 / 2 = 24 bytes, three blocks
    // of 8.
    if (IstDxt(format))
        return (w + 3) / 4 * 4 * BitsProPixel(format) / 2; // one row of blocks: 4 pixel rows
    return w * BitsProPixel(format) / 8;
}

uint32_t Zeilen(unsigned format, uint32_t h) { return IstDxt(format) ? (h + 3) / 4 : h; }

uint64_t StufenBytes(unsigned format, uint32_t w, uint32_t h)
{
    if (IstDxt(format))
    {
        w = (w + 3) / 4 * 4;
        h = (h + 3) / 4 * 4;
    }
    return uint64_t(h) * (uint64_t(w) * BitsProPixel(format) / 8);
}

// Copies bytes without converting, so the target must use the source's format.
void KopiereBereich(const Quarn_TexturBereich& quelle, uint8_t* ziel, uint32_t zielZeilenBytes, uint32_t w, uint32_t h)
{
    if (!quelle.Gueltig() || !ziel)
        return;
    const uint32_t bw = std::min(w, quelle.breite), bh = std::min(h, quelle.hoehe);
    // Capping at both pitches keeps each copy within its source and target row.
    const uint32_t bytes = std::min({ZeilenBytes(quelle.format, bw), quelle.zeilenBytes, zielZeilenBytes});
    const uint32_t zeilen = Zeilen(quelle.format, bh);
    for (uint32_t z = 0; z < zeilen; ++z)
        std::memcpy(ziel + size_t(z) * zielZeilenBytes,
                    static_cast<const uint8_t*>(quelle.pixel) + size_t(z) * quelle.zeilenBytes, bytes);
}
} // namespace Quarn
