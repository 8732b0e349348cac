// PlattformProbelauf.h -- the engine's trial runs on Linux: the work runs in a forked copy of the process, for the
// application to plug in.
#pragma once

#include "Kern/Quarn_Probelauf.h"

class PlattformProbelauf final : public Quarn_Probelauf
{
public:
    // The copy has the program's memory as it was at the call, and one thread: the caller's. It gets the default
    // action for every fatal signal (no crash report, no sanitizer report, no core file), its error output goes
    // nowhere, its address space is bounded (MehrSpeicher), and it is killed when it has used `sekunden` of
    // processor time (Zeitueberschreitung), when it has waited WartenJeSekunde times as long or hoechstensMs,
    // when that is shorter (Stockt), or when the program ends.
    Ergebnis Fuehre(const Arbeit& arbeit, int sekunden, int hoechstensMs = 0) override;

    // Address space the copy may take beyond what the program held at the fork: a work that would eat memory
    // fails in the copy instead of drawing the machine's memory (and the kernel's choice of what to end) on the
    // program.
    static constexpr size_t MehrSpeicher = size_t(2) << 30;

    // Wall time per second of processor time: a busy machine shares its cores, and a copy blocked on a lock some
    // other thread of the program held at the fork uses none.
    static constexpr int WartenJeSekunde = 4;
};

// Constant-initialised, so it can be plugged in before any static constructor runs.
extern constinit PlattformProbelauf gPlattformProbelauf;
