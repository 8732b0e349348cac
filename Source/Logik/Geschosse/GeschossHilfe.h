// GeschossHilfe.h -- what the projectile classes share: draw margins, glancing off, the record checks that level
// objects and creatures use as well.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "Kern/TVektor.h"

namespace Logik
{
class BasisObjekt;
class MonsterObjekt;
class Welt;
class ZeichenDurchgang;

// The definition of a level: the prefix and the level digit; a level beyond 9 names no definition (its
// number in full), so it reads the empty default definition.
std::string StufenName(const std::string& praefix, uint32_t stufe);
// Whether the point lies in the pass's visible rectangle widened by saum tiles on every side.
bool ImSichtfeld(const ZeichenDurchgang& durchgang, const TVektor& p, float saum);
// The facing after a mirror reflection at a surface whose normal points along normalenWinkel.
float Gespiegelt(float normalenWinkel, float winkel);
// The vector scaled to length 1; the zero vector (or one that is no number) gives (0, 0, 0).
TVektor Einheit(const TVektor& v);
// The player whose score a projectile's kills count for, as a creature (the explosions' attacker); null for a
// score player outside 0..3 or an empty slot.
MonsterObjekt* SpielerVon(Welt* welt, int punkteZielSpieler);

// Records of projectiles, level objects and creatures keep their numbers finite: a value read from a record that
// is no finite number or lies beyond a million is reported as a broken record and thrown (Quarn_Ausnahme).
void PruefeRecordZahlen(std::initializer_list<float> werte, const char* funktion);
// The object's pose as read by the base record, checked the same way.
void PruefeRecordPose(const BasisObjekt& objekt, const char* funktion);

// Lets go of every child of the object; they stay where they are.
void LoeseKinder(BasisObjekt& objekt);
// Loading for objects that delete their children with them: when the record turns out broken, what it hung on
// the object is let go before the exception travels on, so that the caller's delete of the half-read object
// takes no other object with it.
template <class Laden> void LadeUndLoeseBeiFehler(BasisObjekt& objekt, Laden&& laden)
{
    try
    {
        laden();
    }
    catch (...)
    {
        LoeseKinder(objekt);
        throw;
    }
}

// Debug builds stop when a projectile's position stopped being a finite number.
void PruefePosition(const BasisObjekt& objekt);
}
