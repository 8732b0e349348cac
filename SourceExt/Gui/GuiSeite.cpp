// GuiSeite.cpp -- pages take over the largest stretch of their children.
#include "GuiSeite.h"

#include <algorithm>

#include "GuiRenderer.h"

namespace Gui
{
// Draws a page ahead of its children and keeps its stretch at the per-axis maximum over them.
// Adding or removing recomputes it, so the factors given to the constructor last only until the
// first such call.
Seite::Seite() = default;

Seite::Seite(int richtung, const TVektor& dehnungen)
{
    layout = std::make_unique<Layout>(Layout{richtung, 0.5f, 0.5f});
    dehnung = dehnungen;
}

void Seite::Zeichne(Renderer& renderer)
{
    renderer.ZeichneSeite(*this);
    VaterBasis::Zeichne(renderer);
}

void Seite::AddKind(Basis* kind)
{
    VaterBasis::AddKind(kind);
    UebernimmDehnung();
}

void Seite::EntferneKind(Basis* kind)
{
    VaterBasis::EntferneKind(kind);
    UebernimmDehnung();
}

void Seite::UebernimmDehnung()
{
    // Axes are taken separately: children with (1, 0) and (0.5, 2) give (1, 2), no children give
    // (0, 0).
    float x = 0.0f, y = 0.0f;
    for (const Basis* kind : kinder)
    {
        x = std::max(x, kind->dehnung.x);
        y = std::max(y, kind->dehnung.y);
    }
    dehnung = TVektor(x, y, 0.0f);
}
}
