// SkriptLaufUhr.cpp -- the clocks of a run: its bound of time, what it is charged to its level's frame, and the
// game's own work that neither counts.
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
// time and the thread's processor time since a mark (see rechenMarke), each never less than its own; and the
// thread's clock is asked only when the wall clock no longer rules the bound out.
using SkriptUhren::Rechen;
using SkriptUhren::Ticks;
using SkriptUhren::Wand;

constexpr int64_t MaxLauf = Ticks(SkriptVerwaltung::MaxMillisekundenProLauf);
// A run of this wall time or more is asked what the thread spent in it.
constexpr int64_t LangerLauf = Ticks(1);

// The clocks of the outermost run; every run nested in it spends them as well. Both starts move on by the game's own
// work.
struct LaufUhr
{
    // Where the run began on the wall clock.
    int64_t wandStart = 0;
    // The thread's processor time the run is measured from: the run's own start, or while a level plays its frame's
    // anchor (what the thread spent since then is never less than what this run spent).
    int64_t rechenMarke = 0;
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
    laufUhr.wandStart = Wand();
    // While a level plays the thread's clock was read when its frame began; a run reads it only near its bound. What
    // the thread spent since then, the runs before this one included, is never more than the wall time since: once
    // that may be a tenth of a run's bound, the anchor moves to this run's start, so that no run is measured by much
    // of what others spent.
    if (!tTor || !tTor->Spielt())
        laufUhr.rechenMarke = Rechen();
    else
    {
        SkriptTor::Anker& anker = tTor->anker;
        if (laufUhr.wandStart - anker.wand > MaxLauf / 10)
        {
            anker.rechen = Rechen();
            anker.wand = laufUhr.wandStart;
        }
        laufUhr.rechenMarke = anker.rechen;
    }
    laufUhr.frist = laufUhr.wandStart + MaxLauf;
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
    const int64_t lauf = std::min(wand - laufUhr.wandStart, Rechen() - laufUhr.rechenMarke);
    if (lauf > MaxLauf)
        return Grenze::Zeit;
    // Neither measure grows faster than the wall clock: the bound is not reached before it has run on by the rest.
    laufUhr.frist = wand + (MaxLauf - lauf);
    return Grenze::Keine;
}

void BelasteLevel(uint64_t zeilen)
{
    // What the run took, its wall time without the game's own work, is its level's: no more than the thread spent
    // since the run was measured from, asked only of a run long enough for the system call not to matter.
    SkriptTor* tor = tTor;
    if (!tor || !tor->Spielt() || tor->anker.zeitDesLevels != 0)
        return;
    const int64_t wand = Wand() - laufUhr.wandStart;
    const int64_t kosten = wand > LangerLauf ? std::min(wand, Rechen() - laufUhr.rechenMarke) : wand;
    tor->Belaste(wand, kosten, zeilen);
}
}

SkriptVerwaltung::ZeitDesLevels::ZeitDesLevels() : tor(tTor), wandStart(Wand())
{
    if (tor)
        ++tor->anker.zeitDesLevels;
}

SkriptVerwaltung::ZeitDesLevels::~ZeitDesLevels()
{
    // The helper process's trial build is the level's work too: the wall clock is charged.
    if (tor && --tor->anker.zeitDesLevels == 0 && tor->Spielt())
    {
        const int64_t wand = Wand() - wandStart;
        tor->Belaste(wand, wand, 0);
    }
}

SkriptVerwaltung::FuerDasSpiel::FuerDasSpiel() : wandStart(Wand()), rechenStart(Rechen()) { ++tFuerDasSpiel; }

SkriptVerwaltung::FuerDasSpiel::~FuerDasSpiel()
{
    // The run's and the frame's clocks start later by the time spent here; nested work is inside the outermost's.
    if (--tFuerDasSpiel > 0)
        return;
    const int64_t wand = Wand() - wandStart;
    const int64_t rechen = Rechen() - rechenStart;
    if (tImLauf)
    {
        laufUhr.wandStart += wand;
        laufUhr.frist += wand;
        laufUhr.rechenMarke += rechen;
    }
    if (tTor && tTor->Spielt())
        tTor->anker.rechen += rechen;
}
}
