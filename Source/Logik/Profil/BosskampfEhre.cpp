// BosskampfEhre.cpp -- the honour tracker's saved record.
#include "Profil/BosskampfEhre.h"

#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
// Saves and restores the honour tracker as one EHRE segment: flag, start time, then the ammunition
// marks. Both methods have to keep the same order.
void BosskampfEhre::Speichere(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, SegmentKennung("EHRE"), Version);
    schreiber << aktiv << start;
    for (uint32_t marke : munitionsMarke)
        schreiber << marke;
    schreiber.Ende();
}

void BosskampfEhre::Lade(TSpeicher& speicher)
{
    TSegmentLeser leser(speicher, SegmentKennung("EHRE"), Version);
    BosskampfEhre neu;
    // Read as a byte and compared with 0, so a stored 2 becomes a plain true.
    uint8_t an = 0;
    leser >> an >> neu.start;
    neu.aktiv = an != 0;
    for (uint32_t& marke : neu.munitionsMarke)
        leser >> marke;
    leser.Ende();
    *this = neu;
}
}
