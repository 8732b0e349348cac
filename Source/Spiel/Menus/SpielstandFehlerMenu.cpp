// SpielstandFehlerMenu.cpp -- the refused save game's page: its text, the offered save game and the way back.
#include "Menus/SpielstandFehlerMenu.h"

#include <vector>

#include "Grafik/Quarn_Screen3D.h"
#include "GuiLayout.h"
#include "Menus/HauptMenu.h"
#include "Menus/SpielstandZeile.h"
#include "Modi/KampagneModus.h"
#include "Steuerung.h"
#include "TextFormat.h"

namespace Spiel
{
SpielstandFehlerMenu::SpielstandFehlerMenu(const std::vector<SpielstandZeile>& kaputte,
                                           const SpielstandZeile* angeboten, KampagneModus* imSpiel)
    : modus(imSpiel)
{
    SetzeFesteGroesse(0.8f * float(gScreen.modus.breite), 0.5f * float(gScreen.modus.hoehe));
    gSteuerung.SetMausModus(true, 1);
    SetzeLayout(Gui::Layout::VERTIKAL);
    std::string text;
    for (const SpielstandZeile& kaputt : kaputte)
        text += (text.empty() ? "" : "\n") +
                FormatiereUebersetzt("TXT_SPIELSTANDFEHLER_TEXT", SpielstandAnzeigeName(kaputt.name));
    if (angeboten)
    {
        angebot = angeboten->name;
        text += "\n\n" + FormatiereUebersetzt("TXT_SPIELSTANDFEHLER_ANGEBOT", SpielstandAnzeigeName(angebot),
                                              SpielstandZeitText(*angeboten));
    }
    else
        text += "\n\n" + Text("TXT_SPIELSTANDFEHLER_KEINER");
    meldung = new Gui::Text(text, 0);
    AddKind(meldung);
    Gui::Seite* knoepfe = NeueZeile(Gui::Layout::HORIZONTAL);
    AddKind(knoepfe);
    if (angeboten)
    {
        weiterKnopf = NeuerKnopf("TXT_SPIELSTANDFEHLER_WEITER", [this] { Weiter(); });
        weiterKnopf->SetGroesse(TVektor(320.0f, 50.0f, 0.0f), false);
        knoepfe->AddKind(weiterKnopf);
    }
    // Over a level the way back is the level itself, untouched by the refused save; the main menu is a page away.
    Gui::Button* zurueck =
        modus ? NeuerKnopf("TXT_MENU_ZURUECK", [this] { ZurueckInsSpiel(); }, Gui::TASTE_ZURUECK)
              : NeuerKnopf("TXT_MENU_ZURUECKZUMHAUPTMENU", [this] { Hauptmenu(); }, Gui::TASTE_ZURUECK);
    zurueck->SetGroesse(TVektor(320.0f, 50.0f, 0.0f), false);
    knoepfe->AddKind(zurueck);
    (weiterKnopf ? weiterKnopf : zurueck)->Fokussiere();
}

BasisMenu* SpielstandFehlerMenu::FuerNeuesten(KampagneModus* imSpiel) { return Nach("", imSpiel); }

BasisMenu* SpielstandFehlerMenu::Nach(const std::string& nach, KampagneModus* imSpiel)
{
    // The order "Continue story" takes them in.
    std::vector<SpielstandZeile> zeilen;
    LiesSpielstaende(zeilen);
    size_t kaputt = 0;
    if (!nach.empty())
        while (kaputt < zeilen.size() && zeilen[kaputt].name != nach)
            ++kaputt;
    if (kaputt >= zeilen.size())
        return imSpiel ? nullptr : new HauptMenu();
    // Every one passed over on the way to the offered one failed too: the player hears of each.
    std::vector<SpielstandZeile> kaputte{zeilen[kaputt]};
    for (size_t i = kaputt + 1; i < zeilen.size(); ++i)
    {
        if (KampagneModus::IstLadbar(zeilen[i].name))
            return new SpielstandFehlerMenu(kaputte, &zeilen[i], imSpiel);
        kaputte.push_back(zeilen[i]);
    }
    return new SpielstandFehlerMenu(kaputte, nullptr, imSpiel);
}

void SpielstandFehlerMenu::Weiter()
{
    if (IstGeschlossen() || angebot.empty())
        return;
    if (modus)
    {
        // As the pause page's loading: into the running campaign, which keeps its level when the save is refused
        // after all (the file changed since it was read here); the page then comes again for this one.
        const bool gelesen = modus->LadeSpielstand(angebot);
        Schliessen();
        if (!gelesen)
            if (BasisMenu* seite = Nach(angebot, modus))
                ZeigeMenu(seite);
        return;
    }
    auto* neu = new KampagneModus();
    const bool gelesen = neu->LadeSpielstand(angebot);
    Schliessen();
    if (gelesen && besitzer)
    {
        SetzeModus(neu);
        return;
    }
    delete neu;
    // Refused after all (the file changed since it was read here): the page again, for this one.
    ZeigeMenu(Nach(angebot, nullptr));
}

void SpielstandFehlerMenu::ZurueckInsSpiel()
{
    // Closing gives the campaign its activity back, and with it the world its run.
    if (!IstGeschlossen())
        Schliessen();
}

void SpielstandFehlerMenu::Hauptmenu()
{
    if (IstGeschlossen())
        return;
    ZeigeMenu(new HauptMenu());
    Schliessen();
}
}
