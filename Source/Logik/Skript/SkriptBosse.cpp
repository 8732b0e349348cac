// SkriptBosse.cpp -- what scripts steer of chains: linking segments, their size, definition and colour.
#include "Skript/SkriptBosse.h"

#include "Bosse/WurmSegmentObjekt.h"
#include "Skript/SkriptNatives.h"

using namespace AngelScript;

namespace Logik
{
namespace
{
using SkriptNatives::Global;
using SkriptNatives::Methode;
using SkriptNatives::Mitglied;

constexpr const char* Typ = "WurmSegmentObjekt";

// A null handle raises the script exception; links that would close a loop are refused quietly.
void VerbindeMit(WurmSegmentObjekt* vorgaenger, WurmSegmentObjekt* segment)
{
    if (SkriptNatives::HandleGesetzt(vorgaenger))
        segment->VerbindeMit(vorgaenger);
}
void TueNichts(const TVektor&, const TVektor&, WurmSegmentObjekt*) {}
WurmSegmentObjekt* CastZuWurmSegment(BasisObjekt* objekt) { return dynamic_cast<WurmSegmentObjekt*>(objekt); }
}

void RegistriereWurmSegmentSkript()
{
    Methode(Typ, "void VerbindeMit( WurmSegmentObjekt@ vorgaenger)", asFUNCTION(VerbindeMit));
    Mitglied(Typ, "void LoeseVerbindung()", asMETHOD(WurmSegmentObjekt, LoeseVerbindung));
    Methode(Typ, "void AddKraft( const TVektor& in wo, const TVektor& in kraft)", asFUNCTION(TueNichts));
    Methode(Typ, "void AddImpuls( const TVektor& in wo, const TVektor& in impuls)", asFUNCTION(TueNichts));
    Mitglied(Typ, "void SetGroesse( const TVektor& in NeueGroesse)", asMETHOD(WurmSegmentObjekt, SetGroesse));
    Mitglied(Typ, "const TVektor& GetGroesse() const", asMETHOD(WurmSegmentObjekt, GetGroesse));
    Mitglied(Typ, "void SetObjektDef( const string& in ObjektDef)", asMETHOD(WurmSegmentObjekt, SetObjektDef));
    Mitglied(Typ, "void SetFarbe( const TAlphaFarbe& in Farbe)", asMETHOD(WurmSegmentObjekt, SetFarbe));
    Mitglied(Typ, "const TAlphaFarbe& GetFarbe() const", asMETHOD(WurmSegmentObjekt, GetFarbe));
    Mitglied(Typ, "WurmSegmentObjekt@ GetVorgaenger() const", asMETHOD(WurmSegmentObjekt, GetVorgaenger));
    Mitglied(Typ, "WurmSegmentObjekt@ GetNachfolger() const", asMETHOD(WurmSegmentObjekt, GetNachfolger));
    Global("WurmSegmentObjekt@ CastZuWurmSegment( BasisObjekt@)", asFUNCTION(CastZuWurmSegment));
}
}
