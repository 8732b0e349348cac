// KartenAuswahl.h -- the map choice of the multiplayer start pages: a random map first, then the levels of a
// prefix in the order the modes count them.
#pragma once

#include <cstdint>
#include <string>

#include "GuiAuswahl.h"

namespace Spiel
{
// A map's name: its file name without the ".lvl" ending (a name shorter than that stays whole).
std::string KartenName(const std::string& datei);
// Option 0 is the random map, option k + 1 the level k of the prefix. Preset: option 0 for a random map, else
// map k + 1, clamped to the last option. `anzahlKarten` receives the number of levels found.
Gui::Auswahl* NeueKartenAuswahl(const std::string& praefix, bool zufall, int32_t karte, size_t& anzahlKarten);
}
