// AnwendungMenuModul.cpp -- the application's side of the GUI host. Until Spiel::MenuModul exists there is no
// host: it is never active and has no pages, so the mode alone is the active module.
#include "Anwendung.h"

namespace Spiel
{
void Anwendung::ErzeugeMenuModul()
{
    // Joins when Spiel::MenuModul exists: menuModul = new MenuModul() (its surface reads "GuiKonfig.xml").
}

void Anwendung::LoescheMenuModul()
{
    // Joins when Spiel::MenuModul exists: delete menuModul (surface, renderer, shared state).
    menuModul = nullptr;
}

void Anwendung::ZeigeSeite(BasisMenu*)
{
    // Joins when Spiel::MenuModul and Spiel::BasisMenu exist: the page's owner becomes this application, the
    // surface adds it (Gui::VaterBasis::AddKind) and it is centred at (surface size - page size) x 0.5 as a
    // fixed position.
}

void Anwendung::SetMenuModulAktiv(bool)
{
    // Joins when Spiel::MenuModul exists: menuModul->SetAktiv(aktiv).
}

bool Anwendung::IstMenuModulAktiv() const
{
    // Joins when Spiel::MenuModul exists: its active flag.
    return false;
}

bool Anwendung::HatMenuSeiten() const
{
    // Joins when Spiel::MenuModul exists: whether its surface has a child element.
    return false;
}

void Anwendung::BewegeMenuModul()
{
    // Joins when Spiel::MenuModul exists: menuModul->Bewege().
}

void Anwendung::ZeichneGui()
{
    // Joins when Spiel::MenuModul exists: with at least one page and a screen of non-zero size, the host's
    // renderer begins the frame, the surface draws itself, each page is drawn between begin-page (page,
    // surface position, surface size) and end-page, and the renderer ends the frame.
}
}
