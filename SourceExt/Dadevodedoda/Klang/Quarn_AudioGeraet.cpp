// Quarn_AudioGeraet.cpp -- numbers of the live audio devices, so a sound's handle outlives its device safely.
#include "Klang/Quarn_AudioGeraet.h"

#include <algorithm>
#include <vector>

namespace
{
uint32_t gNaechsteNummer = 1;

// Never destroyed: a device living in a static object may be destroyed after this file's statics are gone.
std::vector<Quarn_AudioGeraet*>& LebendeGeraete()
{
    static auto* geraete = new std::vector<Quarn_AudioGeraet*>();
    return *geraete;
}
}

Quarn_AudioGeraet::Quarn_AudioGeraet() : nummer(gNaechsteNummer++)
{
    if (gNaechsteNummer == 0)
        gNaechsteNummer = 1;
    LebendeGeraete().push_back(this);
}

Quarn_AudioGeraet::~Quarn_AudioGeraet()
{
    auto& geraete = LebendeGeraete();
    geraete.erase(std::remove(geraete.begin(), geraete.end(), this), geraete.end());
}

Quarn_AudioGeraet* Quarn_AudioGeraet::Finde(uint32_t gesucht)
{
    if (gesucht == 0)
        return nullptr;
    for (Quarn_AudioGeraet* g : LebendeGeraete())
        if (g->nummer == gesucht)
            return g;
    return nullptr;
}
