// GuiHinweis.cpp -- the tooltip's size from its text and its place beside the target.
#include "GuiHinweis.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "GuiOberflaeche.h"
#include "GuiRenderer.h"
#include "GuiText.h"
#include "GuiVaterBasis.h"

namespace Gui
{
namespace
{
// Room between the target and a tooltip above or below it.
constexpr float Luecke = 8.0f;

// The visible elements that take the focus or show a text in the page holding the target (the surface's child it is
// in), the target and its own children left out: what a tooltip must not hide.
std::vector<const Basis*> Bedienbare(Basis& ziel)
{
    std::vector<const Basis*> aus;
    Basis* seite = &ziel;
    while (seite->vater && seite->vater != seite->oberflaeche)
        seite = seite->vater;
    std::vector<Basis*> offen{seite};
    while (!offen.empty())
    {
        Basis* e = offen.back();
        offen.pop_back();
        if (e == &ziel || !e->IstSichtbar())
            continue;
        const auto* text = dynamic_cast<const Text*>(e);
        if (e->NimmtFokus() || (text && !text->text.empty()))
            aus.push_back(e);
        if (VaterBasis* v = e->AlsVater())
            offen.insert(offen.end(), v->GetKinder().begin(), v->GetKinder().end());
    }
    return aus;
}

// The area of the elements the rectangle at lage of the size covers; a text's counts far more than a control's: where
// no place is free, a control beside is covered rather than what the page says.
float Verdeckt(const TVektor& lage, const TVektor& groesse, const std::vector<const Basis*>& andere)
{
    float flaeche = 0.0f;
    for (const Basis* e : andere)
    {
        const float gewicht = dynamic_cast<const Text*>(e) ? 100.0f : 1.0f;
        const TVektor a = e->GetAbsolutePosition();
        const float b = std::min(lage.x + groesse.x, a.x + e->groesse.x) - std::max(lage.x, a.x);
        const float h = std::min(lage.y + groesse.y, a.y + e->groesse.y) - std::max(lage.y, a.y);
        if (b > 0.0f && h > 0.0f)
            flaeche += gewicht * b * h;
    }
    return flaeche;
}

// Inside the screen along one axis.
float Hinein(float lage, float eigen, float flaeche) { return std::max(0.0f, std::min(lage, flaeche - eigen)); }

// Beside the target on the side facing the screen centre, pushed back inside the screen.
float Lage(float anfang, float ausdehnung, float flaeche, float eigen)
{
    const float mitte = anfang + 0.5f * ausdehnung;
    float lage = mitte > 0.5f * flaeche ? mitte - eigen - 0.6f * ausdehnung : mitte + 0.6f * ausdehnung;
    if (lage < 0.0f)
        lage = 0.0f;
    if (lage + eigen > flaeche)
        lage = flaeche - eigen;
    return lage;
}
}

Hinweis::Hinweis(const std::string& text, Basis* ziel) : ziel(ziel), text(text)
{
    const size_t n = text.size();
    const float f = n > 0 ? 1.0f + std::sqrt(0.04f * float(n)) : 1.0f;
    SetGroesse(TVektor(150.0f * f, 70.0f * f, 0.0f), false);
    TVektor lage;
    if (ziel && ziel->oberflaeche)
    {
        const TVektor a = ziel->GetAbsolutePosition();
        const TVektor& g = ziel->groesse;
        const TVektor& flaeche = ziel->oberflaeche->groesse;
        const float mitteX = Hinein(a.x + 0.5f * (g.x - groesse.x), groesse.x, flaeche.x);
        const float mitteY = Hinein(a.y + 0.5f * (g.y - groesse.y), groesse.y, flaeche.y);
        // Diagonally beside the target first, as before; then below, above and level with it: the first place that
        // hides no other control or text of the page (a tooltip over the control beside a button hid the choice it
        // explains the way to, one over a page's message hid what the page says), else the one that hides least.
        const TVektor orte[] = {
            TVektor(Lage(a.x, g.x, flaeche.x, groesse.x), Lage(a.y, g.y, flaeche.y, groesse.y), 0.0f),
            TVektor(mitteX, Hinein(a.y + g.y + Luecke, groesse.y, flaeche.y), 0.0f),
            TVektor(mitteX, Hinein(a.y - Luecke - groesse.y, groesse.y, flaeche.y), 0.0f),
            TVektor(Lage(a.x, g.x, flaeche.x, groesse.x), mitteY, 0.0f),
            // Level with it on either side, clear of it; then in the screen's corners below.
            TVektor(Hinein(a.x - Luecke - groesse.x, groesse.x, flaeche.x), mitteY, 0.0f),
            TVektor(Hinein(a.x + g.x + Luecke, groesse.x, flaeche.x), mitteY, 0.0f),
            TVektor(0.0f, flaeche.y - groesse.y, 0.0f),
            TVektor(flaeche.x - groesse.x, flaeche.y - groesse.y, 0.0f),
        };
        const std::vector<const Basis*> andere = Bedienbare(*ziel);
        float wenigste = -1.0f;
        for (const TVektor& ort : orte)
        {
            const float verdeckt = Verdeckt(ort, groesse, andere);
            if (wenigste < 0.0f || verdeckt < wenigste)
            {
                wenigste = verdeckt;
                lage = ort;
            }
            if (verdeckt == 0.0f)
                break;
        }
        lage.z = a.z + 0.5f * g.z;
    }
    SetPosition(lage, false);
}

void Hinweis::Zeichne(Renderer& renderer) { renderer.ZeichneHinweis(*this); }
}
