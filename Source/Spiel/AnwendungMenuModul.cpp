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

void Anwendung::SchliesseMenus()
{
    if (!menuModul)
        return;
    // A copy: closing schedules removals from the surface.
    const std::vector<Gui::Basis*> seiten = menuModul->GetOberflaeche().GetKinder();
    for (Gui::Basis* seite : seiten)
        if (auto* menu = dynamic_cast<BasisMenu*>(seite))
            menu->Schliessen();
}

void Anwendung::LoescheMenus()
{
    if (!menuModul)
        return;
    // Closed first, so a page's deferred actions run as at any close; the deletion stops its fade timer.
    const std::vector<Gui::Basis*> seiten = menuModul->GetOberflaeche().GetKinder();
    for (Gui::Basis* seite : seiten)
        if (auto* menu = dynamic_cast<BasisMenu*>(seite))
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
