// SpeichernMenu.cpp -- the save page: the name line, overwrite question, writing and deleting save games.
#include "Menus/SpeichernMenu.h"

#include "GuiLayout.h"
#include "Menus/JaNeinAbfrageMenu.h"
#include "Menus/SpielPauseMenu.h"
#include "Modi/KampagneModus.h"
#include "Profil/ProfilVerwaltung.h"
#include "Speicher/TSpeicher.h"
#include "TextFormat.h"

namespace Spiel
{
// Saves the campaign under the name in the input line and lets the player pick an existing save
// game's name from the table. The save button, Enter and a double click all meet in Speichern(),
// which asks first if the name is taken. SchreibeSpielstand() then does the writing, either
// directly or once the question is answered.
SpeichernMenu::SpeichernMenu(KampagneModus& modus) : modus(&modus)
{
    BaueTabelle();
    namensZeile = new Gui::EingabeZeile(Text("TXT_SPEICHERMENU_NAMEVORSCHLAG"));
    namensZeile->eingeschraenkt = true;
    namensZeile->bestaetigungsSignal.connect([this](const std::string&) { Speichern(); });
    AddKind(namensZeile);
    namensZeile->Fokussiere();

    Gui::Seite* knoepfe = NeueZeile(Gui::Layout::HORIZONTAL);
    AddKind(knoepfe);
    knoepfe->AddKind(NeuerKnopf("TXT_MENU_SPEICHERN", [this] { Speichern(); }));
    loeschenKnopf = NeuerKnopf("TXT_PROFILEMENU_LOESCHEN", [this] { Loeschen(); });
    // Nothing is selected yet; ZeilenKnoepfe() switches the button from here on.
    loeschenKnopf->SetAktiv(false);
    knoepfe->AddKind(loeschenKnopf);
    knoepfe->AddKind(NeuerKnopf(
        "TXT_MENU_ZURUECK", [this] { Zurueck(); }, Gui::TASTE_ZURUECK));
}

void SpeichernMenu::ZeilenKnoepfe(bool an)
{
    // Copies the selected name into the input line, so saving next targets that save game.
    if (an)
        if (const SpielstandZeile* zeile = Gewaehlt())
            namensZeile->SetText(zeile->name);
    loeschenKnopf->SetAktiv(an);
}

void SpeichernMenu::Doppelklick(int) { Speichern(); }

void SpeichernMenu::Speichern()
{
    if (IstGeschlossen())
        return;
    const std::string name = namensZeile->text;
    // The profile keeps a leading underscore for its own slots and names an empty name itself: the question
    // is asked for the save game the name will really overwrite.
    std::string gespeichert = Logik::Profil::SpielstandDateiName(name);
    // Cuts the ending off for the comparison with the row names: "abc.save" has 8 characters, less
    // 5 leaves "abc".
    gespeichert.resize(gespeichert.size() - std::string_view(".save").size());
    for (const SpielstandZeile& zeile : zeilen)
        if (zeile.name == gespeichert)
        {
            auto* frage =
                new JaNeinAbfrageMenu(FormatiereUebersetzt("TXT_SPEICHERMENU_WIRKLICHUEBERSCHREIBEN", gespeichert),
                                      "TXT_MENU_JA", "TXT_MENU_NEIN");
            frage->ergebnis.connect([this](bool ja) { SchreibeSpielstand(ja); });
            ZeigeMenu(frage);
            // Nothing is written yet; the answer calls SchreibeSpielstand().
            return;
        }
    SchreibeSpielstand(true);
}

void SpeichernMenu::SchreibeSpielstand(bool ja)
{
    // Checked again because the answer comes later, when the page may be closed or the world gone.
    if (!ja || IstGeschlossen() || !modus->GetWelt())
        return;
    TSpeicher puffer(KampagneModus::PufferGroesse);
    // Without a profile the campaign is not asked to fill the buffer, and a buffer it failed to
    // fill is not stored.
    if (Logik::Profil* profil = Logik::AktuellesProfil(); profil && modus->SpeichereSpielstand(puffer))
        profil->SpeichereSpielstand(namensZeile->text, std::move(puffer));
    Schliessen();
}

void SpeichernMenu::Zurueck()
{
    ZeigeMenu(new SpielPauseMenu(modus));
    Schliessen();
}
}
