// SpielstandListenMenu.h -- what the save and load pages share: the save-game table, row selection and deleting.
#pragma once

#include <vector>

#include "GuiTabelle.h"
#include "Menus/BasisMenu.h"
#include "Menus/SpielstandZeile.h"

namespace Spiel
{
class KampagneModus;

// A fixed-size page with the table of the current profile's save games (newest first, header in row 0). The
// list is read again on every FuelleListe, never cached.
class SpielstandListenMenu : public BasisMenu
{
public:
    // Click (or confirm) on a table row: selects a save game and enables the row buttons, or, for the header,
    // disables them and keeps the selection.
    void ZeileGewaehlt(int zeile);
    void FuelleListe();
    // Asks before deleting the selected save game; nothing without a selection.
    void Loeschen();
    void LoescheSpielstand(bool ja);

    Gui::Tabelle* tabelle = nullptr;
    std::vector<SpielstandZeile> zeilen;
    // Index into `zeilen` of the selected save game, -1 when none.
    int auswahl = -1;
    Gui::Button* loeschenKnopf = nullptr;

protected:
    SpielstandListenMenu();
    // The table and its list; the page adds its own elements below.
    void BaueTabelle();
    // The selected row, or null.
    const SpielstandZeile* Gewaehlt() const;
    // Enables or disables the buttons that work on the selected row.
    virtual void ZeilenKnoepfe(bool an) = 0;
    // A double click on a table row.
    virtual void Doppelklick(int zeile) = 0;
};
}
