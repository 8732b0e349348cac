// SchusswegStil.h -- the look of a shot's trail, filled by each weapon from its definition before the shot.
#pragma once

#include <cstdint>

#include "Kern/TAlphaFarbe.h"

namespace Logik
{
class ObjektDef;

struct SchusswegStil
{
    // Selects the trail and distortion particle definitions: 0 to 2.
    uint32_t effektIndex = 0;
    float schussGroesse = 1.0f;
    float zerrGroesse = 1.0f;
    TAlphaFarbe schussFarbe{1.0f, 1.0f, 1.0f, 1.0f};
    // The trail uses only its alpha.
    TAlphaFarbe zerrFarbe{1.0f, 1.0f, 1.0f, 1.0f};
    // Handed to the trail's particle effects.
    float zeitSkalierung = 1.0f;
};

// The style a definition gives with "effektIndex" (clamped to 0..2), "schussGroesse", "zerrGroesse",
// "schussFarbe" and "zerrFarbe"; a null definition gives the defaults.
SchusswegStil StilAusDef(const ObjektDef* def);
}
