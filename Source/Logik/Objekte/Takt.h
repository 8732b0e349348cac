// Takt.h -- the next time of a repeating act (a weapon's or a creature's shot) that keeps its rate at any frame rate.
#pragma once

#include "Kern/TZeit.h"

namespace Logik
{
// When an act repeated every `abstand` comes next after one now that was due at `faellig`. The world moves in frame
// steps, so an act comes up to a step after its time: counted from that time, it keeps its rate whatever the
// frames' length. An act a whole interval late or more (the first, or a fresh start after a rest) counts from now,
// so that the next one is never due at once; so does one that was never due (a time of 0).
inline TZeit NaechsterTakt(TZeit faellig, TZeit jetzt, TZeit abstand)
{
    const bool verspaetet = faellig.ticks > 0 && faellig <= jetzt && jetzt - faellig < abstand;
    return (verspaetet ? faellig : jetzt) + abstand;
}
}
