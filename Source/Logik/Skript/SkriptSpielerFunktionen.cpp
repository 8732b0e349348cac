// SkriptSpielerFunktionen.cpp -- the players' weapons, ammunition, flashlight and values, as scripts reach them.
#include "Skript/SkriptHelfer.h"

namespace Logik
{
// These act on Logik::SpielerObjekt and join with it, in this order: GibWaffe, GibMuni, HatWaffe, HatMuni,
// HatTaschenlampe, GibTaschenlampe (each for player 1 and for a given player), GetSpielerFloat and
// SetSpielerFloat (each for player 1 and for a player index). GibMuni takes its limits from the global
// definition "defs" ("maxMuni%d", "maxFackeln").
void SkriptHelfer::RegistriereSpielerFunktionen() {}
}
