// GuiButton.cpp -- clicks, and the hotkey binding that follows the button on and off its surface.
#include "GuiButton.h"

#include "GuiOberflaeche.h"
#include "GuiRenderer.h"
#include "GuiTasteEreignis.h"
#include "Kern/Quarn_Zeit.h"

namespace Gui
{
// Turns key events into klickSignal and keeps the hotkey registered with the surface the button is
// on. SetVater and SetTaste both remove the old binding before changing anything and add the new
// one afterwards, so the surface's list follows the button. Without a surface the hotkey is only
// remembered until SetVater attaches the button.
Button::Button(const std::string& beschriftung, BildQuelle quelle) : beschriftung(beschriftung), bild(std::move(quelle))
{
    if (!bild.IstLeer() && beschriftung.empty())
        SetGroesse(TVektor(float(bild.GetBreite()), float(bild.GetHoehe()), 0.0f), false);
}

void Button::Zeichne(Renderer& renderer) { renderer.ZeichneButton(*this); }

void Button::Taste(TasteEreignis& ereignis)
{
    if (ereignis.taste != TASTE_MAUS1 && ereignis.taste != hotkey && ereignis.taste != TASTE_BESTAETIGEN)
        return;
    // Marked before the signal: a handler may close (and delete) the page.
    ereignis.SetBehandelt();
    // The release is consumed as well but does not click. The time is stored before the signal,
    // since a handler may delete the button.
    if (ereignis.IstGedrueckt())
    {
        klickZeit = gGlobaleZeit.jetzt;
        klickSignal();
    }
}

void Button::SetVater(VaterBasis* neuerVater, Oberflaeche* neueOberflaeche)
{
    if (oberflaeche && hotkey != TASTE_KEINE)
        oberflaeche->EntferneTaste(hotkey, this);
    Basis::SetVater(neuerVater, neueOberflaeche);
    if (oberflaeche && hotkey != TASTE_KEINE)
        oberflaeche->AddTaste(hotkey, this);
}

void Button::SetTaste(int taste)
{
    if (oberflaeche && hotkey != TASTE_KEINE)
        oberflaeche->EntferneTaste(hotkey, this);
    hotkey = taste;
    if (oberflaeche && hotkey != TASTE_KEINE)
        oberflaeche->AddTaste(hotkey, this);
}
}
