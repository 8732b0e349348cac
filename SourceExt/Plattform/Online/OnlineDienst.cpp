// OnlineDienst.cpp -- the services' lifetime on the main thread.
#include "OnlineDienst.h"

#include <atomic>
#include <memory>

#include "OnlineAufrufe.h"
#include "OnlineBestenlisten.h"
#include "OnlineFreunde.h"
#include "OnlineSpeicher.h"
#include "OnlineStatistik.h"

namespace
{
// Builds the services in the order of their dependencies, holds them in one object and hands out
// plain pointers into it. Init publishes that object only when it is complete, so the accessors
// see either all services or none. The pointers are borrowed and end with Shutdown.
struct Dienste
{
    std::unique_ptr<OnlineSpeicher> speicher;
    std::unique_ptr<OnlineFreunde> freunde;
    std::unique_ptr<OnlineAufrufe> aufrufe;
    std::unique_ptr<OnlineStatistik> statistik;
    // Last, because members are destroyed in reverse order: the boards refer to the calls and the
    // friends and must go before them.
    std::unique_ptr<OnlineBestenlisten> bestenlisten;
};

std::atomic<bool> gOhneDienst{false};
std::unique_ptr<Dienste> gDienste;
}

void OnlineDienst::SetOhneDienst(bool an) { gOhneDienst = an; }

bool OnlineDienst::IstOhneDienst() { return gOhneDienst; }

bool OnlineDienst::Init(const std::filesystem::path& benutzerOrdner)
{
    // A second Init closes the running services first, even when it then fails itself.
    Shutdown();
    if (gOhneDienst || benutzerOrdner.empty())
        return false;
    auto dienste = std::make_unique<Dienste>();
    dienste->speicher = std::make_unique<OnlineSpeicher>(benutzerOrdner / "remote");
    if (!dienste->speicher->IstBereit())
        return false;
    dienste->freunde = std::make_unique<OnlineFreunde>();
    dienste->aufrufe = std::make_unique<OnlineAufrufe>();
    dienste->statistik = std::make_unique<OnlineStatistik>(benutzerOrdner / "online");
    dienste->bestenlisten =
        std::make_unique<OnlineBestenlisten>(benutzerOrdner / "online", *dienste->aufrufe, *dienste->freunde);
    gDienste = std::move(dienste);
    return true;
}

void OnlineDienst::Shutdown()
{
    if (!gDienste)
        return;
    // Before the reset, so that work still running finds its services until it has ended.
    gDienste->aufrufe->Beende();
    gDienste.reset();
}

void OnlineDienst::RunCallbacks()
{
    if (gDienste)
        gDienste->aufrufe->Verteile();
}

bool OnlineDienst::IstAktiv() { return gDienste != nullptr; }

OnlineSpeicher* OnlineDienst::Speicher() { return gDienste ? gDienste->speicher.get() : nullptr; }

OnlineFreunde* OnlineDienst::Freunde() { return gDienste ? gDienste->freunde.get() : nullptr; }

OnlineAufrufe* OnlineDienst::Aufrufe() { return gDienste ? gDienste->aufrufe.get() : nullptr; }

OnlineStatistik* OnlineDienst::Statistik() { return gDienste ? gDienste->statistik.get() : nullptr; }

OnlineBestenlisten* OnlineDienst::Bestenlisten() { return gDienste ? gDienste->bestenlisten.get() : nullptr; }
