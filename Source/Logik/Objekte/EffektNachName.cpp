// EffektNachName.cpp -- the variant rule of effect names and the start of the named effect.
#include "Objekte/EffektNachName.h"

#include <algorithm>

#include "Inhalte/PartikelVerwaltung.h"
#include "Kern/Zufall.h"
#include "Partikel/PartikelWelt.h"

namespace Logik
{
// Picks a random numbered variant of an effect name and starts it in the particle world. With 5
// variants "schmBlut1" becomes one of "schmBlut1" to "schmBlut5"; the cap of nine keeps the
// replacement a single digit.
uint32_t StarteEffektNachName(PartikelWelt& partikelWelt, const std::string& name, uint32_t varianten, float x, float y,
                              float winkel, const TVektor& bonusTempo)
{
    std::string variante = name;
    if (varianten >= 2)
    {
        const size_t stelle = variante.find('1');
        if (stelle != std::string::npos)
            variante[stelle] = char('1' + Zufall() % std::min(varianten, 9u));
    }
    return partikelWelt.StarteEffekt(uint32_t(PartikelVerwaltung::FindeDefinition(variante)), x, y, winkel, bonusTempo);
}
}
