// HandUhr.h -- the system's counter read from the counter a test moves by hand.
#pragma once

#include "UmgelenkteDienste.h"

// A test that moves the game's clock by hand (gZaehlerQuelle) moves the counter of the system services with it.
// The level's scripts share each frame's time on that counter; on the real one a busy machine would make some runs
// wait a frame, and what a test sees in a frame would depend on the machine's load. On the test's counter the runs
// of a frame cost nothing, as on a machine that is never late. The thread's processor time stays the real one.
class HandUhr : public UmgelenkteDienste
{
public:
    using Quelle = int64_t (*)();
    explicit HandUhr(Quelle quelle) : quelle(quelle) {}
    int64_t Zaehlerstand() override { return quelle(); }

private:
    Quelle quelle;
};
