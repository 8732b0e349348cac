// GrosseBloecke.h -- the large blocks (a megabyte and more) a level's scripts are given in one frame. Memory fresh from
// the system costs its first touch inside one statement no clock interrupts, a tenth of a second for 30 MB on a slow
// machine: many scripts each making a large table in the same frame would hold it for seconds.
#pragma once

#include <cstdint>

namespace Logik
{
// One per level (SkriptTor). In a world update the runs are given SkriptVerwaltung::MaxNeuerSpeicherJeBild in large
// blocks together. Once that is spent, a run that comes again by itself waits for the next frame (Verbraucht); one
// already running is given what it asks for as long as its own large blocks of the frame stay within
// MaxNeuerSpeicherJeLauf, so that a table of that size is made in one statement. A run that asks for more itself is
// stopped, with a line that says to build large tables at load or in parts. Between world updates (a level's load)
// no frame bound applies: the runs there may make, together, as much as all scripts may hold before those that can
// wait do.
class GrosseBloecke
{
public:
    void BildBeginnt();
    void BildEndet();
    // Whether the running script may be given a large block of that size now; nothing is counted.
    bool Erlaubt(uint64_t groesse);
    // A large block the running script was given.
    void Verbuche(uint64_t groesse);
    // Whether the large blocks of this frame (or of the time since the last one, a level's load) are spent: a run
    // that can wait for the next frame does.
    bool Verbraucht() const;

private:
    // The counts of the run asking now: a new run begins with none of its own.
    void Aktuell();

    bool imBild = false;
    // Large blocks given in this frame, or since the last one ended.
    uint64_t bytes = 0;
    // The outermost run whose own large blocks are counted, and what it was given in this frame.
    uint64_t lauf = 0;
    uint64_t eigene = 0;
};
}
