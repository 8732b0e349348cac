// BossKlassen.h -- the chain creatures' and bosses' entries in the object factory.
#pragma once

namespace Logik
{
// Called once while the object factory fills itself, after the creature classes. The chain head is made by its
// subclasses only and stays out.
void RegistriereBossKlassen();
}
