// ZahlGrenze.h -- whether a number from outside (a script, a level, a save) is one the game can go on with.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace Logik::ZahlGrenze
{
// NaN fails every comparison: a range is asked as "inside" ("wert >= min && wert <= max"), never as "not outside"
// ("wert < min || wert > max" lets NaN through), and a value without a range is asked whether it is finite.
inline bool Endlich(float wert) { return std::isfinite(wert); }

// A maximum health divides every later share of it (the difficulty rescales health by it): 0 or less has none.
inline bool MaxGesundheit(float wert) { return Endlich(wert) && wert > 0.0f; }

// A health a read creature can go on with: any damage brings it to 0 or below. NaN and +inf it never reaches; -inf is
// a creature killed by an endless hit, as dead as any other.
inline bool Gesundheit(float wert) { return wert < INFINITY; }

// The number as a refusal's line shows it: "nan", "inf", "-inf" or its shortest decimal form.
inline std::string Text(float wert)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(wert));
    return text;
}
}
