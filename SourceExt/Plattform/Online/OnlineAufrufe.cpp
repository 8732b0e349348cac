// OnlineAufrufe.cpp -- call results completed on workers and delivered by the main thread's pump.
#include "OnlineAufrufe.h"

#include <chrono>
#include <vector>

#include "PlattformAbsturz.h"

// Runs each piece of work on its own std::async thread and hands the result to a target from the
// main thread. Starte files the future under a number, Registriere ties a target to that number,
// and Verteile delivers what has finished. The map of pending calls is shared by them under
// sperre.
OnlineAufrufe::OnlineAufrufe() : hauptThread(std::this_thread::get_id()) {}

OnlineAufrufe::~OnlineAufrufe() { Beende(); }

OnlineAufrufNummer OnlineAufrufe::Starte(std::function<OnlineAufrufErgebnis()> arbeit)
{
    if (!arbeit)
        return 0;
    auto zukunft = std::async(std::launch::async, [arbeit = std::move(arbeit)]() -> OnlineAufrufErgebnis {
        PlattformAbsturz::RichteThreadEin();
        try
        {
            return arbeit();
        }
        catch (...)
        {
            // A failing call is reported like a failed transfer, never thrown into the pump.
            return OnlineAufrufErgebnis{true, {}};
        }
    });
    std::lock_guard lock(sperre);
    const OnlineAufrufNummer nummer = naechste++;
    aufrufe[nummer].ergebnis = std::move(zukunft);
    return nummer;
}

void OnlineAufrufe::Registriere(OnlineAufrufNummer nummer, Ziel ziel)
{
    std::lock_guard lock(sperre);
    auto it = aufrufe.find(nummer);
    if (it != aufrufe.end() && !it->second.verworfen)
        it->second.ziel = std::move(ziel);
}

void OnlineAufrufe::Abmelden(OnlineAufrufNummer nummer)
{
    std::lock_guard lock(sperre);
    auto it = aufrufe.find(nummer);
    if (it != aufrufe.end())
    {
        it->second.ziel = nullptr;
        // The entry stays until the work is done: destroying a std::async future blocks until its
        // thread ends, which would stall the caller here.
        it->second.verworfen = true;
    }
}

int OnlineAufrufe::Verteile()
{
    if (!IstHauptThread())
        return 0;
    std::lock_guard lock(sperre);
    // Targets may change the map, so the loop walks a copy of the numbers; a call started by a
    // target waits for the next Verteile.
    std::vector<OnlineAufrufNummer> nummern;
    for (const auto& [nummer, aufruf] : aufrufe)
        nummern.push_back(nummer);
    int geliefert = 0;
    for (OnlineAufrufNummer nummer : nummern)
    {
        // A target run before may have unregistered or replaced this one.
        auto it = aufrufe.find(nummer);
        if (it == aufrufe.end() || it->second.ergebnis.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            continue;
        if (it->second.verworfen)
        {
            aufrufe.erase(it);
            continue;
        }
        // A finished result without a target is kept, so a late Registriere still gets it.
        if (!it->second.ziel)
            continue;
        Ziel ziel = std::move(it->second.ziel);
        const OnlineAufrufErgebnis ergebnis = it->second.ergebnis.get();
        aufrufe.erase(it);
        ziel(ergebnis);
        ++geliefert;
    }
    return geliefert;
}

void OnlineAufrufe::Beende()
{
    // Swapped out so that the waiting happens without the lock; these results reach no target.
    std::map<OnlineAufrufNummer, Aufruf> rest;
    {
        std::lock_guard lock(sperre);
        rest.swap(aufrufe);
    }
    for (auto& [nummer, aufruf] : rest)
        if (aufruf.ergebnis.valid())
            aufruf.ergebnis.wait();
}
