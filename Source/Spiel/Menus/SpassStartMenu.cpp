// SpassStartMenu.cpp -- building the arcade entry page and where its two buttons lead.
#include "Menus/SpassStartMenu.h"

#include "GuiLayout.h"
#include "Menus/ArcadeSurvivalStartMenu.h"
#include "Menus/HauptMenu.h"
#include "TextFormat.h"

namespace Spiel
{
// Builds a two-column page, with a description on the left and the buttons on the right, and opens
// the page each button leads to. The buttons' focus signals feed ZeigeBeschreibung(), which swaps
// the text on the left.
SpassStartMenu::SpassStartMenu()
{
    SetzeLayout(Gui::Layout::HORIZONTAL);
    Gui::Seite* links = NeueZeile(Gui::Layout::VERTIKAL);
    AddKind(links);
    // Placeholder until a button's focus signal brings the first description.
    beschreibung = new Gui::Text("Text", 0);
    links->AddKind(beschreibung);
    links->AddKind(NeuerAbstand(0.0f, 1.0f, true));

    Gui::Seite* rechts = NeueZeile(Gui::Layout::VERTIKAL);
    AddKind(rechts);
    rechts->AddKind(NeuerAbstand(0.0f, 1.0f, true));
    Gui::Button* survival = NeuerKnopf("TXT_ARCADESTART_SURVIVAL_BUTTON", [this] { OeffneSurvival(); });
    survival->fokusSignal.connect([this](bool f) { ZeigeBeschreibung(0, f); });
    rechts->AddKind(survival);
    rechts->AddKind(NeuerAbstand(0.0f, 1.0f, true));
    Gui::Button* zurueck = NeuerKnopf(
        "TXT_MENU_ZURUECKZUMHAUPTMENU", [this] { Zurueck(); }, Gui::TASTE_ZURUECK);
    zurueck->fokusSignal.connect([this](bool f) { ZeigeBeschreibung(1, f); });
    rechts->AddKind(zurueck);
    rechts->AddKind(NeuerAbstand(0.0f, 1.0f, true));
    // Comes after the signals are connected, so that the handler is in place when survival gains
    // the focus.
    survival->Fokussiere();
}

void SpassStartMenu::ZeigeBeschreibung(unsigned index, bool fokussiert)
{
    // Losing the focus changes nothing: the last description stays until another button gains it.
    if (!fokussiert)
        return;
    if (index == 0)
        beschreibung->text = Text("TXT_ARCADESTART_SURVIVAL_BESCHREIBUNG");
    else if (index == 1)
        beschreibung->text = Text("TXT_ARCADESTART_ZURUECK_BESCHREIBUNG");
}

void SpassStartMenu::OeffneSurvival()
{
    // A closed page ignores further clicks, so the next page is not opened twice.
    if (IstGeschlossen())
        return;
    ZeigeMenu(new ArcadeSurvivalStartMenu());
    Schliessen();
}

void SpassStartMenu::Zurueck()
{
    if (IstGeschlossen())
        return;
    Schliessen();
    ZeigeMenu(new HauptMenu());
}
}
