// FussballStartMenu.cpp -- the football start page: the rules in a few lines, the match's limits, and the deferred
// start.
#include "Menus/FussballStartMenu.h"

#include <algorithm>

#include "GuiLayout.h"
#include "Menus/EinstellungsZeilen.h"
#include "Menus/MehrspielerStartMenu.h"
#include "Ton/SoundUntermalung.h"

namespace Spiel
{
namespace
{
// Lets the player pick match time and goal limit, and launches the match from the destructor
// rather than from the button. The constructor copies the given record and presets both choices
// from it. Starte only sets a flag and closes the page; the destructor then reads the choices back
// through LiesEinstellungen and starts the mode. Zurueck leaves the flag unset, so the destructor
// does nothing.
constexpr OptionsTexte TorTexte{"TXT_FUSSBALLSTART_TORLIMIT_1", "TXT_FUSSBALLSTART_TORLIMIT_2",
                                "TXT_FUSSBALLSTART_TORLIMIT_3", "TXT_FUSSBALLSTART_TORLIMIT_4",
                                "TXT_FUSSBALLSTART_TORLIMIT_5"};
}

FussballStartMenu::FussballStartMenu(const FussballEinstellungen& e) : einstellungen(e)
{
    einstellungen.levelDatei = LevelDatei;
    SetzeLayout(Gui::Layout::HORIZONTAL);
    Gui::Seite* links = NeueZeile(Gui::Layout::VERTIKAL);
    AddKind(links);
    links->AddKind(NeuerText("TXT_FUSSBALLSTART_TITEL", Gui::Text::FESTE_HOEHE));
    links->AddKind(NeuerText("TXT_FUSSBALLSTART_TEXT", 0));
    spielzeitAuswahl = Optionen(SpielzeitTexte, ZeitStufe(e.spielZeit, SpielzeitSekunden, 0.6f));
    Zeile(*links, "TXT_DEATHMATCHSTART_RUNDENDAUER", spielzeitAuswahl);
    // The option's position is the index into Tore when it is read back, so captions and values
    // must keep the same order and number.
    torAuswahl = Optionen(TorTexte, Stufe(e.torLimit, Tore));
    Zeile(*links, "TXT_FUSSBALLSTART_TORLIMIT", torAuswahl);

    Gui::Seite* rechts = NeueZeile(Gui::Layout::VERTIKAL);
    AddKind(rechts);
    rechts->AddKind(NeuerAbstand(0.0f, 1.0f, true));
    Gui::Button* start = NeuerKnopf("TXT_MENU_START", [this] { Starte(); });
    rechts->AddKind(start);
    rechts->AddKind(NeuerKnopf(
        "TXT_MENU_ZURUECK", [this] { Zurueck(); }, Gui::TASTE_ZURUECK));
    rechts->AddKind(NeuerAbstand(0.0f, 1.0f, true));
    start->Fokussiere();
}

FussballStartMenu::~FussballStartMenu()
{
    if (!starten || !AktionenErlaubt() || !besitzer)
        return;
    // The choices are read in this body because the base part of the page, which holds the
    // widgets, is still whole here.
    einstellungen = LiesEinstellungen();
    const FussballEinstellungen e = einstellungen;
    // A level that cannot be played leaves the mode without a world (logged): the start page again.
    StarteModusOderSeite<MultiFussballModus, FussballStartMenu>(e);
}

FussballEinstellungen FussballStartMenu::LiesEinstellungen() const
{
    // Starting from the stored record carries over what has no widget here, such as the level.
    FussballEinstellungen e = einstellungen;
    e.spielZeit = TZeit::AusSekunden(SpielzeitSekunden[std::min<size_t>(spielzeitAuswahl->GetAuswahl(), 4)]);
    // The index is held to the last entry: option 3 gives 5 goals, anything from 4 up gives 10.
    e.torLimit = Tore[std::min<size_t>(torAuswahl->GetAuswahl(), 4)];
    return e;
}

void FussballStartMenu::Starte()
{
    if (IstGeschlossen())
        return;
    // Must be set before the page closes, as the destructor decides by it.
    starten = true;
    Logik::gSoundUntermalung.StoppeMusik();
    Schliessen();
}

void FussballStartMenu::Zurueck()
{
    // After Starte the page is already closed, so a late press of back cannot open the multiplayer
    // page over the starting match.
    if (IstGeschlossen())
        return;
    Schliessen();
    ZeigeMenu(new MehrspielerStartMenu());
}
}
