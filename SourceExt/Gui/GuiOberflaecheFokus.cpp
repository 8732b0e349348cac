// GuiOberflaecheFokus.cpp -- hit tests, modal cover and moving the focus with the direction keys.
#include <algorithm>
#include <vector>

#include "GuiOberflaeche.h"

namespace Gui
{
namespace
{
// Hit testing, the modal cover and directional focus all read the same widget tree. The last child
// of a parent counts as its topmost: FindeElement descends from it, and IstVerdeckt looks there
// for a modal page. NavigiereFokus collects the focusable elements IstVerdeckt lets through,
// scores them by distance and angle, and hands the winner to SetFokus.
bool Innen(const TVektor& p, const TVektor& groesse)
{
    // The far edges are excluded, so a point on the border of two adjoining elements hits one of
    // them, and an element of size zero is never hit.
    return p.x >= 0.0f && p.y >= 0.0f && p.x < groesse.x && p.y < groesse.y;
}

TVektor RichtungVon(int taste)
{
    switch (taste)
    {
    case TASTE_HOCH: return TVektor(0.0f, -1.0f, 0.0f);
    case TASTE_RUNTER: return TVektor(0.0f, 1.0f, 0.0f);
    case TASTE_RECHTS: return TVektor(1.0f, 0.0f, 0.0f);
    case TASTE_LINKS: return TVektor(-1.0f, 0.0f, 0.0f);
    default: return TVektor();
    }
}
}

Basis* Oberflaeche::FindeElement(const TVektor& punkt, Basis* element)
{
    if (!element || !element->sichtbar || !Innen(punkt, element->groesse))
        return nullptr;
    VaterBasis* vaterElement = element->AlsVater();
    if (!vaterElement || vaterElement->GetKinder().empty())
        return element;
    const std::vector<Basis*>& kinder = vaterElement->GetKinder();
    for (size_t i = kinder.size(); i-- > 0;)
    {
        Basis* kind = kinder[i];
        // Positions are relative to the parent, so each level subtracts the child's own.
        const TVektor q = punkt - kind->position;
        VaterBasis* kindVater = kind->AlsVater();
        const bool modal = kindVater && kindVater->IstModal();
        if (!Innen(q, kind->groesse))
        {
            if (modal)
                return nullptr;
            continue;
        }
        Basis* treffer = FindeElement(q, kind);
        // The result of a visible modal child is final, even when it is null: siblings further
        // down must not receive the point.
        if (modal && kind->IstSichtbar())
            return treffer;
        if (treffer)
            return treffer;
    }
    return element;
}

bool Oberflaeche::IstVerdeckt(const Basis* element) const
{
    // verlassen is the branch the walk came up through. A modal page on top does not cover its own
    // contents, so it counts only when it is another branch.
    const Basis* verlassen = element;
    for (const VaterBasis* ebene = element->vater; ebene; verlassen = ebene, ebene = ebene->vater)
    {
        if (ebene->GetKinder().empty())
            continue;
        Basis* oben = ebene->GetKinder().back();
        VaterBasis* obenVater = oben->AlsVater();
        if (obenVater && oben != verlassen && oben->IstSichtbar() && obenVater->IstModal())
            return true;
    }
    return false;
}

void Oberflaeche::NavigiereFokus(int richtung)
{
    const TVektor d = RichtungVon(richtung);
    // A code that is no direction gives the zero vector and leaves the focus alone.
    if (d.LaengeQuad() == 0.0f)
        return;

    std::vector<Basis*> kandidaten;
    std::vector<Basis*> offen{this};
    // Pre-order: an element, then its children in order (hidden containers are walked too).
    while (!offen.empty())
    {
        Basis* b = offen.back();
        offen.pop_back();
        if (b != fokusElement && b->IstSichtbar() && b->NimmtFokus() && !IstVerdeckt(b))
            kandidaten.push_back(b);
        // Pushed in reverse because the stack is popped from its back, which makes the first child
        // the next one visited.
        if (VaterBasis* v = b->AlsVater())
            offen.insert(offen.end(), v->GetKinder().rbegin(), v->GetKinder().rend());
    }
    if (kandidaten.empty())
        return;
    if (!fokusElement)
    {
        // With nothing focused there is no starting point, so the first candidate in tree order is
        // taken whatever the direction.
        SetFokus(kandidaten.front());
        return;
    }

    const TVektor anfang = fokusElement->GetAbsolutePosition();
    const TVektor ende = anfang + fokusElement->groesse;
    Basis* gewaehlt = nullptr;
    float grenze = 10000000.0f;
    // D is twice the vector between the centres; the score is its length over the cosine to d.
    auto bewerte = [&](const TVektor& vonAnfang, const TVektor& vonEnde, bool umlauf) {
        for (Basis* k : kandidaten)
        {
            const TVektor a = k->GetAbsolutePosition();
            const TVektor dv = (a - vonAnfang) + ((a + k->groesse) - vonEnde);
            const float m = dv.Laenge();
            // A candidate with the same centre has no direction, and dividing by m would fail.
            if (!(m > 0.0f))
                continue;
            const float c = (dv * (1.0f / m)) * d;
            // Drops what lies behind or more than about 84 degrees off the direction. Going down
            // from (0,0), with equal sizes, an element at (0,40) has m = 80, c = 1 and scores 80;
            // one at (300,40) scores about 4579.
            if (!umlauf && c < 0.1f)
                continue;
            const float wert = m / std::max(c, 0.1f);
            if (wert < grenze)
            {
                grenze = wert;
                gewaehlt = k;
            }
        }
    };
    bewerte(anfang, ende, false);
    if (!gewaehlt)
    {
        // Wrap around: look from one surface extent against the direction.
        const float e = std::abs(d.x * groesse.x + d.y * groesse.y);
        // Going down on a surface 600 high, a focus at y = 560 is treated as if at -40, so an
        // element at y = 0 beats one at 100.
        const TVektor verschiebung = d * e;
        bewerte(anfang - verschiebung, ende - verschiebung, true);
    }
    if (gewaehlt)
        SetFokus(gewaehlt);
}
}
