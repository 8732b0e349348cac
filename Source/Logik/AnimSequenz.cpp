// AnimSequenz.cpp -- frames and their total duration.
#include "AnimSequenz.h"

namespace Logik
{
// Keeps a list of frames and their summed duration in step: adding and clearing update both, and
// BerechneGesamt rebuilds the sum from the frames alone.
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

void AnimSequenz::AddFrame(int32_t grafik, TZeit dauer)
{
    frames.push_back({grafik, dauer});
    gesamt += dauer;
}

void AnimSequenz::BerechneGesamt()
{
    gesamt = TZeit();
    for (const Frame& f : frames)
        gesamt += f.dauer;
}
}
