// ObjektVerweis.h -- a weak reference to another object by its id, checked again at every use.
#pragma once

#include <cstdint>

namespace Logik
{
class BasisObjekt;
class MonsterObjekt;
class Welt;

// An id alone may pass to a later object. The reference keeps the registration number of the object it first
// resolved to and empties itself once the id names another object (or none). Records hold the id only; a read
// id is resolved at its first use.
class ObjektVerweis
{
public:
    static constexpr int32_t Keiner = -1;

    // Null, or an object without a world, gives none.
    void Setze(const BasisObjekt* objekt);
    // The object of the world under the id; none when the slot is free.
    void Setze(const Welt* welt, uint32_t id);
    // An id from a record, resolved at its first use.
    void SetzeId(int32_t neu)
    {
        id = neu < 0 ? Keiner : neu;
        nummer = 0;
    }
    void Leere() { SetzeId(Keiner); }

    // The creature under the id while it is the object first resolved; otherwise (gone, replaced, no creature)
    // the reference is emptied and null returned. Null without a world, the id kept.
    MonsterObjekt* HoleMonster(const Welt* welt);
    // The same for an object of any class.
    BasisObjekt* Hole(const Welt* welt);

    bool IstGesetzt() const { return id != Keiner; }
    int32_t GetId() const { return id; }
    // As records store it: the id as 32 bits, all set for none.
    uint32_t GetRecordId() const { return uint32_t(id); }

private:
    int32_t id = Keiner;
    // 0 until resolved.
    uint64_t nummer = 0;
};
}
