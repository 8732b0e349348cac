// Levelobjekte.h -- the level objects' entry into the object factory.
#pragma once

namespace Logik
{
// Registers every level object class under its class name; called once by ObjekteHelfer::FuelleFabrik.
void RegistriereLevelobjekte();
}
