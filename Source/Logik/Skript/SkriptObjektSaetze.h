// SkriptObjektSaetze.h -- what every object type of the script interface shares: the casts to its bases and the
// two method sets.
#pragma once

#include <type_traits>

#include "Skript/SkriptNatives.h"

namespace Logik
{
class BasisObjekt;
class MonsterObjekt;

namespace SkriptObjektSaetze
{
// Every object class puts its base first and has no second base, so the address stays what it was: one
// native per class and target, the object handed back unchanged.
template <class Von, class Nach> Nach* ImplizitZu(Von* objekt) { return objekt; }

template <class Von> void RegistriereCastZuBasis(const char* typ)
{
    SkriptNatives::Methode(typ, "BasisObjekt@ opImplCast()", AngelScript::asFUNCTION((ImplizitZu<Von, BasisObjekt>)));
}
template <class Von> void RegistriereCastZuMonster(const char* typ)
{
    SkriptNatives::Methode(typ, "MonsterObjekt@ opImplCast()",
                           AngelScript::asFUNCTION((ImplizitZu<Von, MonsterObjekt>)));
}

// The 14 methods every object type has.
void RegistriereBasisObjektSatz(const char* typ);
// The methods every creature type has.
void RegistriereMonsterObjektSatz(const char* typ);

// Downcasts: null for null and for every object whose class is neither T nor derived from it.
template <class T> T* CastZu(BasisObjekt* objekt) { return dynamic_cast<T*>(objekt); }

// An object type in its place: the type, its casts (to MonsterObjekt@ for the classes on MonsterObjekt, then to
// BasisObjekt@), its own methods from eigene, then the shared sets (the creature set for the creature classes).
template <class T> void Typ(const char* name, void (*eigene)(const char*))
{
    constexpr bool monster = std::is_base_of_v<MonsterObjekt, T>;
    SkriptVerwaltung::RegistriereKlasse(name, 0, SkriptNatives::RefTypFlags);
    if constexpr (monster)
        RegistriereCastZuMonster<T>(name);
    RegistriereCastZuBasis<T>(name);
    eigene(name);
    RegistriereBasisObjektSatz(name);
    if constexpr (monster)
        RegistriereMonsterObjektSatz(name);
}
}
}
