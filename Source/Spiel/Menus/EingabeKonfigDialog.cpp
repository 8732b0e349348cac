// EingabeKonfigDialog.cpp -- the capture question and its two ends.
#include "Menus/EingabeKonfigDialog.h"

#include "GuiLayout.h"
#include "Steuerung.h"
#include "TextFormat.h"

namespace Spiel
{
// Puts one input binding to the player as a question: the constructor starts a capture in the
// global controls and shows the prompt, then either the capture's callback or the cancel button
// answers it. Whichever comes first sets `beantwortet`, which shuts out the other, and emits
// `ergebnis` before the page closes.
EingabeKonfigDialog::EingabeKonfigDialog(unsigned spieler, unsigned zeile, unsigned slot)
{
    SetzeFesteGroesse(600.0f, 300.0f);
    SetzeLayout(Gui::Layout::VERTIKAL);
    aussehen = AussehenDialog;
    const int aktion = gSteuerung.GetZeilenAktion(int(spieler), int(zeile));
    const bool stick = aktion == STEUER_ZIELEN || aktion == STEUER_ZIELEN_HORIZ || aktion == STEUER_ZIELEN_VERT;
    gSteuerung.StarteErfassung(int(spieler), int(zeile), int(slot), [this] { Erfasst(); });
    AddKind(new Gui::Text(FormatiereUebersetzt(stick ? "TXT_STEUERKONFIG_FRAGE_STICK" : "TXT_STEUERKONFIG_FRAGE_TASTE",
                                               Steuerung::GetAktionsName(aktion)),
                          0));
    AddKind(NeuerKnopf(
        "TXT_MENU_ABBRECHEN", [this] { Abbrechen(); }, Gui::TASTE_ZURUECK));
}

EingabeKonfigDialog::~EingabeKonfigDialog()
{
    // Its callback points at this dialog: a capture must not outlive it.
    if (!beantwortet && gSteuerung.IstErfassungAktiv())
        gSteuerung.BrecheErfassungAb();
}

void EingabeKonfigDialog::Erfasst()
{
    if (beantwortet)
        return;
    // Set before the signal, so a listener that calls back into the dialog cannot answer it a
    // second time.
    beantwortet = true;
    ergebnis(true);
    Schliessen();
}

void EingabeKonfigDialog::Abbrechen()
{
    if (beantwortet)
        return;
    beantwortet = true;
    gSteuerung.BrecheErfassungAb();
    ergebnis(false);
    Schliessen();
}
}
