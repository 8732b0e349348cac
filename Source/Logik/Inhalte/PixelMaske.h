// PixelMaske.h -- which of a tile's 64 x 64 pixels are solid, one 64-bit word per row.
#pragma once

#include <cstdint>

namespace Logik
{
// Bit c of row r is pixel column c of pixel row r. In memory each row is two 32-bit halves, columns 0-31
// first; the cache file stores exactly that layout.
struct PixelMaske
{
    uint64_t zeilen[64] = {};

    bool IstGesetzt(unsigned spalte, unsigned zeile) const { return (zeilen[zeile] >> spalte) & 1u; }
    void Setze(unsigned spalte, unsigned zeile) { zeilen[zeile] |= uint64_t(1) << spalte; }
};
}
