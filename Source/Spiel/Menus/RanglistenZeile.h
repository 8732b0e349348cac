// RanglistenZeile.h -- a line of the multiplayer pause pages' rankings, in its player's colour.
#pragma once

#include <string>

#include "GuiText.h"
#include "Spieler/SpielerFarbe.h"

namespace Spiel
{
inline Gui::Text* NeueRanglistenZeile(const std::string& text, int spieler)
{
    auto* zeile = new Gui::Text(text, Gui::Text::FESTE_HOEHE);
    TAlphaFarbe farbe = Logik::SpielerFarbe(spieler);
    farbe.a = 1.0f;
    zeile->thema.Set<TAlphaFarbe>("text.farbe", farbe);
    return zeile;
}
}
