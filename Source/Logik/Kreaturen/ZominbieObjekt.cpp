// ZominbieObjekt.cpp -- the small zombie's definition and its record 'MINB'.
#include "Kreaturen/ZominbieObjekt.h"

#include "Objekte/DefWerte.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
namespace
{
// Gives the zombie another definition and wraps its record in a segment of its own, leaving all
// behaviour to the base class.
constexpr uint32_t MINB = SegmentKennung("MINB");
}

ZominbieObjekt::ZominbieObjekt(Welt* welt) : ZombieObjekt(welt)
{
    // Must follow the base constructor, which runs first, and precede WendeObjektDefAn.
    def = ObjektDefNachName("minbie");
    WendeObjektDefAn();
}

void ZominbieObjekt::KopiereVon(const BasisObjekt& quelle) { ZombieObjekt::KopiereVon(quelle); }

void ZominbieObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, MINB, Version);
    ZombieObjekt::Speichere(speicher, mitZustand);
    schreiber.Ende();
}

void ZominbieObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher, MINB, Version);
    // Reads the complete inner record between opening and closing the outer one, mirroring
    // Speichere.
    ZombieObjekt::Lade(speicher, mitZustand);
    leser.Ende();
}
}
