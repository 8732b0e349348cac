// SkriptLaufUhr.cpp -- the clocks of a run: its bound of time, its beginning and end told to its level's gate, and
// the game's own work that counts for neither.
#include <algorithm>

#include "Skript/SkriptLaufIntern.h"
#include "Skript/SkriptTor.h"
#include "Skript/SkriptUhren.h"
#include "Skript/SkriptVerwaltung.h"

namespace Logik
{
using namespace SkriptIntern;

namespace
{
// A run's own bound of time (the one that stops it) is judged on the thread's processor time: a stop is a verdict on
// the script, and on a machine so busy that the game waits for a core, a valid run must not be cut off for time it
// never ran. The thread's clock is a system call (some 270 ns), the wall clock is read without one (some 25 ns), and a
// thread never spends more processor time than wall time passes: what a run is measured by is the lesser of its wall
// time and the thread's processor time since its beginning's reading (SkriptTor::LaufBeginn: the run's start or
// earlier), each never less than its own; and the thread's clock is asked only when the wall clock no longer rules
// the bound out. What a run costs its level is the level's gate's to say (SkriptTor::BeendeLauf).
using SkriptUhren::Rechen;
using SkriptUhren::Ticks;
using SkriptUhren::Wand;

constexpr int64_t MaxLauf = Ticks(SkriptVerwaltung::MaxMillisekundenProLauf);

// The clocks of the outermost run; every run nested in it spends them as well. Both readings of its beginning move
// on by the game's own work.
struct LaufUhr
{
    SkriptTor::LaufBeginn beginn;
    // Before the wall clock reads this, the run's bound of time cannot be reached: the thread's clock is not asked.
    int64_t frist = 0;
};
LaufUhr laufUhr;

thread_local int tFuerDasSpiel = 0;
}

namespace SkriptIntern
{
void StarteLaufUhr()
{
    // A run outside any level (a tool, a module built at start-up) is measured from its own start.
    laufUhr.beginn = tTor ? tTor->BeginneLauf() : SkriptTor::LaufBeginn{Wand(), Rechen()};
    laufUhr.frist = laufUhr.beginn.wand + MaxLauf;
}

Grenze ZeitGrenze()
{
    // Inside the game's own work the clock stands for the script; it goes on when that work is done.
    if (tFuerDasSpiel > 0)
        return Grenze::Keine;
    const int64_t wand = Wand();
    if (wand < laufUhr.frist)
        return Grenze::Keine;
    // Each measure is never less than the processor time spent, so neither is the lesser.
    const int64_t lauf = std::min(wand - laufUhr.beginn.wand, Rechen() - laufUhr.beginn.rechen);
    if (lauf > MaxLauf)
        return Grenze::Zeit;
    // Neither measure grows faster than the wall clock: the bound is not reached before it has run on by the rest.
    laufUhr.frist = wand + (MaxLauf - lauf);
    return Grenze::Keine;
}

void BeendeLaufUhr(uint64_t zeilen)
{
    if (tTor)
        tTor->BeendeLauf(laufUhr.beginn, zeilen);
}
}

SkriptVerwaltung::ZeitDesLevels::ZeitDesLevels() : tor(tTor), wandStart(Wand())
{
    if (tor)
        tor->BeginneGanzeArbeit();
}

SkriptVerwaltung::ZeitDesLevels::~ZeitDesLevels()
{
    if (tor)
        tor->BeendeGanzeArbeit(wandStart);
}

SkriptVerwaltung::FuerDasSpiel::FuerDasSpiel() : wandStart(Wand()), rechenStart(Rechen()) { ++tFuerDasSpiel; }

SkriptVerwaltung::FuerDasSpiel::~FuerDasSpiel()
{
    // The run's clocks start later by the time spent here, and the level's anchor by the thread's; nested work is
    // inside the outermost's.
    if (--tFuerDasSpiel > 0)
        return;
    const int64_t wand = Wand() - wandStart;
    const int64_t rechen = Rechen() - rechenStart;
    if (tImLauf)
    {
        laufUhr.beginn.wand += wand;
        laufUhr.frist += wand;
        laufUhr.beginn.rechen += rechen;
    }
    if (tTor)
        tTor->SchenkeRechenzeit(rechen);
}
}
