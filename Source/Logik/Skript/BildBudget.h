// BildBudget.h -- the time and statements a level's scripts may spend from one frame to the next.
#pragma once

#include <cstdint>

#include "Skript/SkriptUhren.h"
#include "Skript/SkriptVerwaltung.h"

namespace Logik
{
// One per level (SkriptTor). A frame runs from one Beginne to the next. Every run of the level's scripts, and the
// rebuild of its world's module, is charged with what it took; a run starts only while the budget is free, and the
// runs that do not are kept waiting, never stopped: the budget's bounds are shared, so crossing them says nothing
// about the script that happens to.
//
// It is kept on the wall clock, the frame rate's, which also sees what the thread's own clock misses (the trial build
// a rebuild waits for in the helper process). But what a run is charged is no more than what the thread spent in it:
// wall time the thread did not run (a core given to others, a stopped process, a debugger) is nobody's debt, and a
// run that lost its core for seconds holds the level's other scripts no longer than one it spent itself. The thread's
// clock is a system call, so it is asked only of a run long enough for it not to matter.
class BildBudget
{
public:
    // A frame begins at that time. The level's first is its load: the level's scripts make their first runs there,
    // where a long frame is expected, with MaxMillisekundenBeimLaden to spend; the frame after it begins afresh with
    // the whole frame's bound. Every other frame adds half of what the game took besides the scripts since the last
    // began (drawing, the world, waiting for the screen), at least MinSkriptMillisekundenJeBild, to what is left, up
    // to the frame's bound, or to what is owed. A run starts only while something is left, so what is owed is what the
    // last run took beyond it, and never more than a run's own bound (MaxSchuld): the level's scripts run again after
    // at most the frames that bound takes to pay, however long the game was stopped. So the scripts take no more than
    // the frames add, however costly each run, and a game whose frames take at least MinSkriptMillisekundenJeBild of
    // its own (a 60 Hz screen) keeps at least half its frame rate; every run that waits still has its turn in line.
    void Beginne(int64_t jetzt, bool laden);
    // What a run, or the level's rebuild, took: `wand` of the wall clock, `kosten` of it charged (no more than the
    // thread spent), and the statements it executed.
    void Belaste(int64_t wand, int64_t kosten, uint64_t zeilen);
    // Whether a run may start now: something is left of the time and of the frame's statements. A run that starts
    // goes on within its own bounds; what it takes beyond is owed.
    bool Frei() const { return guthaben > 0 && zeilen < SkriptVerwaltung::MaxZeilenJeBild; }
    // The level's first frame, while its load goes on.
    bool Laden() const { return laden; }
    int64_t Guthaben() const { return guthaben; }
    uint64_t Zeilen() const { return zeilen; }

    static constexpr int64_t MaxSchuld = SkriptUhren::Ticks(SkriptVerwaltung::MaxMillisekundenProLauf);

private:
    int64_t guthaben = 0;
    // The wall time of the runs since the frame began.
    int64_t verbraucht = 0;
    uint64_t zeilen = 0;
    int64_t beginn = 0;
    bool laden = false;
};
}
