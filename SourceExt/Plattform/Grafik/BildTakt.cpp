// BildTakt.cpp -- the frame deadline after each present.
#include "BildTakt.h"

#include <algorithm>

void BildTakt::Setze(bool an, int bildfrequenz)
{
    aktiv = an;
    hatZiel = false;
    periode = std::chrono::nanoseconds(1'000'000'000 / (bildfrequenz > 0 ? bildfrequenz : 60));
    // The monitor's rate is rounded to whole hertz and its presents jitter: a present that comes this close
    // to the deadline is taken as one that waited for the monitor.
    toleranz = std::min<Uhr::duration>(std::chrono::milliseconds(1), periode / 8);
}

BildTakt::Uhr::duration BildTakt::NachPraesentieren(Uhr::time_point jetzt)
{
    if (!aktiv)
        return Uhr::duration::zero();
    if (hatZiel && ziel - jetzt > toleranz)
    {
        // Early: the next frame begins on the deadline, which keeps the average at the monitor's rate.
        const Uhr::duration rest = ziel - jetzt;
        ziel += periode;
        return rest;
    }
    // Late, or on time: the count starts again from now, so a slow frame is not made up by fast ones.
    hatZiel = true;
    ziel = jetzt + periode;
    return Uhr::duration::zero();
}
