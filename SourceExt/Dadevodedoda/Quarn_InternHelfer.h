// Quarn_InternHelfer.h -- pixel-format and cube-face helpers of the texture classes.
#pragma once

#include <cstdint>

#include "Quarn_GrafikGeraet.h"

// A locked pixel region as textures read it: pixels, format (engine numbering), size and row pitch.
struct Quarn_TexturBereich
{
    void* pixel = nullptr;
    unsigned format = 0;
    uint32_t breite = 0, hoehe = 0;
    uint32_t zeilenBytes = 0;
    // Pixels set and width, height and pitch above 0.
    bool Gueltig() const { return pixel && breite > 0 && hoehe > 0 && zeilenBytes > 0; }
};

namespace Quarn
{
inline constexpr unsigned ANZAHL_PIXELFORMATE = 15;

// Format 15 or more is an internal error and maps to A8R8G8B8.
GeraetFormat GetD3DPixelFormat(unsigned format);
// Engine faces 0..5 are +Y, -Y, +X, -X, +Z, -Z; 6 or more is an internal error and maps to +X.
GeraetWuerfelSeite GetD3DSeite(unsigned seite);

bool IstDxt(unsigned format);
unsigned BitsProPixel(unsigned format);
// Bytes of one row of w pixels; DXT rows are rows of 4 x 4 blocks.
uint32_t ZeilenBytes(unsigned format, uint32_t w);
// Rows of a level of h pixels (DXT: block rows).
uint32_t Zeilen(unsigned format, uint32_t h);
// Bytes of a level of w x h pixels; DXT sizes are rounded up to multiples of 4 first.
uint64_t StufenBytes(unsigned format, uint32_t w, uint32_t h);
inline uint32_t StufenMass(uint32_t mass, unsigned stufe) { return stufe >= 32 || (mass >> stufe) == 0 ? 1 : mass >> stufe; }
// Copies the overlapping w x h pixels of a region into rows of zielZeilenBytes.
void KopiereBereich(const Quarn_TexturBereich& quelle, uint8_t* ziel, uint32_t zielZeilenBytes, uint32_t w, uint32_t h);
} // namespace Quarn
