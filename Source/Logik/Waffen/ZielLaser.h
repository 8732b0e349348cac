// ZielLaser.h -- the thin red aim laser of pistols, SMGs and the plasma gun.
#pragma once

#include "Kern/TVektor.h"

namespace Logik
{
class MonsterObjekt;
class ZeichenDurchgang;

struct ZielLaser
{
    // With an, from the muzzle 20 tiles along the carrier's facing up to the first shot-blocking tile or
    // creature of another team; stores an in any case.
    void Richte(const MonsterObjekt* traeger, const TVektor& muendung, bool an);
    // In the overlay pass, while on and longer than 0.01 tiles.
    void Zeichne(ZeichenDurchgang& durchgang) const;

    bool an = false;
    TVektor start{0.0f, 0.0f, 0.0f};
    TVektor vektor{0.0f, 0.0f, 0.0f};
};
}
