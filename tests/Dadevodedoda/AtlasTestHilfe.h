// AtlasTestHilfe.h -- small images with recognisable pixels for atlas and font tests.
#pragma once

#include <cstdint>

#include "Bild/Quarn_Bild.h"

// A w x h image whose pixel (x, y) is 0xFF000000 | seed << 16 | y << 8 | x (low bytes of x and y).
inline Quarn_Bild MusterBild(uint32_t w, uint32_t h, uint32_t seed)
{
    Quarn_Bild bild(w, h, PXFMT_A8R8G8B8, 1);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            reinterpret_cast<uint32_t*>(bild.pixel + size_t(y) * bild.pitch)[x] =
                0xFF000000u | (seed & 0xFF) << 16 | (y & 0xFF) << 8 | (x & 0xFF);
    return bild;
}

inline uint32_t Pixel(const TBereich& b, uint32_t x, uint32_t y)
{
    return reinterpret_cast<const uint32_t*>(b.pixel + size_t(y) * b.pitch)[x];
}

// Whether the region holds exactly the pattern of MusterBild(b.breite, b.hoehe, seed).
inline bool HatMuster(const TBereich& b, uint32_t seed)
{
    for (uint32_t y = 0; y < b.hoehe; ++y)
        for (uint32_t x = 0; x < b.breite; ++x)
            if (Pixel(b, x, y) != (0xFF000000u | (seed & 0xFF) << 16 | (y & 0xFF) << 8 | (x & 0xFF)))
                return false;
    return b.pixel != nullptr;
}
