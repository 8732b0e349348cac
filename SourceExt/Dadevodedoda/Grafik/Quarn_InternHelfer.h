// Quarn_InternHelfer.h -- device formats, cube faces and level sizes for the texture classes.
#pragma once

#include <cstdint>

#include "Bild/Quarn_Pixelformat.h"
#include "Bild/TBereich.h"
#include "Grafik/Quarn_GrafikGeraet.h"

namespace Quarn
{
// Format 15 or more is an internal error and maps to A8R8G8B8.
GeraetFormat GetD3DPixelFormat(unsigned format);
// Engine faces 0..5 are +Y, -Y, +X, -X, +Z, -Z; 6 or more is an internal error and maps to +X.
GeraetWuerfelSeite GetD3DSeite(unsigned seite);

// Pixels set and width, height and pitch above 0.
inline bool IstGueltig(const TBereich& b) { return b.pixel && b.breite > 0 && b.hoehe > 0 && b.pitch > 0; }
// Level i of a size: max(1, mass >> i).
inline uint32_t StufenMass(uint32_t mass, unsigned stufe)
{
    return stufe >= 32 || (mass >> stufe) == 0 ? 1 : mass >> stufe;
}
// A region over tightly packed pixels of w x h.
inline TBereich Ansicht(uint8_t* pixel, Quarn_Pixelformat format, uint32_t w, uint32_t h)
{
    TBereich b;
    b.pixel = pixel;
    b.format = format;
    b.breite = w;
    b.hoehe = h;
    b.pitch = TBereich::BerechnePitch(format, w);
    return b;
}
// The device counts the rows of block-compressed formats in rows of 4 x 4 blocks.
inline uint32_t GeraeteZeilenBytes(const TBereich& b) { return IstDxt(b.format) ? b.pitch * 4 : b.pitch; }
} // namespace Quarn
