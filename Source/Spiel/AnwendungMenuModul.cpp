// AnwendungMenuModul.cpp -- the application's side of the GUI host.
#include "Anwendung.h"
#include "GuiOberflaeche.h"
#include "Menus/BasisMenu.h"
#include "Menus/MenuModul.h"

namespace Spiel
{
void Anwendung::ErzeugeMenuModul() { menuModul = new MenuModul(); }

void Anwendung::LoescheMenuModul()
{
    delete menuModul;
    menuModul = nullptr;
}

void Anwendung::ZeigeSeite(BasisMenu* seite)
{
    seite->besitzer = this;
    menuModul->ZeigeSeite(seite);
}

void Anwendung::SetMenuModulAktiv(bool aktiv)
{
    if (menuModul)
        menuModul->SetAktiv(aktiv);
}

bool Anwendung::IstMenuModulAktiv() const { return menuModul && menuModul->IstAktiv(); }

bool Anwendung::HatMenuSeiten() const { return menuModul && menuModul->HatSeiten(); }

void Anwendung::BewegeMenuModul()
{
    if (menuModul)
        menuModul->Bewege();
}

namespace
{
// The pages on the surface now, a copy: closing schedules removals from the surface.
std::vector<BasisMenu*> Seiten(MenuModul* menuModul)
{
    std::vector<BasisMenu*> seiten;
    if (menuModul)
        for (Gui::Basis* kind : menuModul->GetOberflaeche().GetKinder())
            if (auto* menu = dynamic_cast<BasisMenu*>(kind))
                seiten.push_back(menu);
    return seiten;
}
}

void Anwendung::SchliesseMenus()
{
    for (BasisMenu* menu : Seiten(menuModul))
        menu->Schliessen();
}

void Anwendung::LoescheMenus()
{
    // Closed first, so a page's deferred actions run as at any close; the deletion stops its fade timer.
    for (BasisMenu* menu : Seiten(menuModul))
    {
        menu->Schliessen();
        delete menu;
    }
}

void Anwendung::ZeichneGui()
{
    if (menuModul)
        menuModul->Zeichne();
}
}
