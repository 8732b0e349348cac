// PartikelWelt.cpp -- the particle world's update and its saved state.
#include "Partikel/PartikelWelt.h"

#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
void PartikelWelt::Bewege() {}

void PartikelWelt::SpeichereZustand(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, SegmentKennung("PRTW"), Version);
    schreiber.Ende();
}

void PartikelWelt::LadeZustand(TSpeicher& speicher)
{
    TSegmentLeser leser(speicher, SegmentKennung("PRTW"), Version);
    leser.Ueberspringe();
}
}
