// TAlphaFarbe.h -- an RGBA colour of four floats and its packed 0xAARRGGBB form.
#pragma once

#include <cstdint>

struct TAlphaFarbe
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr TAlphaFarbe() = default;
    constexpr TAlphaFarbe(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}
    // From 0xAARRGGBB, each byte scaled by 1/255.
    explicit TAlphaFarbe(uint32_t argb);

    constexpr TAlphaFarbe& Set(float nr, float ng, float nb, float na)
    {
        r = nr;
        g = ng;
        b = nb;
        a = na;
        return *this;
    }

    // 0xAARRGGBB with each channel rounded as c x 255 + 0.5. Channels are not clamped: keep them in 0 to 1,
    // a channel of 1.5 gives 0x7F (383 & 0xFF).
    uint32_t AlsARGB() const;

    constexpr TAlphaFarbe operator-(const TAlphaFarbe& o) const
    {
        return TAlphaFarbe(r - o.r, g - o.g, b - o.b, a - o.a);
    }
    constexpr TAlphaFarbe operator*(float v) const { return TAlphaFarbe(r * v, g * v, b * v, a * v); }
    constexpr TAlphaFarbe& operator*=(float v)
    {
        r *= v;
        g *= v;
        b *= v;
        a *= v;
        return *this;
    }
    constexpr bool operator==(const TAlphaFarbe&) const = default;
};

static_assert(sizeof(TAlphaFarbe) == 16);
