// Errungenschaft.h -- the one entry point through which the game awards achievements, and their reset.
#pragma once

#include <functional>
#include <string>

namespace Logik
{
// Unlocks the achievement with that id: "achie." + id becomes 1.0 in the current profile (not saved here), and
// the online service stores it when it is there. gErrungenschaftsZiel, when set, hears every award too.
void GibErrungenschaft(const std::string& id);
extern std::function<void(const std::string&)> gErrungenschaftsZiel;
// Whether the current profile holds the achievement; false without a profile.
bool HatErrungenschaft(const std::string& id);
// Awards again every achievement the profile marks with 2.0 (not yet confirmed by the service), in key order.
void SendeOffeneErrungenschaften();
// "resetstats": with exactly the word "really", resets the service's statistics and achievements and clears
// the profile's achievements, weapons and statistics, with the starting money; else prints how to use it.
void Konsolenbefehl_resetstats(const std::string& argumente);
}
