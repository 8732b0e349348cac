// KampagneStatistik.h -- the story's statistics in the current profile ("stats." values) and what feeds them.
#pragma once

#include <cstdint>
#include <string>

class TEigenschaften;

namespace Logik
{
class Karte;
}

namespace Spiel
{
// Unsigned values of the current profile; a missing value (or no profile) reads as 0, writing without a
// profile does nothing.
uint32_t LiesStatistik(const std::string& name);
void SetzeStatistik(const std::string& name, uint32_t wert);
void ErhoeheStatistik(const std::string& name, uint32_t um);
float LiesStatistikFloat(const std::string& name, float standard);
void SetzeStatistikFloat(const std::string& name, float wert);
// "stats.lvlzeit" followed by the level number in decimal.
std::string LevelZeitSchluessel(uint32_t levelNr);

// What the weapons' upgrade levels 0 to 4 are worth for "stats.geldstart"; levels above 4 count as 4.
uint32_t WaffenstufenWert(uint32_t stufe);
// Money still lying on the map: tiles 559, 560 and 561 count 5, 20 and 50, in every layer of every cell.
uint32_t GeldAufKarte(const Logik::Karte& karte);
// The finds of a level the level-end page counts: the weapons (tiles 581 to 586), the armour parts (590 to 594)
// and the hidden parts of the golden gun, its secrets (600 to 607), in every layer of every cell.
struct Funde
{
    uint32_t waffen = 0, ruestung = 0, geheim = 0;
};
Funde FundeAufKarte(const Logik::Karte& karte);
// As a level starts, what lies on its map becomes the level's maxima ("lvl.maxwaffe", "lvl.maxruest",
// "lvl.maxgeheim"); as it ends, what is gone from the map since is what the player found ("lvl.waffe",
// "lvl.ruest", "lvl.geheim"). Both in the level's variables (the world's film variables).
void MerkeFundeAmStart(TEigenschaften& lvl, const Logik::Karte& karte);
void ZaehleFundeAmEnde(TEigenschaften& lvl, const Logik::Karte& karte);
// A new story: every story statistic back to 0, the starting money with the value of the upgrades, the
// difficulty, and the per-level times of levels 0 to 14.
void SetzeStoryStatistikZurueck();
}
