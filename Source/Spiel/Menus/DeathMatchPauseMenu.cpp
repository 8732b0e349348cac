// DeathMatchPauseMenu.cpp -- the deathmatch pause and result page: its ranking lines and buttons.
#include "Menus/DeathMatchPauseMenu.h"

#include <algorithm>

#include "GuiLayout.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Zufall.h"
#include "Konsole/Quarn_Konsole.h"
#include "Menus/DeathMatchStartMenu.h"
#include "Menus/RanglistenZeile.h"
#include "Modi/DeathMatchModus.h"
#include "TextFormat.h"

namespace Spiel
{
std::vector<DeathMatchPauseMenu::Platz> DeathMatchPauseMenu::Rangfolge(const DeathMatchModus& modus)
{
    std::vector<Platz> plaetze;
    const uint32_t anzahl = std::min<uint32_t>(modus.einstellungen.spielerAnzahl, 4);
    for (uint32_t i = 0; i < anzahl; ++i)
        plaetze.push_back({int(i), modus.kills[i], modus.tode[i]});
    std::stable_sort(plaetze.begin(), plaetze.end(), [](const Platz& a, const Platz& b) {
        return a.kills != b.kills ? a.kills > b.kills : a.tode < b.tode;
    });
    return plaetze;
}

DeathMatchPauseMenu::DeathMatchPauseMenu(DeathMatchModus* modus, bool rundeVorbei) : modus(modus)
{
    SetzeLayout(Gui::Layout::VERTIKAL);
    AddKind(NeuerAbstand(0.0f, 1.0f, true));
    if (modus)
    {
        const std::vector<Platz> plaetze = Rangfolge(*modus);
        for (size_t k = 0; k < plaetze.size(); ++k)
            AddKind(NeueRanglistenZeile(FormatiereUebersetzt("TXT_DEATHMATCHPAUSE_ERGEBNISZEILE", k + 1,
                                                             plaetze[k].spieler + 1, plaetze[k].kills, plaetze[k].tode),
                                        plaetze[k].spieler));
    }
    AddKind(NeuerAbstand(0.0f, 1.0f, true));
    // A match that is over cannot go on, and Escape then does nothing here.
    Gui::Button* erster = rundeVorbei ? NeuerKnopf("TXT_DEATHMATCHPAUSE_NOCHMAL", [this] { SpielWeiter(Nochmal); })
                                      : NeuerKnopf(
                                            "TXT_MENU_WEITER", [this] { SpielWeiter(Weiter); }, Gui::TASTE_ZURUECK);
    AddKind(erster);
    AddKind(NeuerKnopf("TXT_DEATHMATCHPAUSE_ANDEREKARTE", [this] { SpielWeiter(AndereKarte); }));
    AddKind(NeuerKnopf("TXT_MENU_ZURUECKZUMHAUPTMENU", [this] { ZurueckZumStart(); }));
    AddKind(NeuerAbstand(0.0f, 1.0f, true));
    erster->Fokussiere();
}

void DeathMatchPauseMenu::SpielWeiter(unsigned art)
{
    if (IstGeschlossen())
        return;
    Schliessen();
    if (!modus)
        return;
    try
    {
        if (art == Weiter)
            modus->SetPausiert(false);
        else if (art == Nochmal)
            modus->StarteLevel(modus->levelIndex);
        else if (art == AndereKarte)
            modus->StarteLevel(modus->einstellungen.zufallsKarte ? Zufall() : modus->levelIndex + 1);
    }
    catch (const Quarn_Ausnahme& a)
    {
        // The mode has no world left: back to the start page.
        gKonsole.Print("!Spiel::DeathMatchPauseMenu::SpielWeiter(): %s", a.meldung.c_str());
        ZumStart();
    }
}

void DeathMatchPauseMenu::ZurueckZumStart()
{
    if (IstGeschlossen())
        return;
    Schliessen();
    ZumStart();
}

void DeathMatchPauseMenu::ZumStart()
{
    ZeigeMenu(new DeathMatchStartMenu(modus ? modus->einstellungen : DeathMatchEinstellungen{}));
    modus = nullptr;
    SetzeModus(nullptr);
}
}
