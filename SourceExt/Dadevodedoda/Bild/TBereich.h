// TBereich.h -- a locked pixel region: pixels it does not own, a format, a size and a row pitch.
#pragma once

#include <cstdint>

#include "Bild/Quarn_Pixelformat.h"
#include "Kern/TAlphaFarbe.h"

class TBereich
{
public:
    TBereich() = default;

    // A region sharing the pixels, from (x, y) with the given size, same format and pitch. For the
    // block-compressed formats x and y must be multiples of 4; otherwise the error is reported and the
    // region stays empty. The size is cut to what lies inside this region.
    void LockSubBereich(TBereich& aus, int x, int y, int b, int h) const;

    // Outside the region GetPixel gives (0, 0, 0, 0) and SetPixel does nothing; the block-compressed
    // formats are read only.
    TAlphaFarbe GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const TAlphaFarbe& farbe);

    // Copies this region into the target (the overlap of both sizes from the top-left corners),
    // converting the format and compressing blocks as needed.
    void Kopiere(TBereich& ziel) const;

    // Alpha-blends the source into this region at (x, y), clipped to both. Both regions are 32-bit ARGB.
    void MischeEin(int x, int y, const TBereich& quelle);

    // Copies the b x h rectangle at (x, y) of this region to (zielX, zielY) of the target, cut at the
    // target's right and bottom edges. A rectangle outside this region or a position outside the target
    // is reported and nothing is written.
    void SchreibeInBereich(TBereich& ziel, int x, int y, int b, int h, int zielX, int zielY) const;

    // Bytes per row of a region of this format and width.
    static uint32_t BerechnePitch(Quarn_Pixelformat format, uint32_t breite);

    uint8_t* pixel = nullptr;
    Quarn_Pixelformat format = PXFMT_A8R8G8B8;
    uint32_t breite = 0;
    uint32_t hoehe = 0;
    uint32_t pitch = 0;
};

// The half-float conversions of the 16-bit float formats.
float HalbZuFloat(uint16_t halb);
uint16_t FloatZuHalb(float wert);
