// Munition.cpp -- ammunition for the players' weapons and flares.
#include "Waffen/Munition.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Inhalte/GrafikVerwaltung.h"
#include "Objekte/DefWerte.h"
#include "Objekte/SpielerObjekt.h"
#include "Waffen/BasisWaffe.h"
#include "Waffen/WaffeWurffackel.h"

namespace Logik
{
void GibMuni(SpielerObjekt* spieler, uint32_t waffe, uint32_t menge)
{
    if (!spieler)
        return;
    BasisWaffe* w = nullptr;
    float grenze = 0.0f;
    if (waffe == 0xFFFFFFFFu)
    {
        w = spieler->GetWurffackel();
        if (w)
            w->Vorhanden = true;
        grenze = DefZahl(SpielDefs, "maxFackeln");
    }
    else if (waffe < 7)
    {
        w = spieler->GetWaffe(waffe);
        grenze = DefZahl(SpielDefs, "maxMuni" + std::to_string(waffe));
    }
    if (!w)
        return;
    // Counted in 64 bits: a large amount must not wrap around to a small one.
    uint64_t n = uint64_t(w->Muni) + menge;
    if (grenze != 0.0f && double(n) > double(grenze))
        n = uint64_t(std::clamp(std::floor(double(grenze)), 0.0, 1.0e6));
    w->Muni = uint32_t(std::min<uint64_t>(n, SpielerObjekt::MaxMuni));
}
}
