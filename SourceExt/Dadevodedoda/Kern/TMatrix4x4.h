// TMatrix4x4.h -- a 4x4 float matrix, rows a to d, columns 1 to 4; the layout shader constants take.
#pragma once

#include <utility>

struct TMatrix4x4
{
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f, a4 = 0.0f;
    float b1 = 0.0f, b2 = 0.0f, b3 = 0.0f, b4 = 0.0f;
    float c1 = 0.0f, c2 = 0.0f, c3 = 0.0f, c4 = 0.0f;
    float d1 = 0.0f, d2 = 0.0f, d3 = 0.0f, d4 = 0.0f;

    // In place; returns the matrix itself.
    constexpr TMatrix4x4& Transponieren()
    {
        std::swap(a2, b1);
        std::swap(a3, c1);
        std::swap(a4, d1);
        std::swap(b3, c2);
        std::swap(b4, d2);
        std::swap(c4, d3);
        return *this;
    }

    constexpr bool operator==(const TMatrix4x4&) const = default;
};

static_assert(sizeof(TMatrix4x4) == 64);
