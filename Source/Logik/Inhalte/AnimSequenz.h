// AnimSequenz.h -- a named list of frames (graphic id and duration) that animations play.
#pragma once

#include <cstdint>
#include <vector>

#include "Kern/TZeit.h"

namespace Logik
{
// Owned by the graphics manager; objects and definitions only point at them, so a sequence is refilled in
// place when the graphics are read again.
class AnimSequenz
{
public:
    struct Frame
    {
        int32_t grafik = 0;
        TZeit dauer;
        bool operator==(const Frame&) const = default;
    };

    // The sequence the graphics manager answers for unknown names: graphic 0 for 0.1 s.
    static AnimSequenz Standard();

    void Leere();
    void AddFrame(int32_t grafik, TZeit dauer);
    // Makes the total the sum of the frame durations again.
    void BerechneGesamt();

    std::vector<Frame> frames;
    // Always the sum of the frame durations.
    TZeit gesamt;
};
}
