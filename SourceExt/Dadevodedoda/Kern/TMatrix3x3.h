// TMatrix3x3.h -- a 3x3 float matrix, rows a to c, columns 1 to 3.
#pragma once

struct TMatrix3x3
{
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
    float b1 = 0.0f, b2 = 0.0f, b3 = 0.0f;
    float c1 = 0.0f, c2 = 0.0f, c3 = 0.0f;

    constexpr bool operator==(const TMatrix3x3&) const = default;
};

static_assert(sizeof(TMatrix3x3) == 36);
