// GetragenerWeg.cpp -- a carried thing's way through the world's collision, in steps.
#include "Objekte/GetragenerWeg.h"

#include <algorithm>
#include <cmath>

#include "Inhalte/TileFlags.h"
#include "Inhalte/TileVerwaltung.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/WeicheAus.h"
#include "Welt/Welt.h"

namespace Logik::GetragenerWeg
{
namespace
{
const Karte* KarteVon(const BasisObjekt& o)
{
    const Welt* welt = o.GetWelt();
    return welt && welt->karte.breite > 0 && welt->karte.hoehe > 0 ? &welt->karte : nullptr;
}

float Schrittlaenge(const BasisObjekt& o)
{
    const MonsterObjekt* m = o.AlsMonster();
    return std::clamp(m ? 0.5f * m->LaufKollRadius : 0.0f, 0.05f, 0.25f);
}

// Whether the way to ziel is to be walked at all: a place on the map, a way of no more than MaxSchritte steps.
uint64_t Anzahl(const BasisObjekt& o, const Karte& karte, const TVektor& ziel)
{
    if (!karte.IstInnen(ziel.x, ziel.y))
        return 0;
    const TVektor& p = o.GetPosition();
    const float weg = std::hypot(ziel.x - p.x, ziel.y - p.y);
    const float n = std::ceil(weg / Schrittlaenge(o));
    // No number (a thing at no place) walks nowhere.
    if (!(n <= float(MaxSchritte)))
        return 0;
    return std::max<uint64_t>(1, uint64_t(n));
}

bool IstWand(const Karte& karte, const TVektor& p)
{
    return gTileVerwaltung && gTileVerwaltung->TestePunkt(karte, p, blockiertLauf) != 0;
}
}

uint64_t Schritte(const BasisObjekt& o, const TVektor& ziel)
{
    const Karte* karte = KarteVon(o);
    return karte ? Anzahl(o, *karte, ziel) : 0;
}

std::optional<TVektor> Ziel(BasisObjekt& o, const TVektor& ziel)
{
    const Karte* karte = KarteVon(o);
    if (!karte)
        return ziel;
    const uint64_t n = Anzahl(o, *karte, ziel);
    if (n == 0)
        return std::nullopt;
    TVektor hier = o.GetPosition();
    const TVektor schritt((ziel.x - hier.x) / float(n), (ziel.y - hier.y) / float(n), 0.0f);
    MonsterObjekt* m = o.AlsMonster();
    bool inWand = IstWand(*karte, hier);
    for (uint64_t i = 0; i < n; ++i)
    {
        TVektor v = schritt;
        if (m)
            WeicheAus(*m, hier, v, 1.0f, false, false);
        const TVektor neu(hier.x + v.x, hier.y + v.y, hier.z);
        if (!karte->IstInnen(neu.x, neu.y))
            break;
        const bool wand = IstWand(*karte, neu);
        if (wand && !inWand)
            break;
        inWand = wand;
        hier = neu;
    }
    return TVektor(hier.x, hier.y, ziel.z);
}
}
