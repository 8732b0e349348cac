// EffektNachName.h -- starting a particle effect by its definition name, with a random numbered variant.
#pragma once

#include <cstdint>
#include <string>

#include "Kern/TVektor.h"

namespace Logik
{
class PartikelWelt;

// With two or more variants the first '1' of the name becomes '1' + Zufall() % varianten (at most nine
// variants; a name without '1' is taken unchanged). The id of the running effect, or PartikelWelt::KeinEffekt
// (logged by the particle world) for a name without definition.
uint32_t StarteEffektNachName(PartikelWelt& partikelWelt, const std::string& name, uint32_t varianten, float x, float y,
                              float winkel, const TVektor& bonusTempo);
}
