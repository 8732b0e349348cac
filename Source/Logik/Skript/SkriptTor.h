// SkriptTor.h -- the gate every run of a playing level's scripts passes: the frame's budget and the line of runs that
// wait for a later frame.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>

#include "Skript/BildBudget.h"

namespace AngelScript
{
class asIScriptFunction;
}

namespace Logik
{
class SkriptGriff;

// The one gate of SkriptVerwaltung::Einlass (its contract is there). A level plays from its first frame until its
// world goes; only then does the gate hold anything back. Main thread only.
class SkriptTor
{
public:
    // A run kept for a later frame, with a reference to its function and to the object it is for.
    class Wartender
    {
    public:
        Wartender(const void* besitzer, AngelScript::asIScriptFunction* funktion, SkriptGriff* fuer,
                  std::function<void()> lauf);
        Wartender(Wartender&& anderer) noexcept;
        Wartender& operator=(Wartender&& anderer) noexcept;
        ~Wartender();
        Wartender(const Wartender&) = delete;
        Wartender& operator=(const Wartender&) = delete;

        const void* besitzer;
        AngelScript::asIScriptFunction* funktion;
        SkriptGriff* fuer;
        std::function<void()> lauf;

    private:
        void LassLos();
    };

    // The level's frame begins: a level other than the last begins with its load.
    void BeginneBild(const void* level, int64_t jetzt);
    bool Spielt() const { return level != nullptr; }
    // Whether a run may start now: nothing waits, and the budget is free.
    bool Offen() const { return reihe.empty() && Frei(); }
    // Keeps the run; a full line first switches off the function that has the most runs in it.
    void Reihe(Wartender wartender);
    // The runs that wait, first to last, while the budget is free; those of a function switched off first, whatever
    // the budget, since they run nothing.
    void FuehreWartende();
    // The world goes: its runs are dropped; when it was the playing level, no level plays.
    void LevelEndet(const void* level);
    void VergissWartende(const void* besitzer);
    size_t AnzahlWartende() const { return reihe.size(); }
    // Ends everything without running it (the engine goes).
    void Schluss();

    BildBudget budget;

private:
    // The frame's time and statements are left, and its large blocks are not spent.
    bool Frei() const;

    const void* level = nullptr;
    std::deque<Wartender> reihe;
};
}
