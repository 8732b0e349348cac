// Quarn_Darstellungsmodus.h -- a display mode: size, colour depth and refresh rate.
#pragma once

struct Quarn_Darstellungsmodus
{
    int breite = 0;
    int hoehe = 0;
    int farbtiefe = 0;    // 1 = 16-bit colour, any other value 32-bit
    int bildfrequenz = 0; // Hz, 0 = no preference
    bool operator==(const Quarn_Darstellungsmodus&) const = default;
};
