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
// One native per class and target, the object handed back as itself: its handle stays the one handle of the object.
template <class Von, class Nach> Nach* ImplizitZu(Von* objekt) { return objekt; }

template <class Von> void RegistriereCastZuBasis(const char* typ)
{
    SkriptNatives::Methode<&ImplizitZu<Von, BasisObjekt>>(typ, "BasisObjekt@ opImplCast()");
}
template <class Von> void RegistriereCastZuMonster(const char* typ)
{
    SkriptNatives::Methode<&ImplizitZu<Von, MonsterObjekt>>(typ, "MonsterObjekt@ opImplCast()");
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
    SkriptNatives::RegistriereGriffKlasse(name);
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
