// LaufSteuerungFrageMenu.cpp -- the movement question and its radio pair.
#include "Menus/LaufSteuerungFrageMenu.h"

#include "GuiLayout.h"
#include "GuiOberflaeche.h"
#include "GuiTasteEreignis.h"
#include "Steuerung.h"
#include "TextFormat.h"

namespace Spiel
{
namespace
{
// Shared by every instance: setting one box from the handler of the other must not come back round.
bool gWaehltGerade = false;
}

LaufSteuerungFrageMenu::LaufSteuerungFrageMenu()
{
    SetzeFesteGroesse(800.0f, 500.0f);
    SetzeLayout(Gui::Layout::VERTIKAL);
    aussehen = AussehenDialog;
    AddKind(NeuerText("TXT_LAUFFRAGE_FRAGE", 0));
    const bool nachBlick = gSteuerung.GetNachBlick(0);
    bildBox = new Gui::Checkbox(Text("TXT_KONFIG_STEUERUNG_LAUFEN_BILD"), !nachBlick);
    bildBox->aenderungsSignal.connect([this](bool) { Gewaehlt(0); });
    AddKind(bildBox);
    blickBox = new Gui::Checkbox(Text("TXT_KONFIG_STEUERUNG_LAUFEN_BLICK"), nachBlick);
    blickBox->aenderungsSignal.connect([this](bool) { Gewaehlt(1); });
    AddKind(blickBox);
    Gui::Button* fertig = NeuerKnopf(
        "Fertig", [this] { Fertig(); }, Gui::TASTE_LINKS);
    fertig->Fokussiere();
    AddKind(fertig);
}

void LaufSteuerungFrageMenu::Gewaehlt(unsigned index)
{
    if (gWaehltGerade)
        return;
    gWaehltGerade = true;
    Gui::Checkbox* boxen[] = {bildBox, blickBox};
    for (unsigned i = 0; i < 2; ++i)
        if (boxen[i]->GetWert() != (i == index))
            boxen[i]->SetWert(i == index);
    gWaehltGerade = false;
    gSteuerung.SetNachBlick(0, index != 0);
}

void LaufSteuerungFrageMenu::Fertig() { Schliessen(); }

void LaufSteuerungFrageMenu::SetVater(Gui::VaterBasis* neuerVater, Gui::Oberflaeche* neueOberflaeche)
{
    // The back key is the page's own: it answers even with the focus nowhere (the pointer off every control).
    if (oberflaeche)
        oberflaeche->EntferneTaste(Gui::TASTE_ZURUECK, this);
    BasisMenu::SetVater(neuerVater, neueOberflaeche);
    if (oberflaeche)
        oberflaeche->AddTaste(Gui::TASTE_ZURUECK, this);
}

void LaufSteuerungFrageMenu::Taste(Gui::TasteEreignis& ereignis)
{
    if (ereignis.taste != Gui::TASTE_ZURUECK)
        return BasisMenu::Taste(ereignis);
    ereignis.SetBehandelt();
    // Only the press: a page closed once is not closed again by the key's release.
    if (ereignis.IstGedrueckt() && !IstGeschlossen())
        Fertig();
}
}
