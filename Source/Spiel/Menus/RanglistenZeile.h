// RanglistenZeile.h -- a line of the multiplayer pause pages, in a colour: a ranking line in its player's colour.
#pragma once

#include <string>

#include "GuiText.h"
#include "Spieler/SpielerFarbe.h"

namespace Spiel
{
inline Gui::Text* NeueFarbigeZeile(const std::string& text, const TAlphaFarbe& farbe)
{
    auto* zeile = new Gui::Text(text, Gui::Text::FESTE_HOEHE);
    zeile->thema.Set<TAlphaFarbe>("text.farbe", farbe);
    return zeile;
}

inline Gui::Text* NeueRanglistenZeile(const std::string& text, int spieler)
{
    TAlphaFarbe farbe = Logik::SpielerFarbe(spieler);
    farbe.a = 1.0f;
    return NeueFarbigeZeile(text, farbe);
}
}
