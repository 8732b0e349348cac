// ObjektVerweis.cpp -- resolving weak object references against the world's registry.
#include "Levelobjekte/ObjektVerweis.h"

#include "Objekte/BasisObjekt.h"
#include "Welt/Welt.h"

namespace Logik
{
// Setze stores an object's id with its current registration number; Hole returns the object only
// while the id still carries that number.
void ObjektVerweis::Setze(const BasisObjekt* objekt)
{
    const Welt* welt = objekt ? objekt->GetWelt() : nullptr;
    id = welt ? objekt->GetId() : -1;
    nummer = welt ? welt->GetRegistrierNummer(id) : 0;
}

BasisObjekt* ObjektVerweis::Hole(const Welt* welt)
{
    if (!welt || id < 0)
        return nullptr;
    const uint64_t jetzt = welt->GetRegistrierNummer(id);
    if (jetzt == 0 || (nummer != 0 && jetzt != nummer))
        return nullptr;
    // A reference known only by id is bound here to the object found first.
    nummer = jetzt;
    return welt->GetObjekt(id);
}
}
