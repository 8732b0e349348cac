// MehrspielerKamera.h -- the view of the multiplayer modes: frames every player and extra points in one view.
#pragma once

#include <vector>

#include "Kern/TVektor.h"

namespace Logik
{
class Welt;

// Zooms out as far as the players need, never in beyond 1. Has no saved state.
class MehrspielerKamera
{
public:
    MehrspielerKamera() = default;

    // Framed by the next Bewege as well, then forgotten.
    void AddPosition(const TVektor& p) { positionen.push_back(p); }
    void Bewege();

    Welt* welt = nullptr;
    TVektor zentrum{20.0f, 20.0f, 0.0f};
    float zoom = 1.0f;
    TVektor ziel{20.0f, 20.0f, 0.0f};
    float zielZoom = 1.0f;
    TVektor wackelZentrum{0.0f, 0.0f, 0.0f};
    std::vector<TVektor> positionen;
};
}
