// Zufall.h -- the game's one random source: a 15-bit generator with the same sequence in every run.
#pragma once

#include <cstdint>

// 0 to 32767. Per thread; every thread starts at state 1 (first values 41, 18467, 6334, ...).
uint32_t Zufall();
// Restarts the calling thread's sequence at a given state (1 is the start of every run).
void SetzeZufallsZustand(uint32_t zustand);

// a + Zufall() / 32767 x (b - a): in [a, b].
float ZufallXY(float a, float b);
// Zufall() / 32767 x 2 - 1: in [-1, 1].
float ZufallM11();
