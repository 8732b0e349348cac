// SkriptNatives.h -- what the natives of the game's script interface share: the world they act on, handle checks
// and the lookup by proper name.
#pragma once

#include <cstdint>
#include <string>

#include <angelscript.h>

#include "Kern/TVektor.h"
#include "Skript/SkriptHuelle.h"
#include "Skript/SkriptVerwaltung.h"

namespace Logik
{
class BasisObjekt;
class SpielerObjekt;
class Welt;
struct Partikeleffekt;

namespace SkriptNatives
{
// The effect types: references without counting, for handles that are kept for the program's run and checked at
// each call (EffektGriff). Objects, components and decals are counted handles instead (RegistriereGriffKlasse).
inline constexpr AngelScript::asDWORD RefTypFlags = AngelScript::asOBJ_REF | AngelScript::asOBJ_NOCOUNT;

// The world scripts act on; null when none is current.
Welt* AktWelt();

// The current world's player of that index (player 1 is 0); null without one and for an index beyond the table.
SpielerObjekt* Spieler(uint32_t index);

// False (and the script exception of a null handle raised in the calling script) for null.
bool HandleGesetzt(const void* handle);

// Ends the calling script's run with that message as its exception; outside a script run it is logged.
void WirfImSkript(const std::string& meldung);

// A path a script names in a tree the game saves (the film variables, a player's values) is no deeper than the tree's
// reader takes, a vector's or colour's components below it included: a save that held it could not be loaded. False,
// and the run stopped with a line naming the native, past it.
bool PfadErlaubt(const char* funktion, const std::string& pfad);

// A number a script hands an object (a health, a speed, a place, an angle, a player's value) is finite: NaN and the
// endless values would stay in the object and in every save of it, where no damage and no comparison reaches them.
// False, and the run stopped with a line naming the native and the value, otherwise.
bool ZahlErlaubt(const char* funktion, float wert);
bool ZahlErlaubt(const char* funktion, const TVektor& wert);

// The object of that proper name in the current world; null, with the lookup line logged, when none holds it.
BasisObjekt* FindeObjektAnhandId(const std::string& name);

// What a script holds for a running effect instead of its address, which moves when the effect store grows:
// its slot and run number. It reads as null once that effect has ended or the current world is another.
struct EffektGriff
{
    uint32_t id;
    uint64_t laufNummer;
};
// One handle per effect run, kept for the program's run (a script may hold it as long); null for null.
EffektGriff* GriffFuer(uint32_t id, const Partikeleffekt* effekt);
// The effect the handle stands for, or null.
Partikeleffekt* Aufloesen(const EffektGriff* griff);

// Destroys the object for the game at once (Welt::Vernichte); its memory goes at the end of the world's update,
// since native code up the stack may still hold it. An object without a world is deleted now.
void Vernichte(BasisObjekt* objekt);
}
}
