// KaeferGrossObjekt.cpp -- the large beetle's record 'GRKA'.
#include "Kreaturen/KaeferGrossObjekt.h"

#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
namespace
{
// Wraps the beetle's own record in a segment of its own and otherwise passes copying, saving and
// loading on to KaeferObjekt.
constexpr uint32_t GRKA = SegmentKennung("GRKA");
}

void KaeferGrossObjekt::KopiereVon(const BasisObjekt& quelle) { KaeferObjekt::KopiereVon(quelle); }

void KaeferGrossObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, GRKA, Version);
    // The base record must stay between opening the segment and Ende, in the same place where Lade
    // reads it.
    KaeferObjekt::Speichere(speicher, mitZustand);
    schreiber.Ende();
}

void KaeferGrossObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher, GRKA, Version);
    KaeferObjekt::Lade(speicher, mitZustand);
    leser.Ende();
}
}
