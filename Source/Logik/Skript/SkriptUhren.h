// SkriptUhren.h -- the two clocks the scripts' bounds read, in the ticks of the system's counter.
#pragma once

#include <cstdint>

#include "Kern/Quarn_SystemDienste.h"

namespace Logik::SkriptUhren
{
// The wall clock: read without a system call (some 25 ns). What a frame takes for the player.
inline int64_t Wand() { return SystemDienste().Zaehlerstand(); }
// The processor time of the calling thread: a system call (some 270 ns). It stands still while the thread does not
// run (another process has the core, the game is stopped), so it is what a run spent of its own.
inline int64_t Rechen() { return SystemDienste().Rechenzeit(); }
constexpr int64_t Ticks(int millisekunden)
{
    return int64_t(millisekunden) * (Quarn_SystemDienste::ZaehlerFrequenz / 1000);
}
}
