// GuiText.cpp -- the label's stretch from its flags.
#include "GuiText.h"

#include "GuiRenderer.h"

namespace Gui
{
Text::Text(const std::string& text, int flags) : text(text), flags(flags)
{
    dehnung = TVektor(1.0f, (flags & FESTE_HOEHE) ? 0.0f : 1.0f, 0.0f);
}

void Text::Zeichne(Renderer& renderer) { renderer.ZeichneText(*this); }
}
