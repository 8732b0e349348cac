// LevelWache.cpp -- the level's memory bound: its base, the reading at every frame and the reading thread.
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

uint64_t LevelWache::GrenzeFuer(uint64_t basis)
{
    return std::max(std::min(basis + MaxWachstum, MaxProzess), basis + MinWachstum);
}

void LevelWache::Folge(const Logik::Welt* neu)
{
    const uint64_t nummer = neu ? neu->laufNummer : 0;
    if (neu == welt && nummer == weltNummer)
        return;
    const std::lock_guard lock(sperre);
    welt = neu;
    weltNummer = nummer;
    halt = false;
    gefunden = 0;
    // Read once the level is loaded: what loading it took is the level's own size, not its growth. What the levels
    // before freed goes back to the system first, or a level ended at its bound would leave the next one a base
    // near that bound, and the least growth every level gets would take the process past it.
    if (neu)
        SystemDienste().GibFreienSpeicherZurueck();
    const std::optional<uint64_t> jetzt = neu ? SystemDienste().Speicherbelegung() : std::nullopt;
    basis = jetzt.value_or(0);
    grenze = jetzt ? GrenzeFuer(*jetzt) : 0;
}

bool LevelWache::Ueber(std::optional<uint64_t> jetzt)
{
    const uint64_t g = grenze.load();
    if (g == 0 || !jetzt || *jetzt <= g)
        return false;
    uint64_t keiner = 0;
    gefunden.compare_exchange_strong(keiner, *jetzt);
    halt = true;
    return true;
}

bool LevelWache::Pruefe()
{
    if (halt.load())
        return true;
    return grenze.load() != 0 && Ueber(SystemDienste().Speicherbelegung());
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
        if (!ende && grenze.load() != 0 && !halt.load())
            Ueber(SystemDienste().Speicherbelegung());
    }
}
}
