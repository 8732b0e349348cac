// VerdraengteUhr.h -- the system services the game plugs in, with a wall clock and a thread's clock that part.
#pragma once

#include "UmgelenkteDienste.h"

// Both clocks stand until the test moves them. What the thread spends (Verbrauche) passes on both, as on any machine;
// what the thread does not get (Verdraenge: the system gives its core to others, the process is stopped, a debugger
// holds it) passes on the wall clock alone. HandUhr keeps the wall clock still within a frame, so a run there costs
// nothing; SchrittUhr moves both together, so no run loses its core; here a run can do both.
class VerdraengteUhr : public UmgelenkteDienste
{
public:
    int64_t Zaehlerstand() override { return wand + rechen; }
    int64_t Rechenzeit() override
    {
        ++rechenLesungen;
        return rechen;
    }
    void Verbrauche(int64_t zeit) { rechen += zeit; }
    void Verdraenge(int64_t zeit) { wand += zeit; }
    // How often the thread's clock was read: a system call in the game.
    int RechenLesungen() const { return rechenLesungen; }
    void DebuggerStopp() override {}

private:
    int64_t wand = 0, rechen = 0;
    int rechenLesungen = 0;
};
