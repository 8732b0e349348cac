// LichtObjekt.h -- a light source living in the world: colour, reach, height and how it animates.
#pragma once

#include <cstdint>

#include "Kern/TFarbe.h"
#include "Objekte/BasisObjekt.h"

namespace Logik
{
// What the fire-setting operations need of it: its construction and the settings of a fire's light. Drawing,
// the animations, fear, the editor and its record come with the level objects. Always active.
class LichtObjekt : public BasisObjekt
{
public:
    enum AnimTyp : int32_t
    {
        STETIG = 0,
        FLACKERND = 1,
        WABERND = 2, // wobbling like fire
        AUSBLENDEN = 3,
    };

    explicit LichtObjekt(Welt* welt);

    // Base and current colour together.
    void SetFarbe(const TFarbe& farbe);
    // Base and current radius together.
    void SetRadius(float radius);

    TFarbe basisFarbe{0.5f, 0.5f, 0.5f};
    TFarbe farbe{0.5f, 0.5f, 0.5f};
    float basisRadius = 3.0f;
    float radius = 3.0f;
    // Above the floor, in tiles.
    float hoehe = 2.0f;
    int32_t animTyp = STETIG;
};
}
