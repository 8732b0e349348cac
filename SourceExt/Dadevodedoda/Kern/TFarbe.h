// TFarbe.h -- an RGB colour of three floats, nominally 0 to 1.
#pragma once

// Carries a colour through channel-by-channel arithmetic usable in constant expressions. Nothing
// clamps: 0.25 minus 0.5 leaves -0.25.
struct TFarbe
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;

    constexpr TFarbe() = default;
    constexpr TFarbe(float r, float g, float b) : r(r), g(g), b(b) {}

    constexpr TFarbe operator-(const TFarbe& o) const { return TFarbe(r - o.r, g - o.g, b - o.b); }
    constexpr TFarbe operator*(float v) const { return TFarbe(r * v, g * v, b * v); }
    constexpr TFarbe& operator*=(float v)
    {
        r *= v;
        g *= v;
        b *= v;
        return *this;
    }
    constexpr bool operator==(const TFarbe&) const = default;
};

// Three 4-byte floats without padding; another data member would fail here.
static_assert(sizeof(TFarbe) == 12);
