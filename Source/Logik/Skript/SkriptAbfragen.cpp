// SkriptAbfragen.cpp -- scripts find objects by id and proper name, reach children and cast down to their classes.
#include "Kreaturen/MenschObjekt.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/MonsterObjekt.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptNatives.h"
#include "Welt/Welt.h"

using namespace AngelScript;

namespace Logik
{
namespace
{
using namespace SkriptNatives;

// Ids beyond the registry and free slots give null; the id is unsigned in scripts.
BasisObjekt* FindeObjektId(uint32_t id)
{
    Welt* welt = AktWelt();
    return welt && id <= 0x7FFFFFFFu ? welt->GetObjekt(int(id)) : nullptr;
}

BasisObjekt* FindeObjektName(const std::string& name) { return FindeObjektAnhandId(name); }

TVektor GetPos(const std::string& name)
{
    const BasisObjekt* objekt = FindeObjektAnhandId(name);
    return objekt ? objekt->GetPosition() : TVektor(-100.0f, -100.0f, 0.0f);
}

uint32_t GetKinderAnzahl(const BasisObjekt* vater)
{
    return HandleGesetzt(vater) ? uint32_t(vater->GetKinder().size()) : 0u;
}

BasisObjekt* GetKind(const BasisObjekt* vater, uint32_t index)
{
    if (!HandleGesetzt(vater) || index >= vater->GetKinder().size())
        return nullptr;
    return vater->GetKinder()[index];
}

// Null for null and for every object whose class is neither T nor derived from it.
template <class T> T* CastZu(BasisObjekt* objekt) { return dynamic_cast<T*>(objekt); }
template <class T> T* FindeTypName(const std::string& name) { return CastZu<T>(FindeObjektAnhandId(name)); }
template <class T> T* FindeTypId(uint32_t id) { return CastZu<T>(FindeObjektId(id)); }
}

void SkriptHelfer::RegistriereAbfragen()
{
    Global("BasisObjekt@ FindeObjekt( uint Id)", asFUNCTION(FindeObjektId));
    Global("BasisObjekt@ FindeObjekt( const string& in Eigenname)", asFUNCTION(FindeObjektName));
    // Joins with the player character: both forms of GetSpieler.
    Global("TVektor GetPos( const string& in Eigenname)", asFUNCTION(GetPos));
    Global("uint GetKinderAnzahl( const BasisObjekt@ VaterObjekt)", asFUNCTION(GetKinderAnzahl));
    Global("BasisObjekt@ GetKind( const BasisObjekt@ VaterObjekt, uint Index)", asFUNCTION(GetKind));

    // The typed lookups, by name and by id; the lights, humans, turrets, vehicles and triggers join with their
    // classes: FindeLicht (before FindeMensch), FindeGeschuetz, FindeFahrzeug, FindeTrigger.
    Global("MonsterObjekt@ FindeMonster( const string& in)", asFUNCTION(FindeTypName<MonsterObjekt>));
    Global("MonsterObjekt@ FindeMonster( uint)", asFUNCTION(FindeTypId<MonsterObjekt>));
    Global("MenschObjekt@ FindeMensch( const string& in)", asFUNCTION(FindeTypName<MenschObjekt>));
    Global("MenschObjekt@ FindeMensch( uint)", asFUNCTION(FindeTypId<MenschObjekt>));

    // The downcasts; the others join with their classes in this order before CastZuMonster: CastZuSpieler,
    // CastZuDeko, CastZuLichtGranate, CastZuFlammenwerferSchuss, CastZuBrrzl, CastZuFahrbar, CastZuWurmSegment;
    // after it: CastZuLicht (before CastZuMensch), CastZuGeschuetz, CastZuFahrzeug, CastZuTrigger.
    Global("MonsterObjekt@ CastZuMonster( BasisObjekt@)", asFUNCTION(CastZu<MonsterObjekt>));
    Global("MenschObjekt@ CastZuMensch( BasisObjekt@)", asFUNCTION(CastZu<MenschObjekt>));
}
}
