// SkriptObjektSaetze.h -- the implicit casts and the two shared method sets every object type of the script
// interface is registered with.
#pragma once

#include <angelscript.h>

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
    SkriptNatives::Methode(typ, "BasisObjekt@ opImplCast()", AngelScript::asFunctionPtr(ImplizitZu<Von, BasisObjekt>));
}
template <class Von> void RegistriereCastZuMonster(const char* typ)
{
    SkriptNatives::Methode(typ, "MonsterObjekt@ opImplCast()",
                           AngelScript::asFunctionPtr(ImplizitZu<Von, MonsterObjekt>));
}

// The 14 methods of every object type.
void RegistriereBasisObjektSatz(const char* typ);
// The 19 methods of every creature type.
void RegistriereMonsterObjektSatz(const char* typ);
}
}
