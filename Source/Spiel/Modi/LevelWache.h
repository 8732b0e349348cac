// LevelWache.h -- the last bound behind every count a level is held to: what the process grows by while the level runs.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

namespace Logik
{
class Welt;
}

namespace Spiel
{
// Whatever a level does that no count of the game foresaw (pages opened by the hundred, a flood of something no
// bound knows), the level is ended long before the process nears the machine's memory. Every level is measured from
// the process without a level, read once the menus are up (NimmBasis), and what every level's view needs on top of it
// (SetzeGeteilt: the renderer's share, made with the first level and let go after the last, which the menus do not
// hold): a level ended at its bound leaves nothing that raises the next one's. A level may grow the process beyond that base by `wachstum`, and in all up to `prozess`,
// unless a large base leaves less room than `mindestens`, which it always has. A level is never ended for memory the
// process has freed: what the allocator keeps goes back to the system before a reading is held against a level.
//
// The game's main loop asks at every frame (Pruefe). A level can grow by gigabytes inside one frame, so a thread
// of its own (StarteTakt) reads the memory every TaktMs as well; what it finds stops every script run at its next
// statement and no run starts (Logik::SkriptVerwaltung's halt), so that the frame ends soon and the main loop ends
// the level. Without the system's reading (Quarn_SystemDienste::Speicherbelegung) nothing is watched.
class LevelWache
{
public:
    struct Grenzen
    {
        uint64_t wachstum = uint64_t(1024) << 20;
        uint64_t prozess = uint64_t(1400) << 20;
        uint64_t mindestens = uint64_t(256) << 20;
    };
    static constexpr int TaktMs = 20;

    LevelWache();
    ~LevelWache();
    LevelWache(const LevelWache&) = delete;
    LevelWache& operator=(const LevelWache&) = delete;

    // The process without a level, once the menus are up: what it freed goes back to the system, then the memory is
    // read. Without it the first level watched takes its base from its load.
    void NimmBasis();
    // The world the game runs now, at every frame and after the mode's frame: a world not seen before is a new level
    // (what the one before freed goes back to the system and what was found against it is forgotten); none watches
    // nothing.
    void Folge(const Logik::Welt* welt);
    // Whether following `welt` would end the level followed now: one is followed and `welt` is another world, or
    // none. Asked before Folge, so that what a level leaves behind can go before the watch measures without it.
    bool Beendet(const Logik::Welt* welt) const;
    // What every level's view needs beyond the process without a level, in bytes: part of each level's base, not of
    // its growth. Given before Folge follows a new level and whenever it changes while one runs; 0 once the last
    // level has ended.
    void SetzeGeteilt(uint64_t bytes);
    // Whether a level is followed.
    bool Folgt() const { return welt != nullptr; }
    // Whether the level has crossed its bound: the thread's finding, or the memory read now.
    bool Pruefe();
    // The bound of the current level in bytes, 0 when none is watched.
    uint64_t Grenze() const { return grenze.load(); }
    // What a level is measured from: the process without a level and the share every level's view needs; 0 before
    // either was known.
    uint64_t Basis() const { return basis.load() + geteilt.load(); }
    // The memory when the bound was found crossed.
    uint64_t Gefunden() const { return gefunden.load(); }
    // The level has been ended (its world and pages are gone): nothing is watched until the next world, scripts run
    // again and the freed memory goes back to the system; what was found stays to be read.
    void Vergiss();

    // The thread that reads the memory between frames; the application starts it once, the destructor ends it.
    void StarteTakt();

    // The bound for a level over this base, with the game's bounds or the given ones.
    static uint64_t GrenzeFuer(uint64_t basis);
    static uint64_t GrenzeFuer(uint64_t basis, const Grenzen& grenzen);
    // Lower bounds, for a test that runs real levels to them; the next level is measured with them.
    void SetzeGrenzen(const Grenzen& neu) { grenzen = neu; }

private:
    // The memory read now, after what the process freed went back to the system; empty without a reading.
    std::optional<uint64_t> LiesZurueckgegeben();
    // With the lock held: the reading past the bound, after the freed memory went back, halts the level.
    bool UeberGesperrt();
    void Takt();

    const Logik::Welt* welt = nullptr;
    uint64_t weltNummer = 0;
    Grenzen grenzen;
    std::atomic<uint64_t> basis{0};
    std::atomic<uint64_t> geteilt{0};
    std::atomic<uint64_t> grenze{0};
    std::atomic<uint64_t> gefunden{0};
    // Read by the scripts' runs at every statement.
    std::atomic<bool> halt{false};
    std::mutex sperre;
    std::condition_variable wecker;
    bool ende = false;
    std::thread takt;
};
}
