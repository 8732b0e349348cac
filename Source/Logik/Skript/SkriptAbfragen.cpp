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
    // The world is tested first, as none may be running. The range is tested before the cast
    // because GetObjekt takes an int: a script's uint(-1) arrives as 0xFFFFFFFF and would turn
    // into a negative index, so it ends here as null, while 0x7FFFFFFF is the last id still passed
    // on.
    return welt && id <= 0x7FFFFFFFu ? welt->GetObjekt(int(id)) : nullptr;
}

BasisObjekt* FindeObjektName(const std::string& name) { return FindeObjektAnhandId(name); }

SpielerObjekt* GetSpieler1() { return Spieler(0); }

TVektor GetPos(const std::string& name)
{
    const BasisObjekt* objekt = FindeObjektAnhandId(name);
    // An unknown name gives a fixed point instead of an error, so a script cannot tell it from an
    // object standing at (-100, -100, 0). One that must know asks FindeObjekt and compares with
    // null.
    return objekt ? objekt->GetPosition() : TVektor(-100.0f, -100.0f, 0.0f);
}

uint32_t GetKinderAnzahl(const BasisObjekt* vater)
{
    // A handle that does not pass counts as childless, so a script's loop from 0 up to this count
    // simply does not run.
    return HandleGesetzt(vater) ? uint32_t(vater->GetKinder().size()) : 0u;
}

BasisObjekt* GetKind(const BasisObjekt* vater, uint32_t index)
{
    // The handle check has to stand first, since the size is read through the pointer. The index
    // is unsigned and needs only the upper bound: with three children 0 to 2 pass and 3 gives
    // null, with none even 0 does.
    if (!HandleGesetzt(vater) || index >= vater->GetKinder().size())
        return nullptr;
    return vater->GetKinder()[index];
}

// The lookup's result goes on unchecked, so CastZu must cope with null for a name nobody has.
template <class T> T* FindeTypName(const std::string& name) { return CastZu<T>(FindeObjektAnhandId(name)); }
// Going through FindeObjektId keeps its range check for the typed lookups too.
template <class T> T* FindeTypId(uint32_t id) { return CastZu<T>(FindeObjektId(id)); }
}

// AngelScript resolves the type names in a declaration as it is registered, so the object types
// and TVektor must be known to the engine before this runs.
void SkriptHelfer::RegistriereAbfragen()
{
    // The string must match the C++ signature: uint for uint32_t, @ for a pointer. Script
    // overloads share one name, but their C++ functions are named apart so that each address is
    // unambiguous as a template argument.
    Global<&FindeObjektId>("BasisObjekt@ FindeObjekt( uint Id)");
    Global<&FindeObjektName>("BasisObjekt@ FindeObjekt( const string& in Eigenname)");
    Global<&GetSpieler1>("SpielerObjekt@ GetSpieler()");
    // GetSpieler() and GetSpieler(0) give the same player, as the form without a parameter asks
    // for index 0.
    Global<&Spieler>("SpielerObjekt@ GetSpieler( uint)");
    Global<&GetPos>("TVektor GetPos( const string& in Eigenname)");
    Global<&GetKinderAnzahl>("uint GetKinderAnzahl( const BasisObjekt@ VaterObjekt)");
    Global<&GetKind>("BasisObjekt@ GetKind( const BasisObjekt@ VaterObjekt, uint Index)");

    // The typed lookups, by name and by id.
    Global<&FindeTypName<MonsterObjekt>>("MonsterObjekt@ FindeMonster( const string& in)");
    Global<&FindeTypId<MonsterObjekt>>("MonsterObjekt@ FindeMonster( uint)");
    Global<&FindeTypName<LichtObjekt>>("LichtObjekt@ FindeLicht( const string& in)");
    Global<&FindeTypId<LichtObjekt>>("LichtObjekt@ FindeLicht( uint)");
    Global<&FindeTypName<MenschObjekt>>("MenschObjekt@ FindeMensch( const string& in)");
    Global<&FindeTypId<MenschObjekt>>("MenschObjekt@ FindeMensch( uint)");
    Global<&FindeTypName<GeschuetzObjekt>>("GeschuetzObjekt@ FindeGeschuetz( const string& in)");
    Global<&FindeTypId<GeschuetzObjekt>>("GeschuetzObjekt@ FindeGeschuetz( uint)");
    Global<&FindeTypName<FahrzeugObjekt>>("FahrzeugObjekt@ FindeFahrzeug( const string& in)");
    Global<&FindeTypId<FahrzeugObjekt>>("FahrzeugObjekt@ FindeFahrzeug( uint)");
    Global<&FindeTypName<TriggerObjekt>>("TriggerObjekt@ FindeTrigger( const string& in)");
    Global<&FindeTypId<TriggerObjekt>>("TriggerObjekt@ FindeTrigger( uint)");

    // The downcasts. Blockers have none: scripts reach them by name.
    Global<&CastZu<SpielerObjekt>>("SpielerObjekt@ CastZuSpieler( BasisObjekt@)");
    Global<&CastZu<DekoObjekt>>("DekoObjekt@ CastZuDeko( BasisObjekt@)");
    Global<&CastZu<LichtGranateObjekt>>("LichtGranateObjekt@ CastZuLichtGranate( BasisObjekt@)");
    Global<&CastZu<FlammenwerferSchussObjekt>>("FlammenwerferSchussObjekt@ CastZuFlammenwerferSchuss( BasisObjekt@)");
    Global<&CastZu<BrrzlObjekt>>("BrrzlObjekt@ CastZuBrrzl( BasisObjekt@)");
    Global<&CastZu<FahrbarObjekt>>("FahrbarObjekt@ CastZuFahrbar( BasisObjekt@)");
    Global<&CastZu<WurmSegmentObjekt>>("WurmSegmentObjekt@ CastZuWurmSegment( BasisObjekt@)");
    // These last six classes have typed lookups as well; the cast serves a handle the script
    // already holds, such as one from GetKind.
    Global<&CastZu<MonsterObjekt>>("MonsterObjekt@ CastZuMonster( BasisObjekt@)");
    Global<&CastZu<LichtObjekt>>("LichtObjekt@ CastZuLicht( BasisObjekt@)");
    Global<&CastZu<MenschObjekt>>("MenschObjekt@ CastZuMensch( BasisObjekt@)");
    Global<&CastZu<GeschuetzObjekt>>("GeschuetzObjekt@ CastZuGeschuetz( BasisObjekt@)");
    Global<&CastZu<FahrzeugObjekt>>("FahrzeugObjekt@ CastZuFahrzeug( BasisObjekt@)");
    Global<&CastZu<TriggerObjekt>>("TriggerObjekt@ CastZuTrigger( BasisObjekt@)");
}
}
