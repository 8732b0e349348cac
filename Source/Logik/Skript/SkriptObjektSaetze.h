// SkriptObjektSaetze.h -- what every object type of the script interface shares: the casts to its bases and the
// two method sets.
#pragma once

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
}
}
