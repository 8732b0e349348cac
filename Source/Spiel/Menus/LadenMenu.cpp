// LadenMenu.cpp -- the load page: loading into the running campaign or a new one, deleting, and the way back.
#include "Menus/LadenMenu.h"

#include "GuiLayout.h"
#include "Menus/HauptMenu.h"
#include "Menus/SpielPauseMenu.h"
#include "Menus/SpielVorbeiMenu.h"
#include "Modi/KampagneModus.h"

namespace Spiel
{
LadenMenu::LadenMenu(SpielModus* modus, unsigned herkunft)
    : modus(dynamic_cast<KampagneModus*>(modus)), herkunft(herkunft)
{
    BaueTabelle();
    Gui::Seite* knoepfe = NeueZeile(Gui::Layout::HORIZONTAL, TVektor(1.0f, 1.0f, 0.0f));
    AddKind(knoepfe);
    ladenKnopf = NeuerKnopf("TXT_MENU_LADEN", [this] { Laden(); });
    ladenKnopf->SetAktiv(false);
    knoepfe->AddKind(ladenKnopf);
    loeschenKnopf = NeuerKnopf("TXT_PROFILEMENU_LOESCHEN", [this] { Loeschen(); });
    loeschenKnopf->SetAktiv(false);
    knoepfe->AddKind(loeschenKnopf);
    knoepfe->AddKind(NeuerKnopf(
        "TXT_MENU_ZURUECK", [this] { Zurueck(); }, Gui::TASTE_ZURUECK));
}

void LadenMenu::ZeilenKnoepfe(bool an)
{
    ladenKnopf->SetAktiv(an);
    loeschenKnopf->SetAktiv(an);
}

void LadenMenu::Doppelklick(int zeile)
{
    if (zeile >= 1 && size_t(zeile) <= zeilen.size())
        LadeSpielstand(size_t(zeile - 1));
}

void LadenMenu::Laden()
{
    if (Gewaehlt())
        LadeSpielstand(size_t(auswahl));
}

void LadenMenu::LadeSpielstand(size_t index)
{
    if (index >= zeilen.size() || IstGeschlossen())
        return;
    const std::string name = zeilen[index].name;
    if (modus)
    {
        // A save game that cannot be read (logged by the mode) leaves the running level as it was.
        modus->LadeSpielstand(name);
        Schliessen();
        return;
    }
    auto* neu = new KampagneModus();
    const bool gelesen = neu->LadeSpielstand(name);
    Schliessen();
    if (gelesen && besitzer)
    {
        modus = neu;
        SetzeModus(neu);
        return;
    }
    // A campaign without a level would leave an empty screen: the main menu instead.
    delete neu;
    ZeigeMenu(new HauptMenu());
}

void LadenMenu::Zurueck()
{
    if (herkunft == AusPause && modus)
        ZeigeMenu(new SpielPauseMenu(modus));
    else if (herkunft == AusSpielVorbei && modus)
        ZeigeMenu(new SpielVorbeiMenu(modus));
    else if (herkunft == AusHauptmenu)
        ZeigeMenu(new HauptMenu());
    Schliessen();
}
}
