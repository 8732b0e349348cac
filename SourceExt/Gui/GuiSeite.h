// GuiSeite.h -- a page: a top-level child of the surface and the base of every menu page.
#pragma once

#include "GuiVaterBasis.h"

namespace Gui
{
class Seite : public VaterBasis
{
public:
    // Without layout: children keep the positions and sizes their owner gives them.
    Seite();
    // With a layout {richtung, 0.5, 0.5} (centred both ways) and the given stretch factors.
    Seite(int richtung, const TVektor& dehnungen);
    static Seite* SeiteMitLayout(int richtung, const TVektor& dehnungen) { return new Seite(richtung, dehnungen); }

    void Zeichne(Renderer& renderer) override;
    void AddKind(Basis* kind) override;
    void EntferneKind(Basis* kind) override;

    // The largest stretch factors of the children (negative ones ignored).
    void UebernimmDehnung();
};
}
