// WegenetzZahlen.h -- float to cell-index conversions of the path grid that stay defined for any input.
#pragma once

#include <cmath>
#include <cstdint>

namespace Logik::WegZahl
{
// Truncated toward zero; NaN counts as 0 and the range is cut far beyond any grid, so no conversion is undefined.
inline int64_t Ganz(double v)
{
    if (!(v == v))
        return 0;
    if (v > 1e12)
        return int64_t(1e12);
    if (v < -1e12)
        return -int64_t(1e12);
    return int64_t(v);
}

// A cell coordinate as the dirty rectangle keeps it: negative values become 0, huge ones the last index.
inline uint32_t ZuZelle(double v)
{
    const int64_t g = Ganz(v);
    return g < 0 ? 0u : g > 0xFFFFFFFEll ? 0xFFFFFFFEu : uint32_t(g);
}
}
