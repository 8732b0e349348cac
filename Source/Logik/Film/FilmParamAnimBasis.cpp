// FilmParamAnimBasis.cpp -- the curve value over time and the segment 'FANI'.
#include "Film/FilmParamAnimBasis.h"

#include <algorithm>

#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
bool FilmParamAnimBasis::Kurvenwert(TZeit jetzt, float& wert) const
{
    if (jetzt < start)
        return false;
    // A zero duration would divide 0 by 0 at the start itself: such an animation is at its target at once.
    float t = 1.0f;
    if (dauer.ticks > 0)
        t = std::min(float(double((jetzt - start).ticks) / double(dauer.ticks)), 1.0f);
    wert = BerechneAnimKurve(kurve, t);
    return true;
}

void FilmParamAnimBasis::LadeBasis(TSpeicher& speicher)
{
    TSegmentLeser leser(speicher, SegmentKennung("FANI"), Version);
    uint32_t k = 0;
    leser >> name >> start >> dauer >> k;
    kurve = AnimKurveTyp(int32_t(k));
    leser.Ende();
}

void FilmParamAnimBasis::SpeichereBasis(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, SegmentKennung("FANI"), Version);
    schreiber << name << start << dauer << uint32_t(int32_t(kurve));
    schreiber.Ende();
}
}
