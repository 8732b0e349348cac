// BildTakt.h -- holds a loop that asked for vsync to the monitor's rate when presenting returns at once
// (an X server or compositor that does not honour vsync), instead of letting it spin.
#pragma once

#include <chrono>

class BildTakt
{
public:
    using Uhr = std::chrono::steady_clock;

    // aktiv: vsync was asked for. A rate of 0 or less (unknown) counts as 60 Hz.
    void Setze(bool aktiv, int bildfrequenz);

    // Called right after a present at jetzt: how long to wait before the next frame may begin. A present
    // that waited for the monitor itself ends near the frame's end and is not held up further.
    Uhr::duration NachPraesentieren(Uhr::time_point jetzt);

private:
    bool aktiv = false;
    bool hatZiel = false;
    Uhr::duration periode = std::chrono::nanoseconds(1'000'000'000 / 60);
    Uhr::duration toleranz = std::chrono::milliseconds(1);
    Uhr::time_point ziel;
};
