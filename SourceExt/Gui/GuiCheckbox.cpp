// GuiCheckbox.cpp -- toggling with clicks and confirm.
#include "GuiCheckbox.h"

#include "GuiRenderer.h"
#include "GuiTasteEreignis.h"
#include "GuiTasten.h"
#include "Kern/Quarn_Zeit.h"

namespace Gui
{
// Holds an on/off state that flips on a press of the primary button or confirm, or is set through
// SetWert. Both ways report the state through aenderungsSignal and record when it last switched on
// or off.
Checkbox::Checkbox(const std::string& beschriftung, bool wert) : beschriftung(beschriftung), wert(wert)
{
    dehnung = TVektor(1.0f, 0.0f, 0.0f);
}

void Checkbox::Zeichne(Renderer& renderer) { renderer.ZeichneCheckbox(*this); }

void Checkbox::Taste(TasteEreignis& ereignis)
{
    if (ereignis.taste != TASTE_MAUS1 && ereignis.taste != TASTE_BESTAETIGEN)
        return;
    ereignis.SetBehandelt();
    if (!ereignis.IstGedrueckt())
        return;
    const TZeit jetzt = gGlobaleZeit.jetzt;
    umschaltZeit = jetzt;
    wert = !wert;
    aenderungsSignal(wert);
    (wert ? anZeit : ausZeit) = jetzt;
}

void Checkbox::SetWert(bool neu)
{
    // Setting the same state again leaves the times untouched, though the signal below still goes
    // out.
    if (neu != wert)
    {
        const TZeit jetzt = gGlobaleZeit.jetzt;
        umschaltZeit = jetzt;
        (neu ? anZeit : ausZeit) = jetzt;
    }
    wert = neu;
    aenderungsSignal(wert);
}
}
