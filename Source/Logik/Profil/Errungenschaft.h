// Errungenschaft.h -- the one entry point through which the game awards achievements.
#pragma once

#include <functional>
#include <string>

namespace Logik
{
// Unlocks the achievement with that id. The profile's achievement store answers it once it exists; until then
// the call reaches gErrungenschaftsZiel when one is set, and nothing else.
void GibErrungenschaft(const std::string& id);
extern std::function<void(const std::string&)> gErrungenschaftsZiel;
}
