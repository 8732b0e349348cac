// GuiHinweis.h -- the tooltip the surface shows next to an element the mouse rests on.
#pragma once

#include <string>

#include "GuiBasis.h"

namespace Gui
{
class Hinweis : public Basis
{
public:
    // Sizes itself by the text length and sits beside the target, on the side facing the screen centre, or where
    // it hides no other control of the target's page (below, above, level with it).
    Hinweis(const std::string& text, Basis* ziel);

    void Zeichne(Renderer& renderer) override;

    Basis* ziel;
    std::string text;
};
}
