// Geometrie.cpp -- angle difference and the 2D contact tests of collision shapes.
#include "Kern/Geometrie.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Stateless helpers for angles and 2D contacts. The three contact tests return a TSchnitt, a
// fraction with a direction; for the two moving-point tests, a smaller fraction means an earlier
// contact along the movement, and a default TSchnitt means no hit.
constexpr float Pi = 3.1415927f;
constexpr float ZweiPi = 6.2831855f;

// The unit vector of (x, y, 1e-20): a zero (x, y) yields (0, 0, 1) instead of a division by zero.
TVektor UnitMitZ(float x, float y)
{
    const float s = 1.0f / std::sqrt(x * x + y * y + 1e-40f);
    return TVektor(x * s, y * s, 1e-20f * s);
}
}

float WinkelDiff(float a, float b)
{
    float d = b - a;
    // An infinite difference would stay infinite after each subtraction below, and the loop would
    // not end.
    if (!std::isfinite(d))
        return std::numeric_limits<float>::quiet_NaN();
    // Far outside a few turns a float no longer changes by 2 pi; reduce exactly first so the loop ends.
    if (std::fabs(d) > 64.0f * Pi)
        d = std::remainder(d, ZweiPi);
    // A difference of 4 becomes 4 - 6.283 = -2.283, the shorter way round.
    while (std::fabs(d) > Pi)
        d -= std::copysign(ZweiPi, d);
    return d;
}

TSchnitt SchneideStreckeKreis(float punktX, float punktY, float mitteX, float mitteY, float radius)
{
    const float dx = punktX - mitteX;
    const float dy = punktY - mitteY;
    const float q = dx * dx + dy * dy;
    // A point exactly on the rim counts as outside. The strict comparison also keeps a zero radius
    // away from the division.
    if (radius * radius > q)
        return TSchnitt{std::sqrt(q) * (1.0f / radius), UnitMitZ(dx, dy)};
    return TSchnitt{};
}

TSchnitt SchneideStreckeRechteck(float startX, float startY, float deltaX, float deltaY, float ecke1X, float ecke1Y,
                                 float ecke2X, float ecke2Y)
{
    const float xmin = std::min(ecke1X, ecke2X), xmax = std::max(ecke1X, ecke2X);
    const float ymin = std::min(ecke1Y, ecke2Y), ymax = std::max(ecke1Y, ecke2Y);
    if (startX >= xmin && startX <= xmax && startY >= ymin && startY <= ymax)
        return TSchnitt{0.0f, UnitMitZ(startX - (xmin + xmax) * 0.5f, startY - (ymin + ymax) * 0.5f)};

    TSchnitt best;
    auto seiteY = [&](float y, float ny) {
        const float t = (y - startY) / deltaY;
        const float x = startX + t * deltaX;
        // best starts with fraction 1, so a side reached only at the end of the movement is no
        // hit. On a tie the earlier side stays: from (-1, -1) by (4, 4) into the square (0, 0) to
        // (2, 2), both sides give 0.25 and the normal is (0, -1).
        if (t >= 0.0f && t < best.anteil && xmin <= x && x <= xmax)
            best = TSchnitt{t, TVektor(0.0f, ny, 0.0f)};
    };
    auto seiteX = [&](float x, float nx) {
        const float t = (x - startX) / deltaX;
        const float y = startY + t * deltaY;
        if (t >= 0.0f && t < best.anteil && ymin <= y && y <= ymax)
            best = TSchnitt{t, TVektor(nx, 0.0f, 0.0f)};
    };
    // A movement parallel to a pair of sides cannot cross them, and the test keeps the division in
    // seiteY from dividing by zero.
    if (deltaY != 0.0f)
    {
        seiteY(ymin, -1.0f);
        seiteY(ymax, 1.0f);
    }
    if (deltaX != 0.0f)
    {
        seiteX(xmin, -1.0f);
        seiteX(xmax, 1.0f);
    }
    return best;
}

TSchnitt SchneideStreckeKreisRand(float startX, float startY, float deltaX, float deltaY, float mitteX, float mitteY,
                                  float radius)
{
    const float ex = mitteX - startX;
    const float ey = mitteY - startY;
    const float a = deltaX * deltaX + deltaY * deltaY;
    // Written as a negation so that NaN is rejected as well; the discriminant test does the same.
    if (!(a > 0.0f))
        return TSchnitt{};
    // t^2 + m t + h = 0
    const float m = (-2.0f * ey * deltaY - 2.0f * ex * deltaX) / a;
    // From (-3, 0) by (4, 0) against radius 1 at the origin: m = -1.5, h = 0.5, the discriminant
    // is 0.0625, and the roots are 0.5 and 1. The contact is at (-1, 0).
    const float h = (ex * ex + ey * ey - radius * radius) / a;
    const float diskriminante = m * m / 4.0f - h;
    if (!(diskriminante >= 0.0f))
        return TSchnitt{};
    const float s = std::sqrt(diskriminante);
    const float t1 = -m / 2.0f - s;
    const float t2 = -m / 2.0f + s;
    // The movement is inside the circle between t1 and t2, so this span must overlap [0, 1).
    if (!(t1 < 1.0f && t2 >= 0.0f))
        return TSchnitt{};
    // A start inside has a negative t1, which becomes contact at once.
    const float t = std::max(t1, 0.0f);
    const float nx = startX + t * deltaX - mitteX;
    const float ny = startY + t * deltaY - mitteY;
    const float l = std::sqrt(nx * nx + ny * ny);
    if (l > 0.0f)
        return TSchnitt{t, TVektor(nx / l, ny / l, 0.0f)};
    // The contact lies on the centre itself: push back against the movement.
    const float d = std::sqrt(a);
    return TSchnitt{t, TVektor(-deltaX / d, -deltaY / d, 0.0f)};
}
