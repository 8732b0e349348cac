// GuiTasteEreignis.h -- a GUI key going down or up.
#pragma once

#include "GuiBasisEreignis.h"

namespace Gui
{
class TasteEreignis : public BasisEreignis
{
public:
    // States as the host sends them; handlers test bit 0 for a press.
    static constexpr int GEDRUECKT = 1;
    static constexpr int LOSGELASSEN = 4;

    TasteEreignis(int taste, int zustand, bool doppelklick, bool modifikator = false)
        : BasisEreignis(TYP_TASTE), taste(taste), zustand(zustand), doppelklick(doppelklick), modifikator(modifikator)
    {
    }
    bool IstGedrueckt() const { return (zustand & 1) != 0; }

    int taste;
    int zustand;
    bool doppelklick;
    // Shift or Ctrl was held as the key went down (TASTE_MODIFIKATOR): deleting reaches the start or end of a text.
    bool modifikator;
};
}
