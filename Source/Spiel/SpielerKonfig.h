// SpielerKonfig.h -- one player's control configuration: device kind, option and both binding lists.
#pragma once

#include <vector>

#include "Bindung.h"

namespace Spiel
{
enum SpielerGeraeteArt : int32_t
{
    ART_MAUS_TASTATUR = 0,
    ART_PAD = 1,
};

struct SpielerKonfig
{
    int32_t art = ART_MAUS_TASTATUR;
    bool nachBlick = false;
    // One pair per row of the keyboard-and-mouse list and of the pad list; both always exist, the
    // device kind decides which one is bound.
    std::vector<BindungsPaar> mausBelegung;
    std::vector<BindungsPaar> padBelegung;

    const std::vector<BindungsPaar>& AktiveBelegung() const
    {
        return art != ART_MAUS_TASTATUR ? padBelegung : mausBelegung;
    }
};
}
