// SkriptSpeicher.cpp -- the allocator behind every unaligned new and delete of the program, the engine and the
// arrays: each block is headed by its size and the account of the script function whose run allocated it.
#include "Skript/SkriptSpeicher.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>

#include "Skript/SkriptKonten.h"
#include "Skript/SkriptLaufIntern.h"
#include "Skript/SkriptVerwaltung.h"

using namespace AngelScript;

namespace Logik
{
using namespace SkriptIntern;

namespace
{
struct Kopf
{
    size_t groesse;
    Konto* konto;
};
static_assert(sizeof(Kopf) <= SkriptSpeicher::KopfGroesse);

// The run whose native works for the world, while it does.
thread_local constinit asIScriptContext* tWeltKontext = nullptr;
// The allocations of this thread until one fails on purpose (0: none does), and whether it has.
thread_local constinit uint64_t tBisZumScheitern = 0;
thread_local constinit bool tGescheitert = false;

bool gNeuHier = false;

// Large blocks charged to scripts, by address, with their sizes: the globals that hold what a switched-off function
// made are found by the blocks their values lie in. Freed on any thread, also while the program's statics go: the
// table itself is never destroyed.
std::mutex gGrosseMutex;
std::map<const unsigned char*, size_t>& Grosse()
{
    static auto* grosse = new std::map<const unsigned char*, size_t>();
    return *grosse;
}

// The account the block of a running script is charged to, after the bounds have seen it; null for the world's
// work and outside any run.
Konto* KontoFuer(size_t groesse)
{
    if (!tImLauf || tImHaken || (tWeltKontext && asGetActiveContext() == tWeltKontext))
        return nullptr;
    const Unbelastet unbelastet;
    Konto* konto = SkriptKonten::AktuellesKonto();
    if (konto)
        SkriptKonten::Pruefe(konto, groesse);
    return konto;
}
}

void* SkriptSpeicher::Hole(size_t groesse) noexcept
{
    if (tBisZumScheitern != 0 && --tBisZumScheitern == 0)
    {
        tGescheitert = true;
        return nullptr;
    }
    if (groesse > SIZE_MAX - KopfGroesse)
        return nullptr;
    Konto* konto = KontoFuer(groesse);
    auto* block = static_cast<unsigned char*>(std::malloc(groesse + KopfGroesse));
    if (!block)
        return nullptr;
    const Kopf kopf{groesse, konto};
    std::memcpy(block, &kopf, sizeof kopf);
    unsigned char* adresse = block + KopfGroesse;
    if (konto)
    {
        SkriptKonten::Belaste(konto, groesse);
        if (groesse >= GrosserBlock)
        {
            const Unbelastet unbelastet;
            const std::lock_guard sperre(gGrosseMutex);
            Grosse().emplace(adresse, groesse);
        }
    }
    return adresse;
}

void SkriptSpeicher::Gib(void* adresse) noexcept
{
    if (!adresse)
        return;
    unsigned char* block = static_cast<unsigned char*>(adresse) - KopfGroesse;
    Kopf kopf;
    std::memcpy(&kopf, block, sizeof kopf);
    if (kopf.konto)
    {
        if (kopf.groesse >= GrosserBlock)
        {
            const std::lock_guard sperre(gGrosseMutex);
            Grosse().erase(static_cast<unsigned char*>(adresse));
        }
        SkriptKonten::Entlaste(kopf.konto, kopf.groesse);
    }
    std::free(block);
}

Konto* SkriptSpeicher::KontoDes(const void* block)
{
    Kopf kopf;
    std::memcpy(&kopf, static_cast<const unsigned char*>(block) - KopfGroesse, sizeof kopf);
    return kopf.konto;
}

Konto* SkriptSpeicher::KontoImGrossenBlock(const void* adresse)
{
    const auto* stelle = static_cast<const unsigned char*>(adresse);
    const std::lock_guard sperre(gGrosseMutex);
    auto danach = Grosse().upper_bound(stelle);
    if (danach == Grosse().begin())
        return nullptr;
    const auto& [anfang, groesse] = *std::prev(danach);
    return stelle < anfang + groesse ? KontoDes(anfang) : nullptr;
}

bool SkriptSpeicher::NeuHier() { return gNeuHier; }

void SkriptSpeicher::RichteEin()
{
    static const bool eingerichtet = [] {
        asSetGlobalMemoryFunctions(Hole, Gib);
        return true;
    }();
    (void)eingerichtet;
}

FuerDieWelt::FuerDieWelt() noexcept : vorher(tWeltKontext)
{
    if (tImLauf)
        tWeltKontext = asGetActiveContext();
}
FuerDieWelt::~FuerDieWelt() { tWeltKontext = static_cast<asIScriptContext*>(vorher); }

ScheiterndeZuteilung::ScheiterndeZuteilung(uint64_t n) noexcept
{
    tBisZumScheitern = n;
    tGescheitert = false;
}
ScheiterndeZuteilung::~ScheiterndeZuteilung()
{
    tBisZumScheitern = 0;
    tGescheitert = false;
}
bool ScheiterndeZuteilung::Gescheitert() const { return tGescheitert; }

void* HoleNeuSpeicher(size_t groesse) noexcept
{
    if (!gNeuHier)
        gNeuHier = true;
    return SkriptSpeicher::Hole(groesse);
}
void GibNeuSpeicherFrei(void* adresse) noexcept { SkriptSpeicher::Gib(adresse); }

void SkriptVerwaltung::RichteSpeicherEin() { SkriptSpeicher::RichteEin(); }
}
