// GuiHinweis.cpp -- the tooltip's size from its text and its place beside the target.
#include "GuiHinweis.h"

#include <cmath>

#include "GuiOberflaeche.h"
#include "GuiRenderer.h"

namespace Gui
{
namespace
{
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
        const TVektor& flaeche = ziel->oberflaeche->groesse;
        lage.x = Lage(a.x, ziel->groesse.x, flaeche.x, groesse.x);
        lage.y = Lage(a.y, ziel->groesse.y, flaeche.y, groesse.y);
        lage.z = a.z + 0.5f * ziel->groesse.z;
    }
    SetPosition(lage, false);
}

void Hinweis::Zeichne(Renderer& renderer) { renderer.ZeichneHinweis(*this); }
}
