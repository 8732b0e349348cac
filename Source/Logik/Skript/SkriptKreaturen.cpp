// SkriptKreaturen.cpp -- the human companion's script type: its orders and the shared sets.
#include "Skript/SkriptKreaturen.h"

#include "Kreaturen/MenschObjekt.h"
#include "Skript/SkriptNatives.h"
#include "Skript/SkriptObjektSaetze.h"

using namespace AngelScript;

namespace Logik
{
void SkriptKreaturen::RegistriereMenschObjekt()
{
    using SkriptNatives::Mitglied;
    const char* typ = "MenschObjekt";
    SkriptVerwaltung::RegistriereKlasse(typ, 0, SkriptNatives::RefTypFlags);
    SkriptObjektSaetze::RegistriereCastZuMonster<MenschObjekt>(typ);
    SkriptObjektSaetze::RegistriereCastZuBasis<MenschObjekt>(typ);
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
    SkriptObjektSaetze::RegistriereBasisObjektSatz(typ);
    SkriptObjektSaetze::RegistriereMonsterObjektSatz(typ);
}
}
