// BestenlistenTabelle.h -- the online leaderboard tables of the level-end dialog and the arcade start page: their
// rows filled from the entries, and the wait for a fetch still running when the page goes.
#pragma once

#include <future>
#include <vector>

#include "GuiTabelle.h"
#include "Kern/TAlphaFarbe.h"
#include "Menus/MenuDienste.h"

namespace Spiel
{
using BestenlistenAufgabe = std::future<std::vector<BestenlistenEintrag>>;

// The header row with the three column captions, the status row below it (the waiting text while online, else
// the offline text) and the columns' widths; the pages differ in the header's height, the name column's width and
// the header's colour.
void BaueBestenlistenKopf(Gui::Tabelle& tabelle, float kopfHoehe, float namensBreite, const TAlphaFarbe& kopfFarbe);
// Replaces every row after the header by the entries in the order delivered (ascending rank): a gap row of
// height 12 wherever a rank does not follow its predecessor after at least one run of following ranks. The
// current profile's own rows get the highlight colour, all others `normal`.
void FuelleBestenliste(Gui::Tabelle& tabelle, const std::vector<BestenlistenEintrag>& eintraege,
                       const TAlphaFarbe& normal);
// Waits for a task still running. Its requests are answered through the online services' callback pump, which
// runs on this thread: the wait keeps it turning, or each request would wait out its time limit.
void WarteAufBestenliste(BestenlistenAufgabe& aufgabe);
}
