// DeathMatchPauseMenu.cpp -- the deathmatch pause and result page: its ranking lines and its ways on.
#include "Menus/DeathMatchPauseMenu.h"

#include <algorithm>

#include "Kern/Zufall.h"
#include "Menus/DeathMatchStartMenu.h"
#include "Menus/RanglistenZeile.h"
#include "Modi/DeathMatchModus.h"
#include "TextFormat.h"

namespace Spiel
{
// Ranks the deathmatch players and turns the ranking into result lines, which go to Baue together
// with the two buttons that lead away. The choice of a button arrives in Starte as a number and
// becomes a level start, while NeueStartseite supplies the page for leaving.
std::vector<DeathMatchPauseMenu::Platz> DeathMatchPauseMenu::Rangfolge(const DeathMatchModus& modus)
{
    std::vector<Platz> plaetze;
    // At most four players are ranked, however many the settings name.
    const uint32_t anzahl = std::min<uint32_t>(modus.einstellungen.spielerAnzahl, 4);
    for (uint32_t i = 0; i < anzahl; ++i)
        plaetze.push_back({int(i), modus.kills[i], modus.tode[i]});
    // More kills come first, then fewer deaths. Kills and deaths of 5/3, 7/2 and 5/1 for players
    // 0, 1 and 2 give the order 1, 2, 0. Full ties keep the player order, because the sort is
    // stable.
    std::stable_sort(plaetze.begin(), plaetze.end(), [](const Platz& a, const Platz& b) {
        return a.kills != b.kills ? a.kills > b.kills : a.tode < b.tode;
    });
    return plaetze;
}

DeathMatchPauseMenu::DeathMatchPauseMenu(DeathMatchModus* modus, bool rundeVorbei) : RundenPauseMenu(modus)
{
    // Stays empty without a mode, so the page then has buttons but no ranking.
    std::vector<Gui::Text*> zeilen;
    if (modus)
    {
        const std::vector<Platz> plaetze = Rangfolge(*modus);
        // One kill is not "1 kills": the counts are worded on their own, in the singular for one.
        const auto anzahl = [](uint32_t n, const char* einer, const char* mehrere) {
            return FormatiereUebersetzt(n == 1 ? einer : mehrere, n);
        };
        for (size_t k = 0; k < plaetze.size(); ++k)
            zeilen.push_back(NeueRanglistenZeile(
                FormatiereUebersetzt(
                    "TXT_DEATHMATCHPAUSE_ERGEBNISZEILE", k + 1, plaetze[k].spieler + 1,
                    anzahl(plaetze[k].kills, "TXT_DEATHMATCHPAUSE_ABSCHUSS", "TXT_DEATHMATCHPAUSE_ABSCHUESSE"),
                    anzahl(plaetze[k].tode, "TXT_DEATHMATCHPAUSE_TOD", "TXT_DEATHMATCHPAUSE_TODE")),
                plaetze[k].spieler));
    }
    // The way out leads to the deathmatch start page, and says so.
    Baue(zeilen, rundeVorbei,
         {NeuerKnopf("TXT_DEATHMATCHPAUSE_ANDEREKARTE", [this] { SpielWeiter(AndereKarte); }),
          NeuerKnopf("TXT_DEATHMATCHPAUSE_STARTSEITE", [this] { ZurueckZumStart(); })});
}

bool DeathMatchPauseMenu::Starte(unsigned art)
{
    // Another map means a random number with zufallsKarte set, else the index after the current
    // one.
    if (art == AndereKarte)
        return modus->StarteLevel(modus->einstellungen.zufallsKarte ? Zufall() : modus->levelIndex + 1);
    // Nochmal starts the current level again and passes on its result; any other choice leaves the
    // level alone and counts as success.
    return art != Nochmal || modus->StarteLevel(modus->levelIndex);
}

BasisMenu* DeathMatchPauseMenu::NeueStartseite() const
{
    // Carries the settings of the match over to the start page, or the defaults when there is no
    // mode.
    return new DeathMatchStartMenu(modus ? modus->einstellungen : DeathMatchEinstellungen{});
}
}
