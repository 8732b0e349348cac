// TVektor.h -- the 3D float vector: position, direction and size of everything in the game.
#pragma once

#include <cmath>

// Holds three floats and offers the arithmetic on them as constexpr operators, while the methods
// that need a square root run through std::sqrt. Operators without assignment return a new vector;
// Set, Normieren and the compound operators change the object and return it, so calls can be
// chained. The type of the right operand picks the meaning of the star: a float scales, a vector
// gives the dot product.
struct TVektor
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr TVektor() = default;
    constexpr TVektor(float x, float y, float z) : x(x), y(y), z(z) {}

    constexpr TVektor& Set(float nx, float ny, float nz)
    {
        x = nx;
        y = ny;
        z = nz;
        return *this;
    }

    constexpr float LaengeQuad() const { return x * x + y * y + z * z; }
    float Laenge() const { return std::sqrt(LaengeQuad()); }

    // A zero vector gives non-finite components; callers that may meet one test the length first.
    TVektor Normiert() const
    {
        // One division serves all three components: (3, 0, 4) has length 5, so f is 0.2 and the
        // result is (0.6, 0, 0.8).
        const float f = 1.0f / std::sqrt(LaengeQuad());
        return TVektor(x * f, y * f, z * f);
    }
    TVektor& Normieren()
    {
        *this = Normiert();
        return *this;
    }

    constexpr TVektor operator*(float v) const { return TVektor(x * v, y * v, z * v); }
    constexpr TVektor& operator*=(float v)
    {
        x *= v;
        y *= v;
        z *= v;
        return *this;
    }
    // The dot product.
    constexpr float operator*(const TVektor& b) const { return x * b.x + y * b.y + z * b.z; }

    constexpr TVektor operator+(const TVektor& b) const { return TVektor(x + b.x, y + b.y, z + b.z); }
    constexpr TVektor operator-(const TVektor& b) const { return TVektor(x - b.x, y - b.y, z - b.z); }
    constexpr TVektor& operator+=(const TVektor& b)
    {
        x += b.x;
        y += b.y;
        z += b.z;
        return *this;
    }
    constexpr TVektor& operator-=(const TVektor& b)
    {
        x -= b.x;
        y -= b.y;
        z -= b.z;
        return *this;
    }
    // Compares the components exactly, without a tolerance.
    constexpr bool operator==(const TVektor&) const = default;
};

constexpr TVektor operator*(float v, const TVektor& a) { return TVektor(v * a.x, v * a.y, v * a.z); }

static_assert(sizeof(TVektor) == 12);
