// BildBudget.h -- the time and statements a level's scripts may spend from one frame to the next.
#pragma once

#include <cstdint>

#include "Kern/Quarn_SystemDienste.h"
#include "Skript/SkriptVerwaltung.h"

namespace Logik
{
// One per playing level. A frame runs from one Beginne to the next: the world's update and whatever the game does
// with the level's scripts until the next (exclusive films are moved before the world). Every run of the level's
// scripts, and the rebuild of its world's module, is charged with what it took; a run starts only while the budget
// is free, and the runs that do not are kept waiting, never stopped: the budget's bounds are shared, so crossing
// them says nothing about the script that happens to.
//
// Its clock is the wall clock, in the ticks of the system's counter. The budget is there for the frame rate, which is
// wall time, and it sees what the thread's own clock would miss: the trial build a rebuild waits for in the helper
// process, fresh memory's first touch, a core the machine gives to others meanwhile. A busy machine makes the
// scripts wait longer, which is harmless, since nothing is stopped for it; and the wall clock is read without a
// system call, so a run costs no more for it. (A run's own bound, which does stop, is judged on the thread's
// processor time: SkriptVerwaltungLauf.cpp.)
class BildBudget
{
public:
    // A frame begins at that time. The level's first is its load: the level's scripts make their first runs there,
    // where a long frame is expected, with MaxMillisekundenBeimLaden to spend; the frame after it begins afresh with
    // the whole frame's bound. Every other frame adds half of what the game took besides the scripts since the last
    // began (drawing, the world, waiting for the screen), at least MinSkriptMillisekundenJeBild, to what is left, up
    // to the frame's bound, or to what is owed: a run starts only while something is left, so a debt is what the
    // last run took beyond it, never more than a run's own bound, and it is paid before the next starts. So the
    // scripts take no more than the frames add, however costly one run, and the game keeps at least half its frame
    // rate.
    void Beginne(int64_t jetzt, bool laden);
    // What a run, or the level's rebuild, took (wall ticks) and the statements it executed.
    void Belaste(int64_t ticks, uint64_t zeilen)
    {
        guthaben -= ticks;
        verbraucht += ticks;
        this->zeilen += zeilen;
    }
    // Whether a run may start now: something is left of the time and of the frame's statements. A run that starts
    // goes on within its own bounds; what it takes beyond is owed.
    bool Frei() const { return guthaben > 0 && zeilen < SkriptVerwaltung::MaxZeilenJeBild; }
    // The level's first frame, while its load goes on.
    bool Laden() const { return laden; }
    int64_t Guthaben() const { return guthaben; }
    uint64_t Zeilen() const { return zeilen; }

    static constexpr int64_t Ticks(int millisekunden)
    {
        return int64_t(millisekunden) * (Quarn_SystemDienste::ZaehlerFrequenz / 1000);
    }

private:
    int64_t guthaben = 0;
    // Since the frame began.
    int64_t verbraucht = 0;
    uint64_t zeilen = 0;
    int64_t beginn = 0;
    bool laden = false;
};
}
