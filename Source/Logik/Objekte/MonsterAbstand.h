// MonsterAbstand.h -- crowd separation: a push away from overlapping creatures of the same team.
#pragma once

#include "Kern/TVektor.h"
#include "Kern/TZeit.h"

namespace Logik
{
class MonsterObjekt;

// The creature calls Bewege every frame and adds the push to its movement. The push is refreshed a few
// times per second, at random moments so that creatures made together do not run in step. Not saved.
class MonsterAbstand
{
public:
    explicit MonsterAbstand(MonsterObjekt* besitzer);

    void Bewege();

    MonsterObjekt* besitzer;
    TZeit naechsterLauf;
    // The sum of the overlaps with the neighbours, each pointing away from its neighbour.
    TVektor schub{0.0f, 0.0f, 0.0f};
};
}
