// SkriptTor.h -- one level's gate of its scripts' runs: who may run now, the line of those that wait for a later
// frame, the frame's budget and large blocks, and what each run costs the level. The level's world owns it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "Skript/BildBudget.h"
#include "Skript/GrosseBloecke.h"
#include "Skript/SkriptGriff.h"

namespace AngelScript
{
class asIScriptFunction;
}

namespace Logik
{
// Every run of the level's scripts enters here (Laufe): its objects' and creatures' scripts, its tiles' (hit,
// collected), its decorations' damage, its films' steps and signals (exclusive films: the playing level's, through
// aktuelleWelt), and the rebuild of its world's module. A level plays from its first frame (BeginneBild) until its
// world goes; before (its load) and for runs nested in a run everything passes at once. While it plays a run starts
// only while the frame's budget is free and nothing waits before it; otherwise it waits in line, in order, and is
// made at the beginning of a later frame (FuehreWartende) if the condition it entered with still holds then: the
// object still lives, the tile is still the one hit, the film is still at that step. Nothing is stopped or dropped
// for the frame's bounds, which all runs share; a full line switches off the function with the most runs in it.
//
// What a save holds never depends on a run that waits: a run that waits leaves its thing as it was (a hit tile stands,
// a hit decoration answers stone, an object's script stays due), a pickup never waits (Art::Sofort), and the events
// that have happened (Art::Ereignis) run before a save is written and before the level ends by its exit
// (FuehreEreignisse). A level that ends otherwise (a death, F9, the main menu, the watchdog) is given up whole.
// Main thread only.
class SkriptTor
{
public:
    // What a run is to the level while it waits.
    enum class Art : uint8_t
    {
        // It comes again by itself while its thing is due (an object's script, a creature's ground script, a film's
        // next step): the thing stays due, so waiting changes nothing a save holds.
        Wiederkehrend,
        // Once, for something that has happened (a hit, a tile hit, a film's signal, and the rebuild of the world's
        // module that hits wait for).
        Ereignis,
        // Never waits: a pickup, gone from the map as it is taken, gives what it shows at once. There are as few as
        // the tiles under the players, and their scripts are the game's own.
        Sofort,
    };

    // Of the runs of one key one waits at a time; the same key asked again meanwhile is not kept (an object that asks
    // every frame, a tile hit by five shots).
    struct Schluessel
    {
        Schluessel(const void* ding = nullptr, uint64_t nummer = 0) : ding(ding), nummer(nummer) {}
        bool operator==(const Schluessel&) const = default;

        const void* ding;
        uint64_t nummer;
    };

    // How a run enters: the script it runs (what a full line blames; held while the run waits), its kind and key.
    // `hinten`: whenever the level plays it waits in line, whatever the budget, for work that must not happen inside
    // a run (the rebuild of the world's module) and for runs that must come after it.
    struct Eintritt
    {
        Eintritt(AngelScript::asIScriptFunction* funktion = nullptr, Art art = Art::Ereignis,
                 Schluessel schluessel = Schluessel(), bool hinten = false)
            : funktion(funktion), art(art), schluessel(schluessel), hinten(hinten)
        {
        }

        AngelScript::asIScriptFunction* funktion;
        Art art;
        Schluessel schluessel;
        bool hinten;
    };

    // The condition of a run for an object: it still lives. Holds the object's handle while the run waits.
    static auto Lebt(SkriptGriff* griff)
    {
        return [halter = GriffHalter(griff)] { return !halter.Get() || halter.Get()->Ziel(SkriptGriff::Art::Objekt); };
    }
    static constexpr auto Immer = [] { return true; };

    SkriptTor() = default;
    SkriptTor(const SkriptTor&) = delete;
    SkriptTor& operator=(const SkriptTor&) = delete;
    ~SkriptTor();

    // What Laufe answers: whether the run was made now, or what it returned then.
    template <class Lauf>
    using Antwort = std::conditional_t<std::is_void_v<std::invoke_result_t<Lauf&>>, bool,
                                       std::optional<std::invoke_result_t<Lauf&>>>;
    // Makes the run now when its turn is now, and answers what it returned (true for a run without a result);
    // otherwise keeps it in line with the condition it needs when its turn comes, and answers nothing (false).
    template <class Bedingung, class Lauf>
    Antwort<Lauf> Laufe(const Eintritt& eintritt, Bedingung&& bedingung, Lauf&& lauf)
    {
        if (!Jetzt(eintritt))
        {
            if (!Wartet(eintritt.schluessel))
                Reihe(eintritt, [b = std::forward<Bedingung>(bedingung), l = std::forward<Lauf>(lauf)]() mutable {
                    if (b())
                        (void)l();
                });
            return {};
        }
        const Im im(*this, false);
        if constexpr (std::is_void_v<std::invoke_result_t<Lauf&>>)
        {
            lauf();
            return true;
        }
        else
            return lauf();
    }

