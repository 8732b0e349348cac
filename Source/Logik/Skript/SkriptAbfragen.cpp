// SkriptAbfragen.cpp -- scripts find objects by id and proper name, reach children and cast down to their classes.
#include "Bosse/WurmSegmentObjekt.h"
#include "Geschosse/FlammenwerferSchussObjekt.h"
#include "Geschosse/LichtGranateObjekt.h"
#include "Kreaturen/MenschObjekt.h"
#include "Levelobjekte/BrrzlObjekt.h"
#include "Levelobjekte/DekoObjekt.h"
#include "Levelobjekte/FahrbarObjekt.h"
#include "Levelobjekte/FahrzeugObjekt.h"
#include "Levelobjekte/GeschuetzObjekt.h"
#include "Levelobjekte/LichtObjekt.h"
#include "Levelobjekte/TriggerObjekt.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/SpielerObjekt.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptNatives.h"
#include "Skript/SkriptObjektSaetze.h"
#include "Welt/Welt.h"

using namespace AngelScript;

namespace Logik
{
namespace
{
using namespace SkriptNatives;
using SkriptObjektSaetze::CastZu;

// Ids beyond the registry and free slots give null; the id is unsigned in scripts.
BasisObjekt* FindeObjektId(uint32_t id)
{
    Welt* welt = AktWelt();
    return welt && id <= 0x7FFFFFFFu ? welt->GetObjekt(int(id)) : nullptr;
}

BasisObjekt* FindeObjektName(const std::string& name) { return FindeObjektAnhandId(name); }

SpielerObjekt* GetSpieler1() { return Spieler(0); }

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

template <class T> T* FindeTypName(const std::string& name) { return CastZu<T>(FindeObjektAnhandId(name)); }
template <class T> T* FindeTypId(uint32_t id) { return CastZu<T>(FindeObjektId(id)); }
}

void SkriptHelfer::RegistriereAbfragen()
{
    Global("BasisObjekt@ FindeObjekt( uint Id)", asFUNCTION(FindeObjektId));
    Global("BasisObjekt@ FindeObjekt( const string& in Eigenname)", asFUNCTION(FindeObjektName));
    Global("SpielerObjekt@ GetSpieler()", asFUNCTION(GetSpieler1));
    Global("SpielerObjekt@ GetSpieler( uint)", asFUNCTION(Spieler));
    Global("TVektor GetPos( const string& in Eigenname)", asFUNCTION(GetPos));
    Global("uint GetKinderAnzahl( const BasisObjekt@ VaterObjekt)", asFUNCTION(GetKinderAnzahl));
    Global("BasisObjekt@ GetKind( const BasisObjekt@ VaterObjekt, uint Index)", asFUNCTION(GetKind));

    // The typed lookups, by name and by id.
    Global("MonsterObjekt@ FindeMonster( const string& in)", asFUNCTION(FindeTypName<MonsterObjekt>));
    Global("MonsterObjekt@ FindeMonster( uint)", asFUNCTION(FindeTypId<MonsterObjekt>));
    Global("LichtObjekt@ FindeLicht( const string& in)", asFUNCTION(FindeTypName<LichtObjekt>));
    Global("LichtObjekt@ FindeLicht( uint)", asFUNCTION(FindeTypId<LichtObjekt>));
    Global("MenschObjekt@ FindeMensch( const string& in)", asFUNCTION(FindeTypName<MenschObjekt>));
    Global("MenschObjekt@ FindeMensch( uint)", asFUNCTION(FindeTypId<MenschObjekt>));
    Global("GeschuetzObjekt@ FindeGeschuetz( const string& in)", asFUNCTION(FindeTypName<GeschuetzObjekt>));
    Global("GeschuetzObjekt@ FindeGeschuetz( uint)", asFUNCTION(FindeTypId<GeschuetzObjekt>));
    Global("FahrzeugObjekt@ FindeFahrzeug( const string& in)", asFUNCTION(FindeTypName<FahrzeugObjekt>));
    Global("FahrzeugObjekt@ FindeFahrzeug( uint)", asFUNCTION(FindeTypId<FahrzeugObjekt>));
    Global("TriggerObjekt@ FindeTrigger( const string& in)", asFUNCTION(FindeTypName<TriggerObjekt>));
    Global("TriggerObjekt@ FindeTrigger( uint)", asFUNCTION(FindeTypId<TriggerObjekt>));

    // The downcasts. Blockers have none: scripts reach them by name.
    Global("SpielerObjekt@ CastZuSpieler( BasisObjekt@)", asFUNCTION(CastZu<SpielerObjekt>));
    Global("DekoObjekt@ CastZuDeko( BasisObjekt@)", asFUNCTION(CastZu<DekoObjekt>));
    Global("LichtGranateObjekt@ CastZuLichtGranate( BasisObjekt@)", asFUNCTION(CastZu<LichtGranateObjekt>));
    Global("FlammenwerferSchussObjekt@ CastZuFlammenwerferSchuss( BasisObjekt@)",
           asFUNCTION(CastZu<FlammenwerferSchussObjekt>));
    Global("BrrzlObjekt@ CastZuBrrzl( BasisObjekt@)", asFUNCTION(CastZu<BrrzlObjekt>));
    Global("FahrbarObjekt@ CastZuFahrbar( BasisObjekt@)", asFUNCTION(CastZu<FahrbarObjekt>));
    Global("WurmSegmentObjekt@ CastZuWurmSegment( BasisObjekt@)", asFUNCTION(CastZu<WurmSegmentObjekt>));
    Global("MonsterObjekt@ CastZuMonster( BasisObjekt@)", asFUNCTION(CastZu<MonsterObjekt>));
    Global("LichtObjekt@ CastZuLicht( BasisObjekt@)", asFUNCTION(CastZu<LichtObjekt>));
    Global("MenschObjekt@ CastZuMensch( BasisObjekt@)", asFUNCTION(CastZu<MenschObjekt>));
    Global("GeschuetzObjekt@ CastZuGeschuetz( BasisObjekt@)", asFUNCTION(CastZu<GeschuetzObjekt>));
    Global("FahrzeugObjekt@ CastZuFahrzeug( BasisObjekt@)", asFUNCTION(CastZu<FahrzeugObjekt>));
    Global("TriggerObjekt@ CastZuTrigger( BasisObjekt@)", asFUNCTION(CastZu<TriggerObjekt>));
}
}
