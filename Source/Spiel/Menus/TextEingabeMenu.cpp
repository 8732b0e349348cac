// TextEingabeMenu.cpp -- building and answering the text question.
#include "Menus/TextEingabeMenu.h"

#include "GuiLayout.h"

namespace Spiel
{
// Asks for one line of text and reports the answer through a signal. The OK button and confirming
// the line lead to Ok, the other button to Abbrechen, and both end in Antworte, which calls the
// slots and then closes the page. The signal exists once the constructor is done, so the caller
// can connect to it before an answer arrives.
TextEingabeMenu::TextEingabeMenu(const std::string& frage, const std::string& anfangsText)
    : ergebnis(std::make_unique<Signal>())
{
    SetzeFesteGroesse(500.0f, 220.0f);
    SetzeLayout(Gui::Layout::VERTIKAL);
    aussehen = AussehenDialog;
    AddKind(new Gui::Text(frage, 0));
    zeile = new Gui::EingabeZeile(anfangsText);
    zeile->eingeschraenkt = true;
    zeile->bestaetigungsSignal.connect([this](const std::string&) { Ok(); });
    zeile->Fokussiere();
    AddKind(zeile);
    Gui::Seite* knoepfe = NeueZeile(Gui::Layout::HORIZONTAL);
    AddKind(knoepfe);
    Gui::Button* ok = NeuerKnopf(
        "TXT_MENU_OK", [this] { Ok(); }, Gui::TASTE_MAUS1);
    ok->SetGroesse(TVektor(200.0f, 50.0f, 0.0f), false);
    knoepfe->AddKind(ok);
    Gui::Button* abbrechen = NeuerKnopf(
        "TXT_MENU_ABBRECHEN", [this] { Abbrechen(); }, Gui::TASTE_ZURUECK);
    abbrechen->SetGroesse(TVektor(200.0f, 50.0f, 0.0f), false);
    knoepfe->AddKind(abbrechen);
}

// The connections end with the signal, before the widgets that could still call it go.
TextEingabeMenu::~TextEingabeMenu() { ergebnis.reset(); }

// Hands on a reference into the input line, which therefore has to exist until the slots have run.
void TextEingabeMenu::Ok() { Antworte(true, zeile->text); }

void TextEingabeMenu::Abbrechen() { Antworte(false, std::string()); }

void TextEingabeMenu::Antworte(bool ok, const std::string& text)
{
    // Enter followed quickly by a click on OK gives one answer, because the second call finds the
    // page closed.
    if (IstGeschlossen())
        return;
    (*ergebnis)(ok, text);
    Schliessen();
}
}