    // A frame of the level: from one BeginneBild to the next (the world's update and whatever the game does with the
    // level's scripts until the next; exclusive films are moved before the world). The first is the level's load.
    // BeendeBild ends the world's update: the frame's large blocks are given back, what the runs returned is let go
    // and the scripts' garbage collected a step further, as the level's work.
    void BeginneBild();
    void BeendeBild();
    // The runs that waited, in line, while the frame's budget is free; the runs of a function switched off first,
    // whatever the budget, since they run nothing. The world calls it once its clock has moved on.
    void FuehreWartende();
    // The events that wait, in line, whatever the budget, before the level is saved; what they cause meanwhile (the
    // C++ after a run, a rebuild that hits wait for) waits for the next round, and the rounds go on until no event
    // waits. A chain of events that keeps causing more ends after MaxFlushLaeufe runs: the answer is whether the
    // events came to rest (none waits).
    bool FuehreEreignisse();
    // The level ends by its exit: everything it owes is made, whatever the budget: every run that waits then, those
    // that come again by themselves too (an object's, a creature's or a film's due step: the level has no later frame
    // to give them), then the events they cause, as above. A step that asks to come again meanwhile is not owed any
    // more and goes with the level. The answer as above; what is left of a chain goes with the level.
    bool FuehreAusgang();
    static constexpr size_t MaxFlushLaeufe = 50000;
    // Whether the run being made now came from the line: a run that comes again counts its pause from here.
    bool AusDerReihe() const { return ausDerReihe; }
    // The level ends: the line is dropped and nothing plays any more.
    void Ende();

    bool Spielt() const { return spielt; }
    size_t AnzahlWartende() const { return reihe.size(); }
    const BildBudget& Budget() const { return budget; }

    // For the run bounds, of the level whose run is active (SkriptIntern::tTor): the gate alone decides what a run
    // costs the level, on its own clocks; the bounds only say when a run begins and ends.
    // Where a run began: on the wall clock, and the thread's processor time then or earlier (what the thread spent
    // since is never less than what the run spent; the run's own bound of time is measured from it as well).
    struct LaufBeginn
    {
        int64_t wand = 0;
        int64_t rechen = 0;
    };
    // The outermost run begins now. While the level plays the thread's clock, a system call, is not read again for
    // every run: its reading at the frame's beginning serves until it may be a tenth of a run's bound old.
    LaufBeginn BeginneLauf();
    // The outermost run that began there ends, having executed that many statements: the level is charged what it
    // took, its wall time, but no more than the thread spent (see BildBudget), unless it is inside work of the level
    // charged as a whole.
    void BeendeLauf(const LaufBeginn& beginn, uint64_t zeilen);
    // The game's own work took that much of the thread's processor time: it is no run's cost.
    void SchenkeRechenzeit(int64_t rechen);
    // Work of the level charged as a whole on the wall clock, from the beginning it was given when the outermost
    // ends (the rebuild of its world's module, the trial build in the helper process included): the runs inside are
    // not charged again.
    void BeginneGanzeArbeit() { ++ganzeArbeit; }
    void BeendeGanzeArbeit(int64_t wandBeginn);
    GrosseBloecke& Bloecke() { return bloecke; }

    // The level whose run is active: its runs are charged to it. Nested scopes restore the one around them.
    class Im
    {
    public:
        Im(SkriptTor& tor, bool ausDerReihe);
        ~Im();
        Im(const Im&) = delete;
        Im& operator=(const Im&) = delete;

    private:
        SkriptTor* vorher;
        bool vorherAusDerReihe;
    };

private:
    struct SchluesselHash
    {
        size_t operator()(const Schluessel& s) const
        {
            return std::hash<const void*>()(s.ding) ^ (std::hash<uint64_t>()(s.nummer) * 0x9e3779b97f4a7c15ull);
        }
    };
    // A run kept for a later frame, with a reference to its function.
    class Wartender
    {
    public:
        Wartender(const Eintritt& eintritt, std::function<void()> lauf);
        Wartender(Wartender&& anderer) noexcept;
        Wartender& operator=(Wartender&& anderer) noexcept;
        ~Wartender();
        Wartender(const Wartender&) = delete;
        Wartender& operator=(const Wartender&) = delete;

        AngelScript::asIScriptFunction* funktion;
        Art art;
        Schluessel schluessel;
        // Asks the condition, then runs.
        std::function<void()> lauf;

    private:
        void LassLos();
    };

    // Whether the run passes now: nothing plays, it is nested in a run, it never waits, its function is switched off
    // (it runs nothing), or nothing waits and the budget is free.
    bool Jetzt(const Eintritt& eintritt) const;
    bool Wartet(const Schluessel& schluessel) const { return schluessel.ding && wartende.count(schluessel) > 0; }
    // Keeps the run; a full line first switches off the function that has the most runs in it.
    void Reihe(const Eintritt& eintritt, std::function<void()> lauf);
    // The frame's time and statements are left, and its large blocks are not spent.
    bool Frei() const { return budget.Frei() && !bloecke.Verbraucht(); }
    // Takes the run out of the line's bookkeeping and makes it, as one from the line.
    void Mache(Wartender& wartender);
    // The flush of FuehreEreignisse; `alle`: the first round takes every run that waits (FuehreAusgang).
    bool Fuehre(bool alle);

    bool spielt = false;
    bool ausDerReihe = false;
    // The thread's processor time read when the frame began, or when a run began long after, moved on by the game's
    // own work; the wall clock then. A run of the level is measured from it.
    int64_t ankerRechen = 0;
    int64_t ankerWand = 0;
    // Work of the level charged as a whole that is active; its runs are in it.
    int ganzeArbeit = 0;
    BildBudget budget;
    GrosseBloecke bloecke;
    std::deque<Wartender> reihe;
    std::unordered_set<Schluessel, SchluesselHash> wartende;
};
}
