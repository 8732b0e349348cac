// SkriptKreaturen.cpp -- the player character's modes and weapon choice and the human companion's orders for scripts.
#include "Skript/SkriptKreaturen.h"

#include "Kreaturen/MenschObjekt.h"
#include "Objekte/SpielerObjekt.h"
#include "Skript/SkriptNatives.h"

using namespace AngelScript;

namespace Logik
{
void SkriptKreaturen::SpielerMethoden(const char* typ)
{
    using SkriptNatives::Mitglied;
    Mitglied(typ, "void SetModus( uint SpielerAktionen)", asMETHOD(SpielerObjekt, SetModus));
    Mitglied(typ, "uint GetModus()", asMETHOD(SpielerObjekt, GetModus));
    Mitglied(typ, "void SetAktWaffe( uint WaffeIndex)", asMETHOD(SpielerObjekt, SetAktWaffe));
    Mitglied(typ, "uint GetAktWaffe()", asMETHOD(SpielerObjekt, GetAktWaffe));
}

void SkriptKreaturen::MenschMethoden(const char* typ)
{
    using SkriptNatives::Mitglied;
    Mitglied(typ, "void SpieleAnim( const string& in Anim, uint AnzWiederholung, const string& in SignalBeiEnde)",
             asMETHOD(MenschObjekt, SpieleAnim));
    Mitglied(typ, "void GeheZu( const TVektor& in Wohin, const string& in SignalBeiAnkunft)",
             asMETHOD(MenschObjekt, GeheZu));
    Mitglied(typ,
             "void SchiesseAuf( const TVektor& in Position, const TVektor& in LaufStrecke, const string& in "
             "SignalBeiEnde)",
             asMETHOD(MenschObjekt, SchiesseAuf));
    Mitglied(typ, "void SetObjektDef( const string& in ObjektDef)", asMETHOD(MenschObjekt, SetObjektDef));
    Mitglied(typ, "void SetModus( uint Modus, uint ChefMonsterId)", asMETHOD(MenschObjekt, SetModus));
}
}
