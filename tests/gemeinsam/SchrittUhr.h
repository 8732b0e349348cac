// SchrittUhr.h -- the system services the game plugs in, with a counter and a processor time the test moves.
#pragma once

#include "UmgelenkteDienste.h"

// The services below, but at each reading of either clock the thread has spent the test's processor step, and the
// counter has moved on by its own step besides: a wall clock never runs slower than the thread's, as on any machine.
// The counter of a step Echt is the one below (with what the thread spent added).
class SchrittUhr : public UmgelenkteDienste
{
public:
    static constexpr int64_t Echt = -1;
    SchrittUhr(int64_t wandSchritt, int64_t rechenSchritt) : wandSchritt(wandSchritt), rechenSchritt(rechenSchritt) {}

    int64_t Zaehlerstand() override
    {
        rechen += rechenSchritt;
        return (wandSchritt == Echt ? echt.Zaehlerstand() : wand += wandSchritt) + rechen;
    }
    int64_t Rechenzeit() override
    {
        ++rechenLesungen;
        return rechen += rechenSchritt;
    }
    // How often the thread's clock was read: a system call in the game.
    int RechenLesungen() const { return rechenLesungen; }
    // The thread spends this much at once, as in a costly native.
    void Verbrauche(int64_t zeit) { rechen += zeit; }
    void DebuggerStopp() override {}

private:
    int64_t wandSchritt, rechenSchritt;
    int64_t wand = 0, rechen = 0;
    int rechenLesungen = 0;
};
