// AnimSequenz.cpp -- frames and their total duration.
#include "Inhalte/AnimSequenz.h"

namespace Logik
{
AnimSequenz AnimSequenz::Standard()
{
    AnimSequenz s;
    s.AddFrame(0, TZeit::AusSekunden(0.1f));
    return s;
}

void AnimSequenz::Leere()
{
    frames.clear();
    gesamt = TZeit();
}

namespace
{
// Frame durations come from definition files; a sum past the tick range sticks at its end.
TZeit SaettigteSumme(TZeit a, TZeit b)
{
    int64_t summe;
    if (__builtin_add_overflow(a.ticks, b.ticks, &summe))
        return TZeit(b.ticks > 0 ? INT64_MAX : INT64_MIN);
    return TZeit(summe);
}
}

void AnimSequenz::AddFrame(int32_t grafik, TZeit dauer)
{
    frames.push_back({grafik, dauer});
    gesamt = SaettigteSumme(gesamt, dauer);
}

void AnimSequenz::BerechneGesamt()
{
    gesamt = TZeit();
    for (const Frame& f : frames)
        gesamt = SaettigteSumme(gesamt, f.dauer);
}
}
