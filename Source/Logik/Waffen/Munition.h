// Munition.h -- handing a player ammunition within the game-wide limits.
#pragma once

#include <cstdint>

namespace Logik
{
class SpielerObjekt;

// Weapon 0 to 6: adds to that weapon's rounds, limited by "maxMuni<index>" of the global definition "defs";
// 0xFFFFFFFF: hands the player the flare throw and adds flares up to "maxFackeln". A limit of 0 (or none) limits
// nothing; no weapon ever holds more than 9999. Nothing for a null player or any other index.
void GibMuni(SpielerObjekt* spieler, uint32_t waffe, uint32_t menge);
}
