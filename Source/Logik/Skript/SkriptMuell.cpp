// SkriptMuell.cpp -- the scripts' garbage collector's step, once a frame.
#include <algorithm>
#include <exception>

#include "Skript/SkriptLaufIntern.h"
#include "Skript/SkriptVerwaltung.h"

using namespace AngelScript;

namespace Logik
{
void SkriptVerwaltung::SammleMuell()
{
    // Not inside a run, nor while an update unwinds: what the collector frees and the destructors it runs belong
    // to no run and no frame, each run of a destructor has its own bounds.
    if (!engine || SkriptIntern::tImLauf || std::uncaught_exceptions() > 0)
        return;
    asUINT bekannt = 0;
    engine->GetGCStatistics(&bekannt);
    if (bekannt == 0)
        return;
    // A step looks at one object, a cycle that finds cyclic garbage at a few steps for each object the engine
    // knows. As many steps as it knows objects goes round in a few frames, so what a script drops each frame is
    // gone within a few frames; the cap keeps a level that holds tens of thousands to a fraction of a millisecond
    // a frame, going round in a few dozen frames.
    engine->GarbageCollect(asGC_ONE_STEP | asGC_DESTROY_GARBAGE | asGC_DETECT_GARBAGE,
                           std::min<asUINT>(bekannt, MuellSchritteJeBild));
}
}
