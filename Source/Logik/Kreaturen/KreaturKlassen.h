// KreaturKlassen.h -- the creature classes' entries in the object factory.
#pragma once

namespace Logik
{
// Called once while the object factory fills itself. The ball and chain heads are made by code only and stay out.
void RegistriereKreaturKlassen();
}
