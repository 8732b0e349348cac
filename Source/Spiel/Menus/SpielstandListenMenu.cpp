// SpielstandListenMenu.cpp -- building and filling the save-game table, selecting a row, deleting a save game.
#include "Menus/SpielstandListenMenu.h"

#include <algorithm>

#include "Grafik/Quarn_Screen3D.h"
#include "GuiLayout.h"
#include "GuiScrollBereich.h"
#include "Menus/JaNeinAbfrageMenu.h"
#include "Profil/ProfilVerwaltung.h"
#include "TextFormat.h"

namespace Spiel
{
// Shows the current profile's save games in a table and keeps table and list in step: table row r
// shows zeilen[r - 1], row 0 is the header, and auswahl is an index into zeilen. A click reaches
// ZeileGewaehlt, which turns the row into that index and has the derived page switch its row
// buttons. Deleting takes two steps, the question in Loeschen and the answer in LoescheSpielstand,
// and both fetch the row through Gewaehlt. BaueTabelle must run before the other table methods,
// because it creates the table they use.
SpielstandListenMenu::SpielstandListenMenu()
{
    SetzeFesteGroesse(std::min(0.8f * float(gScreen.modus.breite), 920.0f),
                      std::min(0.7f * float(gScreen.modus.hoehe), 600.0f));
    SetzeLayout(Gui::Layout::VERTIKAL);
}

void SpielstandListenMenu::BaueTabelle()
{
    auto* scroll = new Gui::ScrollBereich();
    AddKind(scroll);
    tabelle = new Gui::Tabelle(2, 1);
    scroll->AddKind(tabelle);
    tabelle->SetSpaltenBreite(200.0f, 0, true, 1.0f, 0.0f);
    tabelle->SetSpaltenBreite(200.0f, 1, true, 1.0f, 1.0f);
    tabelle->SetZeilenHoehe(50.0f, 0, false);
    tabelle->zeilen[0].dehnung = 0.0f;
    tabelle->SetText(0, 0, Text("TXT_SPEICHERMENU_LISTSPALTE1"));
    tabelle->SetText(1, 0, Text("TXT_SPEICHERMENU_LISTSPALTE2"));
    tabelle->SetAuswahlModus(Gui::Tabelle::MODUS_ZEILEN);
    tabelle->aktivierSignal.connect([this](int, int zeile) { ZeileGewaehlt(zeile); });
    tabelle->doppelklickSignal.connect([this](int, int zeile) { Doppelklick(zeile); });
    FuelleListe();
}

void SpielstandListenMenu::FuelleListe()
{
    // LiesSpielstaende appends, so without this a refill would list each save twice.
    zeilen.clear();
    LiesSpielstaende(zeilen);
    // The header row has to survive: with 4 rows 3 are removed, and on the first fill, with the
    // header alone, 0.
    tabelle->EntferneZeilen(tabelle->GetZeilenAnzahl() - 1);
    for (const SpielstandZeile& z : zeilen)
    {
        tabelle->AddZeilen(1);
        const int r = tabelle->GetZeilenAnzahl() - 1;
        tabelle->SetZeilenHoehe(40.0f, r, true);
        tabelle->zeilen[size_t(r)].dehnung = 0.0f;
        tabelle->SetText(0, r, SpielstandAnzeigeName(z.name));
        tabelle->SetText(1, r, SpielstandZeitText(z));
    }
    tabelle->BerechneLayout();
}

void SpielstandListenMenu::ZeileGewaehlt(int zeile)
{
    for (int r = 1; r < tabelle->GetZeilenAnzahl(); ++r)
        tabelle->zeilen[size_t(r)].werte.Set<TAlphaFarbe>("hebfarbe", TAlphaFarbe(0.0f, 0.0f, 0.0f, 0.0f));
    // Click on row 3 selects zeilen[2]; a row outside the list leaves auswahl as it was.
    if (zeile >= 1 && size_t(zeile) <= zeilen.size())
    {
        auswahl = zeile - 1;
        tabelle->zeilen[size_t(zeile)].werte.Set<TAlphaFarbe>("hebfarbe", TAlphaFarbe(0.2f, 0.2f, 0.2f, 0.0f));
        ZeilenKnoepfe(true);
    }
    else
        ZeilenKnoepfe(false);
}

const SpielstandZeile* SpielstandListenMenu::Gewaehlt() const
{
    // The index is checked against the current list, which may have become shorter since the
    // click.
    return auswahl >= 0 && size_t(auswahl) < zeilen.size() ? &zeilen[size_t(auswahl)] : nullptr;
}

void SpielstandListenMenu::Loeschen()
{
    const SpielstandZeile* zeile = Gewaehlt();
    if (!zeile)
        return;
    // The question names the save as its row does; the slots' storage names mean nothing to the player.
    auto* frage = new JaNeinAbfrageMenu(
        FormatiereUebersetzt("TXT_SPEICHERMENU_WIRKLICHLOESCHEN", SpielstandAnzeigeName(zeile->name)),
                                        "TXT_MENU_JA", "TXT_MENU_NEIN");
    frage->ergebnis.connect([this](bool ja) { LoescheSpielstand(ja); });
    ZeigeMenu(frage);
}

void SpielstandListenMenu::LoescheSpielstand(bool ja)
{
    const SpielstandZeile* zeile = Gewaehlt();
    if (!ja || !zeile)
        return;
    if (Logik::Profil* profil = Logik::AktuellesProfil())
        profil->LoescheSpielstand(zeile->name);
    // The refill clears zeilen, so the pointer in zeile is dead from here on.
    FuelleListe();
    // After the refill the old index would point at a different save game.
    auswahl = -1;
    ZeilenKnoepfe(false);
}
}
