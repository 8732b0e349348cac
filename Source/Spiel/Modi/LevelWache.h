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
// bound knows), the level is ended long before the process nears the machine's memory. The process's size when the
// current world was first watched is the level's base (it has just been loaded); the level may grow the process by
// MaxWachstum, and in all up to MaxProzess, unless a large level's base leaves less room than MinWachstum, which it
// always has.
//
// The game's main loop asks at every frame (Pruefe). A level can grow by gigabytes inside one frame, so a thread
// of its own (StarteTakt) reads the memory every TaktMs as well; what it finds stops every script run at its next
// statement and no run starts (Logik::SkriptVerwaltung's halt), so that the frame ends soon and the main loop ends
// the level. Without the system's reading (Quarn_SystemDienste::Speicherbelegung) nothing is watched.
class LevelWache
{
public:
    static constexpr uint64_t MaxWachstum = uint64_t(1024) << 20;
    static constexpr uint64_t MaxProzess = uint64_t(1400) << 20;
    static constexpr uint64_t MinWachstum = uint64_t(256) << 20;
    static constexpr int TaktMs = 20;

    LevelWache();
    ~LevelWache();
    LevelWache(const LevelWache&) = delete;
    LevelWache& operator=(const LevelWache&) = delete;

    // The world the game runs now, at every frame: a world not seen before takes the memory now as its base; none
    // watches nothing.
    void Folge(const Logik::Welt* welt);
    // Whether the level has crossed its bound: the thread's finding, or the memory read now.
    bool Pruefe();
    // The bound of the current level in bytes, 0 when none is watched.
    uint64_t Grenze() const { return grenze.load(); }
    uint64_t Basis() const { return basis; }
    // The memory when the bound was found crossed.
    uint64_t Gefunden() const { return gefunden.load(); }
    // The level has been ended (its world and pages are gone): nothing is watched until the next world, scripts run
    // again and the freed memory goes back to the system; its base and what was found stay to be read.
    void Vergiss();

    // The thread that reads the memory between frames; the application starts it once, the destructor ends it.
    void StarteTakt();

    // The bound for a level whose base is this size.
    static uint64_t GrenzeFuer(uint64_t basis);

private:
    bool Ueber(std::optional<uint64_t> jetzt);
    void Takt();

    const Logik::Welt* welt = nullptr;
    uint64_t weltNummer = 0;
    uint64_t basis = 0;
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
