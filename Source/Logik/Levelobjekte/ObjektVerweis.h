// ObjektVerweis.h -- a weak reference to a world object by registration id, resolved on every use.
#pragma once

#include <cstdint>

namespace Logik
{
class BasisObjekt;
class Welt;

// Holds nothing alive. The registration number beside the id notices that the id has passed to another object
// (even one that took over the old one's memory): such a reference resolves to none.
struct ObjektVerweis
{
    int32_t id = -1;
    // 0 while only the id is known (read from a record): the object under the id at the first use is taken.
    uint64_t nummer = 0;

    // None for null and for an object without a world.
    void Setze(const BasisObjekt* objekt);
    // Only the id, as records and the editor name it.
    void SetzeId(int32_t neueId)
    {
        id = neueId < 0 ? -1 : neueId;
        nummer = 0;
    }
    // Null without a world, for none, and when the object is gone or the id belongs to another one now.
    BasisObjekt* Hole(const Welt* welt);
    void Leere() { *this = ObjektVerweis(); }
};
}
