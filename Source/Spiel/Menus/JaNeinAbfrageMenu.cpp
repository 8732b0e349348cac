// JaNeinAbfrageMenu.cpp -- building and answering the yes/no question.
#include "Menus/JaNeinAbfrageMenu.h"

#include "GuiLayout.h"

namespace Spiel
{
JaNeinAbfrageMenu::JaNeinAbfrageMenu(const std::string& frage, const std::string& jaSchluessel,
                                     const std::string& neinSchluessel)
{
    SetzeFesteGroesse(600.0f, 300.0f);
    SetzeLayout(Gui::Layout::VERTIKAL);
    aussehen = AussehenDialog;
    AddKind(new Gui::Text(frage, 0));
    Gui::Seite* zeile = NeueZeile(Gui::Layout::HORIZONTAL);
    AddKind(zeile);
    Gui::Button* ja = NeuerKnopf(
        jaSchluessel, [this] { Ja(); }, Gui::TASTE_LINKS);
    ja->SetGroesse(TVektor(200.0f, 50.0f, 0.0f), false);
    zeile->AddKind(ja);
    ja->Fokussiere();
    Gui::Button* nein = NeuerKnopf(
        neinSchluessel, [this] { Nein(); }, Gui::TASTE_ZURUECK);
    nein->SetGroesse(TVektor(200.0f, 50.0f, 0.0f), false);
    zeile->AddKind(nein);
}

void JaNeinAbfrageMenu::Ja() { Antworte(true); }

void JaNeinAbfrageMenu::Nein() { Antworte(false); }

void JaNeinAbfrageMenu::Antworte(bool ja)
{
    // One answer per dialog: a key and a click in the same frame must not answer twice.
    if (IstGeschlossen())
        return;
    ergebnis(ja);
    Schliessen();
}
}
