// SpielerFarbe.h -- the colour of each player, shared by cursors, HUD, modes and the ball's light.
#pragma once

#include "Kern/TAlphaFarbe.h"

namespace Logik
{
// Player 1 to 4 by index 0 to 3; an index outside gives white.
inline TAlphaFarbe SpielerFarbe(int spieler)
{
    constexpr TAlphaFarbe farben[4] = {{0.6f, 0.7f, 1.0f, 1.0f},
                                       {1.0f, 0.4f, 0.3f, 1.0f},
                                       {0.3f, 0.8f, 0.2f, 1.0f},
                                       {0.9f, 0.9f, 0.2f, 1.0f}};
    return spieler >= 0 && spieler < 4 ? farben[spieler] : TAlphaFarbe(1.0f, 1.0f, 1.0f, 1.0f);
}
}
