// SkriptBasisTypen.h -- the script side of the console, the engine value types and the math functions.
#pragma once

// Each registers its part through the SkriptVerwaltung wrappers; SkriptVerwaltung::RegistriereBasisTypen
// calls them in the order the declarations need: the console, the five value types (names first, then
// members), the math functions.
namespace Logik::SkriptBasisTypen
{
void RegistriereKonsole();
void RegistriereWertTypNamen();
void RegistriereVektor();
void RegistriereMatrix3x3();
void RegistriereMatrix4x4();
void RegistriereFarbe();
void RegistriereAlphaFarbe();
void RegistriereMathe();
}
