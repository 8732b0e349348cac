// SkriptLevelobjekte.h -- the level objects' part of the game's script interface.
#pragma once

namespace Logik
{
// The types LichtObjekt, DekoObjekt, GeschuetzObjekt, FahrzeugObjekt, BrrzlObjekt, FahrbarObjekt, TriggerObjekt and
// BlockerObjekt with their casts and methods, their lookups and downcasts, ErstelleBlitz, SetBlockerAktiv and the
// light functions. Called by SkriptHelfer::RegistriereSpielSchnittstelle after the object types.
void RegistriereLevelobjektSkripte();
}
