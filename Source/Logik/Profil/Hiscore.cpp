// Hiscore.cpp -- the blocking waits and the merged table.
#include "Profil/Hiscore.h"

#include <map>

#include "OnlineAufrufe.h"
#include "OnlineDienst.h"
#include "Profil/SteamHelfer.h"

namespace Hiscore
{
namespace
{
// Turns the asynchronous board requests of SteamHelfer into blocking calls and merges three
// fetches into one table sorted by rank. Each request gets a helper of its own, is started and
// then goes through Warte, which polls until the helper is done or the deadline has passed. Clock
// and pause come from the one shared Uhr. Each round of a wait asks again whether it runs on the
// main thread, and pumps the service's callbacks only there.
bool AufHauptThread()
{
    const OnlineAufrufe* aufrufe = OnlineDienst::Aufrufe();
    return aufrufe && aufrufe->IstHauptThread();
}
}

Uhr& GetUhr()
{
    static Uhr uhr;
    return uhr;
}

void Warte(const SteamHelfer& helfer)
{
    Uhr& uhr = GetUhr();
    const auto frist = uhr.jetzt() + Frist;
    while (uhr.jetzt() < frist && !helfer.IstFertig())
    {
        if (AufHauptThread())
        {
            OnlineDienst::RunCallbacks();
            uhr.schlafe(std::chrono::milliseconds(10));
        }
        else
            uhr.schlafe(std::chrono::milliseconds(100));
    }
}

void WartePumpend(std::future<void>& aufgabe)
{
    if (!aufgabe.valid())
        return;
    while (aufgabe.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        if (AufHauptThread())
            OnlineDienst::RunCallbacks();
    // Rethrows what the task threw and leaves the future invalid, so a second call returns at the
    // check above.
    aufgabe.get();
}

void LadePunkteHoch(const std::string& brett, int64_t punkte)
{
    SteamHelfer helfer;
    helfer.LadeHoch(brett, punkte);
    Warte(helfer);
}

std::vector<Entry> HoleBestenliste(const std::string& brett, unsigned anzahl)
{
    auto hole = [&](auto starte) {
        SteamHelfer helfer;
        starte(helfer);
        Warte(helfer);
        return helfer.NimmEintraege();
    };
    const std::vector<Entry> a =
        hole([&](SteamHelfer& h) { h.HoleGlobal(brett, int32_t(std::min(anzahl, 0x7FFFFFFFu))); });
    // About a third of the table, rounded up, and at most 6: 10 rows ask for 4, 30 rows for 6.
    const unsigned umSpieler = std::min((anzahl + 2) / 3, 6u);
    const std::vector<Entry> b = hole([&](SteamHelfer& h) { h.HoleUmSpieler(brett, int32_t(umSpieler)); });
    const std::vector<Entry> c = hole([&](SteamHelfer& h) { h.HoleFreunde(brett); });

    std::map<uint32_t, Entry> tabelle;
    // A rank already in the table is overwritten even when the table is full, since that adds no
    // row; a new rank needs room unless `immer` is set.
    auto nimm = [&](const Entry& e, bool immer) {
        auto it = tabelle.find(uint32_t(e.rank));
        if (it != tabelle.end())
            it->second = e;
        else if (immer || tabelle.size() < anzahl)
            tabelle.emplace(uint32_t(e.rank), e);
    };
    if (!a.empty())
        nimm(a.front(), true);
    for (const Entry& e : b)
        nimm(e, false);
    for (const Entry& e : c)
        nimm(e, false);
    // Starts at 1 because the best entry is already in. The top rows come last so that they take
    // only the room the user's surroundings and the friends left.
    for (size_t i = 1; i < a.size(); ++i)
        nimm(a[i], false);
    std::vector<Entry> aus;
    // The map is ordered by rank, so the rows come out ascending.
    for (auto& [rang, e] : tabelle)
        aus.push_back(std::move(e));
    return aus;
}
}
