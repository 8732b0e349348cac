// ZumboObjekt.cpp -- the big zombie's definition and its record 'ZUMB'.
#include "Kreaturen/ZumboObjekt.h"

#include "Kreaturen/KreaturHilfe.h"
#include "Objekte/DefWerte.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
namespace
{
// Sets up a zombie with its own definition, health and radius, and nests the zombie's record in
// its own segment.
constexpr uint32_t ZUMB = SegmentKennung("ZUMB");
}

ZumboObjekt::ZumboObjekt(Welt* welt) : ZombieObjekt(welt)
{
    def = ObjektDefNachName("zumbo");
    // Both values are set together, so it starts at full health.
    MaxGesundheit = Gesundheit = Kreatur::Wert(def, "gesundheit");
    // The same radius serves the collision circle and the path search in Idle and Jage, so the two
    // must agree.
    LaufKollRadius = Kreatur::Wert(def, "kollRadius");
    form.SetzeKreis(LaufKollRadius);
}

void ZumboObjekt::KopiereVon(const BasisObjekt& quelle) { ZombieObjekt::KopiereVon(quelle); }

void ZumboObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, ZUMB, Version);
    ZombieObjekt::Speichere(speicher, mitZustand);
    schreiber.Ende();
}

void ZumboObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher, ZUMB, Version);
    ZombieObjekt::Lade(speicher, mitZustand);
    leser.Ende();
}
}
