// SkriptKreaturen.h -- the creature classes' types in the script interface.
#pragma once

namespace Logik::SkriptKreaturen
{
// The MenschObjekt type with its casts, its five orders and both shared sets; in the place of the object types.
// Its lookups and downcast (FindeMensch, CastZuMensch) stand with the others of their kind.
void RegistriereMenschObjekt();
}
