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

    // The helper is a copy of the program made by StarteDienst, talked to through a socket. It runs with the default
    // action for every signal, its output goes nowhere, and it ends with the program (also when the program is
    // killed). Each work runs in a copy of the helper made as Fuehre makes its copy, with the same limits. A helper
    // made again after it died is a copy of the program as it is then.
    bool StarteDienst(const Dienst& dienst) override;
    Ergebnis FrageDienst(const std::string& eingabe, int sekunden, int hoechstensMs = 0) override;
    bool DienstGestartet() const override { return dienst.arbeit != nullptr; }
    void BeendeDienst() override;
    // The helper's process id; 0 while none runs (not yet, or again after it died).
    int DienstProzess() const { return helfer; }

    // While a copy of the helper works, the helper says every HerzschlagMs that it is still there; a helper silent
    // for StilleMs (stopped, or stuck) is ended and made again. Its first answer, once it has made what the work
    // needs, may take BereitMs.
    static constexpr int HerzschlagMs = 250;
    static constexpr int StilleMs = 3000;
    static constexpr int BereitMs = 10000;

    // Address space the copy may take beyond what the program held at the fork: a work that would eat memory
    // fails in the copy instead of drawing the machine's memory (and the kernel's choice of what to end) on the
    // program.
    static constexpr size_t MehrSpeicher = size_t(2) << 30;

    // Wall time per second of processor time: a busy machine shares its cores, and a copy blocked on a lock some
    // other thread of the program held at the fork uses none.
    static constexpr int WartenJeSekunde = 4;

private:
    bool MacheHelfer();
    void EndeHelfer();
    // One question to the running helper; false (grund says why) when it died or fell silent.
    bool Frage(const std::string& eingabe, int sekunden, int hoechstensMs, Ergebnis& ergebnis, std::string& grund);

    Dienst dienst;
    int helfer = 0;
    int leitung = -1;
    bool bereit = false;
};

// Constant-initialised, so it can be plugged in before any static constructor runs.
extern constinit PlattformProbelauf gPlattformProbelauf;
