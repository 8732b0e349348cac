// SkriptKreaturen.cpp -- the player character's modes and weapon choice and the human companion's orders for scripts.
#include "Skript/SkriptKreaturen.h"

#include "Kreaturen/MenschObjekt.h"
#include "Objekte/SpielerObjekt.h"
#include "Skript/SkriptNatives.h"

using namespace AngelScript;

namespace Logik
{
// Registers by name on `typ`, which the engine must already know as an object type. Each
// declaration is what scripts compile against, so it changes together with the C++ method bound
// beside it.
void SkriptKreaturen::SpielerMethoden(const char* typ)
{
    using SkriptNatives::Mitglied;
    // Scripts pass a plain uint, so the script compiler holds the value to no set of modes.
    Mitglied<&SpielerObjekt::SetModus>(typ, "void SetModus( uint SpielerAktionen)");
    Mitglied<&SpielerObjekt::GetModus>(typ, "uint GetModus()");
    Mitglied<&SpielerObjekt::SetAktWaffe>(typ, "void SetAktWaffe( uint WaffeIndex)");
    Mitglied<&SpielerObjekt::GetAktWaffe>(typ, "uint GetAktWaffe()");
}

// These declarations name string and TVektor, so both must be registered with the engine before
// this runs.
void SkriptKreaturen::MenschMethoden(const char* typ)
{
    using SkriptNatives::Mitglied;
    Mitglied<&MenschObjekt::SpieleAnim>(
        typ, "void SpieleAnim( const string& in Anim, uint AnzWiederholung, const string& in SignalBeiEnde)");
    Mitglied<&MenschObjekt::GeheZu>(typ, "void GeheZu( const TVektor& in Wohin, const string& in SignalBeiAnkunft)");
    // The two literals join into one declaration; the space after the last "in" keeps it apart
    // from the parameter name.
    Mitglied<&MenschObjekt::SchiesseAuf>(
        typ, "void SchiesseAuf( const TVektor& in Position, const TVektor& in LaufStrecke, const string& in "
             "SignalBeiEnde)");
    Mitglied<&MenschObjekt::SetObjektDef>(typ, "void SetObjektDef( const string& in ObjektDef)");
    Mitglied<&MenschObjekt::SetModus>(typ, "void SetModus( uint Modus, uint ChefMonsterId)");
}
}
