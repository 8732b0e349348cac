// OnlineAufrufe.h -- asynchronous calls whose results reach their targets on the main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <thread>

// The number of a started call; 0 never names one.
using OnlineAufrufNummer = uint64_t;

struct OnlineAufrufErgebnis
{
    // The call could not be completed (the service's I/O failure flag).
    bool ioFehler = false;
    // The call's payload; each kind of call documents its type.
    std::any daten;
};

// A call's work runs on a worker thread. Its result waits until the main thread's pump (Verteile, run by
// OnlineDienst::RunCallbacks) hands it to the target registered for that call, then the call is gone. A
// result that finishes before its target is registered waits for the registration.
//
// Registration, unregistration and delivery share one lock: after Abmelden returns, the target is never
// called, and Abmelden from another thread waits for a delivery that is running. A target may start,
// register and unregister calls itself.
class OnlineAufrufe
{
public:
    using Ziel = std::function<void(const OnlineAufrufErgebnis&)>;

    // The thread that may deliver: the one constructing the object.
    OnlineAufrufe();
    ~OnlineAufrufe();
    OnlineAufrufe(const OnlineAufrufe&) = delete;
    OnlineAufrufe& operator=(const OnlineAufrufe&) = delete;

    OnlineAufrufNummer Starte(std::function<OnlineAufrufErgebnis()> arbeit);
    // Replaces an earlier target of the call; a number of no pending call registers nothing.
    void Registriere(OnlineAufrufNummer nummer, Ziel ziel);
    // After it, the call's result is dropped once it arrives: no later target is registered for it.
    void Abmelden(OnlineAufrufNummer nummer);
    // Delivers every finished call with a target, in start order, and drops finished calls given up with
    // Abmelden; from any other thread it does nothing. Returns the number delivered.
    int Verteile();
    // Waits for every running work and drops every pending call.
    void Beende();

    bool IstHauptThread() const { return std::this_thread::get_id() == hauptThread; }

private:
    struct Aufruf
    {
        std::future<OnlineAufrufErgebnis> ergebnis;
        Ziel ziel;
        bool verworfen = false;
    };

    std::thread::id hauptThread;
    std::recursive_mutex sperre;
    std::map<OnlineAufrufNummer, Aufruf> aufrufe;
    OnlineAufrufNummer naechste = 1;
};
