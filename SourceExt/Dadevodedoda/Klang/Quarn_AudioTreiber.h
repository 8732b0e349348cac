// Quarn_AudioTreiber.h -- what the audio output knows about one sound driver.
#pragma once

#include <string>

struct Quarn_AudioTreiber
{
    std::string name;
    // Bit 0x2: the driver's hardware is emulated.
    unsigned faehigkeiten = 0;
    int ausgabeRate = 0;
    int lautsprecherModus = 2;
    // False when the capabilities could not be read; the fields above then keep their defaults.
    bool gueltig = false;
};
