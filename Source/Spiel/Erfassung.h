// Erfassung.h -- the state of capturing the next input as a new binding.
#pragma once

#include <boost/signals2/signal.hpp>

#include "Bindung.h"
#include "Kern/TZeit.h"

namespace Spiel
{
struct Erfassung
{
    bool aktiv = false;
    TZeit fruehestens;     // engine clock: input before this is not taken
    TZeit letzteErfassung; // engine clock: when the last capture completed; 0 = never
    Bindung letzteBindung;
    int32_t zielSpieler = -1;
    int32_t zielZeile = -1;
    int32_t zielSlot = 0;
    boost::signals2::signal<void()> fertig;
};
}
