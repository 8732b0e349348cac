// KonfigMenu.h -- the options menu: game, controls, graphics and sound pages in a stack, and the way back.
#pragma once

#include <vector>

#include "Grafik/Quarn_Darstellungsmodus.h"
#include "GuiAuswahl.h"
#include "GuiCheckbox.h"
#include "GuiStapel.h"
#include "GuiTabelle.h"
#include "Kern/TZeit.h"
#include "Menus/BasisMenu.h"
#include "Ton/SoundUntermalung.h"

namespace Spiel
{
// Most options take effect at once and reach the profile file when the menu is left. The display mode and
// the light, shadow and picture-effect qualities are only collected on the graphics page; its apply button
// closes the menu, and after the fade the destructor applies them and opens a fresh options menu on the
// graphics page. The controls page shows one player's bindings at a time; activating a slot captures a new
// input, Delete empties it, and pressing a bound input lights its row.
class KonfigMenu : public BasisMenu
{
public:
    enum Rueckkehr
    {
        Hauptmenu = 0,
        Mehrspieler = 1,
        SpielPause = 2,
    };
    enum SeitenNummer
    {
        SeiteSpiel = 0,
        SeiteSteuerung = 1,
        SeiteGrafik = 2,
        SeiteSound = 3,
    };

    // seite: the page shown first; any other number shows the game page.
    KonfigMenu(Rueckkehr rueckkehr, unsigned seite);
    // After the fade: applies the collected graphics settings when the apply button closed the menu.
    ~KonfigMenu() override;

    // Delete on a selected binding slot of the controls page empties it.
    void Taste(Gui::TasteEreignis& ereignis) override;

    // index: the language's number (Quarn_Lokalisierung), not its place in the page's list.
    void SpracheGewaehlt(unsigned index);
    void AufloesungGewaehlt(unsigned index);
    void SetzeLautstaerke(Logik::SoundUntermalung::SoundTyp typ, float wert);
    void Uebernehmen();
    void Zurueck();

    // The controls page.
    void AktualisiereSteuerung();
    void SpielerGewaehlt(unsigned index);
    void GeraetGewaehlt(unsigned index);
    void LaufartGewaehlt(unsigned index);
    void SetzeAutofeuer(bool an);
    void ZelleGewaehlt(int spalte, int zeile);
    void EingabeKonfiguriert(bool ok);
    void PruefeEingaben();

    Rueckkehr rueckkehr;
    Gui::Stapel* stapel = nullptr;
    Gui::Seite* seiteSpiel = nullptr;
    Gui::Seite* seiteSteuerung = nullptr;
    Gui::Seite* seiteGrafik = nullptr;
    Gui::Seite* seiteSound = nullptr;
    Gui::Auswahl* spielerWahl = nullptr;
    Gui::Auswahl* geraeteWahl = nullptr;
    Gui::Auswahl* laufWahl = nullptr;
    Gui::Checkbox* autofeuerBox = nullptr;
    Gui::Tabelle* belegung = nullptr;
    unsigned spieler = 0;
    int pruefTimer = -1;
    std::vector<Quarn_Darstellungsmodus> modi;
    // The language number of each entry of the language choice.
    std::vector<int> sprachen;
    Gui::Auswahl* aufloesungWahl = nullptr;
    Quarn_Darstellungsmodus gewaehlterModus;
    bool vollbild = false;
    bool vsync = false;
    unsigned schattenStufe = 0;
    unsigned lichtStufe = 0;
    bool bildeffekt = false;
    Gui::Button* uebernehmenKnopf = nullptr;
    bool uebernehmen = false;
    TZeit naechsterTestton;

private:
    // A labelled row of a page: a left-aligned label of fixed height, then the control.
    Gui::Seite* Zeile(Gui::Seite* seite, const std::string& schluessel, Gui::Basis* element);
    static Gui::Seite* NeueSeite();
    void BaueSpielSeite();
    void BaueSteuerungSeite();
    void BaueGrafikSeite();
    void BaueSoundSeite();
    void FuelleAufloesungen();
    // A graphics setting changed: it waits for the apply button.
    void GrafikGeaendert();
};
}
