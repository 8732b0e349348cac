// SkriptLevelobjekte.h -- the level objects' part of the game's script interface.
#pragma once

namespace Logik::SkriptLevelobjekte
{
// The own methods of each level object type, registered in the type's place among the object types.
void LichtMethoden(const char* typ);
void DekoMethoden(const char* typ);
void GeschuetzMethoden(const char* typ);
void FahrzeugMethoden(const char* typ);
void BrrzlMethoden(const char* typ);
void FahrbarMethoden(const char* typ);
void TriggerMethoden(const char* typ);
void BlockerMethoden(const char* typ);

// Both forms of ErstelleBlitz and SetBlockerAktiv, with the object functions.
void RegistriereBlitzUndBlocker();
// StarteLicht, StarteLichtParallel and SetLichtFarbe, with the effects.
void RegistriereLichtFunktionen();
}
