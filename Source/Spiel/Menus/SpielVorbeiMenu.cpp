// SpielVorbeiMenu.cpp -- the game-over page's text, tip turn and buttons.
#include "Menus/SpielVorbeiMenu.h"

#include "Grafik/Quarn_Screen3D.h"
#include "GuiLayout.h"
#include "Menus/HauptMenu.h"
#include "Menus/LadenMenu.h"
#include "Menus/MenuDienste.h"
#include "Modi/KampagneModus.h"
#include "Profil/ProfilVerwaltung.h"
#include "TextFormat.h"

namespace Spiel
{
namespace
{
constexpr const char* Tipps[SpielVorbeiMenu::AnzahlTipps] = {"TXT_SPIELVORBEI_TIPP1", "TXT_SPIELVORBEI_TIPP2",
                                                             "TXT_SPIELVORBEI_TIPP3", "TXT_SPIELVORBEI_TIPP4",
                                                             "TXT_SPIELVORBEI_TIPP5"};

// The save games of the current profile, newest first.
std::vector<Logik::SpielstandEintrag> Spielstaende()
{
    Logik::Profil* profil = Logik::AktuellesProfil();
    std::vector<Logik::SpielstandEintrag> liste =
        profil ? profil->ListeSpielstaende() : std::vector<Logik::SpielstandEintrag>{};
    Logik::SortiereNeuesteZuerst(liste);
    return liste;
}
}

unsigned SpielVorbeiMenu::tippNummer = 0;

SpielVorbeiMenu::SpielVorbeiMenu(KampagneModus* modus) : modus(modus)
{
    SetzeFesteGroesse(0.8f * float(gScreen.modus.breite), 0.5f * float(gScreen.modus.hoehe));
    SetzeLayout(Gui::Layout::VERTIKAL);
    AddKind(new Gui::Text(Text("TXT_SPIELVORBEI_GAMEOVER") + "\n\n" + Text(Tipps[tippNummer % AnzahlTipps]), 0));
    tippNummer = (tippNummer + 1) % AnzahlTipps;

    auto knopf = [this](Gui::Button* b) {
        b->SetGroesse(TVektor(400.0f, 40.0f, 0.0f), false);
        AddKind(b);
        return b;
    };
    autoLadenKnopf = knopf(NeuerKnopf(
        "TXT_SPIELVORBEI_AUTOLADEN", [this] { AutoLaden(); }, Gui::TASTE_LINKS));
    knopf(NeuerKnopf("TXT_SPIELVORBEI_MANUELLLADEN", [this] { ManuellLaden(); }));
    knopf(NeuerKnopf(
        "TXT_MENU_ZURUECKZUMHAUPTMENU", [this] { Hauptmenu(); }, Gui::TASTE_ZURUECK));
    // With no save game there is nothing to load at once.
    autoLadenKnopf->SetAktiv(!Spielstaende().empty());
    autoLadenKnopf->Fokussiere();
}

void SpielVorbeiMenu::AutoLaden()
{
    // The hotkey still fires while the button is disabled.
    if (IstGeschlossen() || !modus)
        return;
    const std::vector<Logik::SpielstandEintrag> liste = Spielstaende();
    if (liste.empty())
        return;
    // A newest save that cannot be read is named on the page F9 shows for it, which offers the newest that loads;
    // without it the player would be left with his dead body and this page again.
    if (!modus->LadeSpielstand(liste.front().name))
        if (BasisMenu* seite = Dienste().spielstandFehler ? Dienste().spielstandFehler(modus) : nullptr)
            ZeigeMenu(seite);
    Schliessen();
}

void SpielVorbeiMenu::ManuellLaden()
{
    if (IstGeschlossen())
        return;
    ZeigeMenu(new LadenMenu(modus, LadenMenu::AusSpielVorbei));
    Schliessen();
}

void SpielVorbeiMenu::Hauptmenu()
{
    if (IstGeschlossen())
        return;
    modus = nullptr;
    SetzeModus(nullptr);
    Schliessen();
    ZeigeMenu(new HauptMenu());
}
}
