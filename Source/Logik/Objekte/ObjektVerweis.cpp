// ObjektVerweis.cpp -- resolving a weak object reference through the world's registry.
#include "Objekte/ObjektVerweis.h"

#include "Objekte/BasisObjekt.h"
#include "Objekte/MonsterObjekt.h"
#include "Welt/Welt.h"

namespace Logik
{
// Ties an id to the registration number its object had, so that a later object under the same id
// is not mistaken for it. Both Setze forms record the pair, and Hole compares it with the world at
// each use.
void ObjektVerweis::Setze(const BasisObjekt* objekt)
{
    const Welt* welt = objekt ? objekt->GetWelt() : nullptr;
    if (!welt || objekt->GetId() < 0)
    {
        Leere();
        return;
    }
    id = objekt->GetId();
    nummer = welt->GetRegistrierNummer(id);
}

void ObjektVerweis::Setze(const Welt* welt, uint32_t neu)
{
    // The bound keeps the cast to int from turning negative; 0xFFFFFFFF, the record's "none",
    // gives null.
    BasisObjekt* objekt = welt && neu <= 0x7FFFFFFFu ? welt->GetObjekt(int(neu)) : nullptr;
    Setze(objekt);
}

MonsterObjekt* ObjektVerweis::HoleMonster(const Welt* welt)
{
    BasisObjekt* objekt = Hole(welt);
    if (objekt && !objekt->AlsMonster())
        Leere();
    return objekt ? objekt->AlsMonster() : nullptr;
}

BasisObjekt* ObjektVerweis::Hole(const Welt* welt)
{
    if (id == Keiner || !welt)
        return nullptr;
    BasisObjekt* objekt = welt->GetObjekt(id);
    const uint64_t jetzt = welt->GetRegistrierNummer(id);
    // With 7 noted and 9 registered the reference empties; a noted 0 accepts whichever object is
    // there.
    if (!objekt || (nummer != 0 && nummer != jetzt))
    {
        Leere();
        return nullptr;
    }
    nummer = jetzt;
    return objekt;
}
}
