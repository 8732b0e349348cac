// FormInWelt.h -- hit tests in world coordinates against a shape placed at a creature's position and angle.
#pragma once

#include "Kern/TVektor.h"
#include "Objekte/FormKontakt.h"

namespace Logik
{
class KollisionsForm;

// The creature's pose is all these need: the point, circle centre or segment is brought into the shape's
// frame (moved by -position, turned by -winkel about z; a segment's way is only turned), and the normal of
// a contact is turned back into the world.
FormKontakt TesteFormPunkt(const KollisionsForm& form, const TVektor& position, float winkel, const TVektor& punkt);
FormKontakt TesteFormKreis(const KollisionsForm& form, const TVektor& position, float winkel, const TVektor& mitte,
                           float radius);
FormKontakt TesteFormStrecke(const KollisionsForm& form, const TVektor& position, float winkel, const TVektor& start,
                             const TVektor& weg);
}
