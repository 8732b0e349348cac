// LevelWache.cpp -- the level's memory bound: the base without a level, the reading at every frame and the reading
// thread.
#include "Modi/LevelWache.h"

#include <algorithm>
#include <chrono>

#include "Kern/Quarn_SystemDienste.h"
#include "Skript/SkriptVerwaltung.h"
#include "Welt/Welt.h"

namespace Spiel
{
LevelWache::LevelWache() { Logik::SkriptVerwaltung::SetHalt(&halt); }

LevelWache::~LevelWache()
{
    {
        const std::lock_guard lock(sperre);
        ende = true;
    }
    wecker.notify_all();
    if (takt.joinable())
        takt.join();
    if (Logik::SkriptVerwaltung::GetHalt() == &halt)
        Logik::SkriptVerwaltung::SetHalt(nullptr);
}

uint64_t LevelWache::GrenzeFuer(uint64_t basis) { return GrenzeFuer(basis, Grenzen{}); }

uint64_t LevelWache::GrenzeFuer(uint64_t basis, const Grenzen& g)
{
    return std::max(std::min(basis + g.wachstum, g.prozess), basis + g.mindestens);
}

std::optional<uint64_t> LevelWache::LiesZurueckgegeben()
{
    // Freed first, read then: the reading before would count what the levels before let go.
    SystemDienste().GibFreienSpeicherZurueck();
    return SystemDienste().Speicherbelegung();
}

void LevelWache::NimmBasis()
{
    const std::lock_guard lock(sperre);
    basis = LiesZurueckgegeben().value_or(0);
    if (welt && basis.load() != 0)
        grenze = GrenzeFuer(Basis(), grenzen);
}

void LevelWache::SetzeGeteilt(uint64_t bytes)
{
    if (geteilt.load() == bytes)
        return;
    const std::lock_guard lock(sperre);
    geteilt = bytes;
    if (welt && basis.load() != 0)
        grenze = GrenzeFuer(Basis(), grenzen);
}

void LevelWache::Folge(const Logik::Welt* neu)
{
    const uint64_t nummer = neu ? neu->laufNummer : 0;
    // A new world may stand where the last one stood: the number tells them apart.
    if (neu == welt && nummer == weltNummer)
        return;
    const std::lock_guard lock(sperre);
    welt = neu;
    weltNummer = nummer;
    halt = false;
    gefunden = 0;
    // The level before is gone: what it freed goes back now, not at the next reading past the bound, so that the
    // pages after it or the level loaded in its place do not keep the process at its size.
    if (!neu)
    {
        SystemDienste().GibFreienSpeicherZurueck();
        grenze = 0;
        return;
    }
    // Without the menus' reading, the first level is measured from its load: what loading it took is its own size.
    // The reading holds the share every level needs, which is counted apart.
    if (basis.load() == 0)
    {
        const uint64_t gelesen = LiesZurueckgegeben().value_or(0);
        basis = gelesen > geteilt.load() ? gelesen - geteilt.load() : std::min<uint64_t>(gelesen, 1);
    }
    else
        SystemDienste().GibFreienSpeicherZurueck();
    grenze = basis.load() != 0 ? GrenzeFuer(Basis(), grenzen) : 0;
}

bool LevelWache::Beendet(const Logik::Welt* neu) const
{
    return welt && (neu != welt || (neu ? neu->laufNummer : 0) != weltNummer);
}

bool LevelWache::UeberGesperrt()
{
    const uint64_t g = grenze.load();
    if (g == 0 || halt.load())
        return halt.load();
    const std::optional<uint64_t> jetzt = SystemDienste().Speicherbelegung();
    if (!jetzt || *jetzt <= g)
        return false;
    // What the process holds, not what its allocator kept of what was freed (a level loaded in place of another
    // within one frame, a table let go a moment ago).
    const std::optional<uint64_t> gehalten = LiesZurueckgegeben();
    if (!gehalten || *gehalten <= g)
        return false;
    uint64_t keiner = 0;
    gefunden.compare_exchange_strong(keiner, *gehalten);
    halt = true;
    return true;
}

bool LevelWache::Pruefe()
{
    if (halt.load())
        return true;
    if (grenze.load() == 0)
        return false;
    // The quick reading first: the lock and the return of freed memory only when it is past the bound.
    const std::optional<uint64_t> jetzt = SystemDienste().Speicherbelegung();
    if (!jetzt || *jetzt <= grenze.load())
        return false;
    const std::lock_guard lock(sperre);
    return UeberGesperrt();
}

void LevelWache::Vergiss()
{
    // What was found stays to be read until the next world.
    const std::lock_guard lock(sperre);
    welt = nullptr;
    weltNummer = 0;
    grenze = 0;
    halt = false;
    // The ended level's memory goes back to the system now, not when the next level is loaded: the pages after it
    // would keep the process at the bound.
    SystemDienste().GibFreienSpeicherZurueck();
}

void LevelWache::StarteTakt()
{
    if (takt.joinable())
        return;
    takt = std::thread([this] { Takt(); });
}

void LevelWache::Takt()
{
    std::unique_lock lock(sperre);
    while (!ende)
    {
        wecker.wait_for(lock, std::chrono::milliseconds(TaktMs));
        if (!ende)
            UeberGesperrt();
    }
}
}
