// GuiText.h -- a text label.
#pragma once

#include <string>

#include "GuiBasis.h"

namespace Gui
{
class Text : public Basis
{
public:
    // Flag bit 0: fixed height (stretch (1, 0)); clear: grows both ways (stretch (1, 1)).
    static constexpr int FESTE_HOEHE = 1;

    Text(const std::string& text, int flags);

    void Zeichne(Renderer& renderer) override;
    std::string GetTypName() const override { return "text"; }

    // Owners write it directly; the next frame draws it (no relayout).
    std::string text;
    int flags;
};
}
