// CoopPauseMenu.cpp -- the co-op pause page: its ranking lines and buttons.
#include "Menus/CoopPauseMenu.h"

#include "GuiLayout.h"
#include "Menus/MultiSurvivalStartMenu.h"
#include "Menus/RanglistenZeile.h"
#include "Modi/MultiSurvivalModus.h"

namespace Spiel
{
// Shows the players' result lines in ranking order above the two buttons and leads on from there.
// Line k belongs to player rang[k], so the two lists run in step and the shorter one ends the
// loop. Both handlers close the page first, which is possible because the deletion comes later by
// timer.
CoopPauseMenu::CoopPauseMenu(MultiSurvivalModus* modus) : modus(modus)
{
    SetzeLayout(Gui::Layout::VERTIKAL);
    AddKind(NeuerAbstand(0.0f, 1.0f, true));
    if (modus)
    {
        const std::vector<int> rang = modus->Rangfolge();
        const std::vector<std::string> zeilen = modus->ErgebnisZeilen();
        for (size_t k = 0; k < rang.size() && k < zeilen.size(); ++k)
            AddKind(NeueRanglistenZeile(zeilen[k], rang[k]));
    }
    AddKind(NeuerAbstand(0.0f, 1.0f, true));
    Gui::Button* weiter = NeuerKnopf(
        "TXT_MENU_WEITER", [this] { Weiter(); }, Gui::TASTE_ZURUECK);
    AddKind(weiter);
    AddKind(NeuerKnopf("TXT_MENU_ZURUECKZUMHAUPTMENU", [this] { ZurueckZumStart(); }));
    AddKind(NeuerAbstand(0.0f, 1.0f, true));
    weiter->Fokussiere();
}

void CoopPauseMenu::Weiter()
{
    if (IstGeschlossen())
        return;
    Schliessen();
    if (modus)
        modus->SetPausiert(false);
}

void CoopPauseMenu::ZurueckZumStart()
{
    if (IstGeschlossen())
        return;
    Schliessen();
    // The settings are copied out of the mode before SetzeModus(nullptr) ends it. The pointer is
    // cleared as well, because this page still exists during its fade.
    ZeigeMenu(new MultiSurvivalStartMenu(modus ? modus->einstellungen : MultiSurvivalEinstellungen{}));
    modus = nullptr;
    SetzeModus(nullptr);
}
}
