// FussballPauseMenu.cpp -- the football pause and result page: the score, the winner, the ranking lines and the ways
// on.
#include "Menus/FussballPauseMenu.h"

#include <algorithm>

#include "Menus/FussballStartMenu.h"
#include "Menus/HauptMenu.h"
#include "Menus/RanglistenZeile.h"
#include "Modi/MultiFussballModus.h"
#include "TextFormat.h"

namespace Spiel
{
namespace
{
// Turns a football mode's score into coloured text lines and hands them, with two buttons, to the
// base class's Baue. The constructor reads both sides' goals, adds a winner line once the match is
// over, then the score and one line per player in the order Rangfolge gives. Sides are numbers
// throughout: 0 is left, 1 right and 2 none, and the same number picks the caption here and the
// colour in the mode.
constexpr const char* SeitenTexte[3] = {"TXT_FUSSBALLPAUSE_SEITE_LINKS", "TXT_FUSSBALLPAUSE_SEITE_RECHTS",
                                        "TXT_FUSSBALLPAUSE_SEITE_KEINE"};
}

std::vector<FussballPauseMenu::Platz> FussballPauseMenu::Rangfolge(const MultiFussballModus& modus)
{
    std::vector<Platz> plaetze;
    // Lists four players at most: a spielerAnzahl of 6 gives 4 entries, 0 an empty list.
    const uint32_t anzahl = std::min<uint32_t>(modus.einstellungen.spielerAnzahl, 4);
    for (uint32_t i = 0; i < anzahl; ++i)
        plaetze.push_back({int(i), modus.seite[i], modus.ToreVon(modus.seite[i])});
    // The sort has to be stable to keep equal players in order: with sides 0, 1, 0, 1 and a score
    // of 2 to 3 the players come out as 1, 3, 0, 2.
    std::stable_sort(plaetze.begin(), plaetze.end(), [](const Platz& a, const Platz& b) { return a.tore > b.tore; });
    return plaetze;
}

FussballPauseMenu::FussballPauseMenu(MultiFussballModus* modus, bool rundeVorbei) : RundenPauseMenu(modus)
{
    std::vector<Gui::Text*> zeilen;
    // Without a mode there are no lines at all, but the page and its buttons are still built.
    if (modus)
    {
        const uint32_t links = modus->ToreVon(0), rechts = modus->ToreVon(1);
        if (rundeVorbei)
        {
            // The winner in his side's colour.
            const int32_t sieger = links > rechts ? 0 : rechts > links ? 1 : 2;
            const char* schluessel = sieger == 0   ? "TXT_FUSSBALLPAUSE_SIEG_LINKS"
                                     : sieger == 1 ? "TXT_FUSSBALLPAUSE_SIEG_RECHTS"
                                                   : "TXT_FUSSBALLPAUSE_UNENTSCHIEDEN";
            zeilen.push_back(NeueFarbigeZeile(Text(schluessel), modus->SeitenFarbe(sieger)));
        }
        zeilen.push_back(
            NeueFarbigeZeile(FormatiereUebersetzt("TXT_FUSSBALLPAUSE_STAND", links, rechts), TAlphaFarbe(1, 1, 1, 1)));
        const std::vector<Platz> plaetze = Rangfolge(*modus);
        // Players with as many goals share a place: a draw ranks both sides first.
        size_t platz = 1;
        for (size_t k = 0; k < plaetze.size(); ++k)
        {
            // The place jumps by the number of players tied above: goals 3, 3, 2, 2 give the
            // places 1, 1, 3, 3.
            if (k > 0 && plaetze[k].tore != plaetze[k - 1].tore)
                platz = k + 1;
            const std::string seite = Text(SeitenTexte[std::clamp(plaetze[k].seite, 0, 2)]);
            zeilen.push_back(NeueRanglistenZeile(FormatiereUebersetzt("TXT_FUSSBALLPAUSE_ERGEBNISZEILE", platz,
                                                                      plaetze[k].spieler + 1, seite, plaetze[k].tore),
                                                 plaetze[k].spieler));
        }
    }
    Baue(zeilen, rundeVorbei,
         {NeuerKnopf("TXT_FUSSBALLPAUSE_STARTSEITE", [this] { ZurueckZumStart(); }),
          NeuerKnopf("TXT_MENU_ZURUECKZUMHAUPTMENU", [this] { ZumHauptmenu(); })});
}

void FussballPauseMenu::ZumHauptmenu()
{
    // A second press while the page fades must not leave the mode twice.
    if (IstGeschlossen())
        return;
    Schliessen();
    Verlasse(new HauptMenu());
}

// Only Nochmal touches the mode, and its result is whether the level started; every other art
// succeeds without a call.
bool FussballPauseMenu::Starte(unsigned art) { return art != Nochmal || modus->StarteLevel(); }

BasisMenu* FussballPauseMenu::NeueStartseite() const
{
    // The start page copies the record in its constructor, so the temporary default used without a
    // mode may end with this statement.
    return new FussballStartMenu(modus ? modus->einstellungen : FussballEinstellungen{});
}
}
