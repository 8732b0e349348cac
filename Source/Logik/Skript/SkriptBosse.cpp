// SkriptBosse.cpp -- what scripts steer of chains: linking segments, their size, definition and colour.
#include "Skript/SkriptBosse.h"

#include "Bosse/WurmSegmentObjekt.h"
#include "Skript/SkriptNatives.h"

using namespace AngelScript;

namespace Logik
{
namespace
{
using SkriptNatives::Methode;
using SkriptNatives::Mitglied;

// A null handle raises the script exception; links that would close a loop are refused quietly.
void VerbindeMit(WurmSegmentObjekt* vorgaenger, WurmSegmentObjekt* segment)
{
    if (SkriptNatives::HandleGesetzt(vorgaenger))
        segment->VerbindeMit(vorgaenger);
}
void TueNichts(const TVektor&, const TVektor&, WurmSegmentObjekt*) {}
}

void RegistriereWurmSegmentSkript(const char* typ)
{
    Methode(typ, "void VerbindeMit( WurmSegmentObjekt@ vorgaenger)", asFUNCTION(VerbindeMit));
    Mitglied(typ, "void LoeseVerbindung()", asMETHOD(WurmSegmentObjekt, LoeseVerbindung));
    Methode(typ, "void AddKraft( const TVektor& in wo, const TVektor& in kraft)", asFUNCTION(TueNichts));
    Methode(typ, "void AddImpuls( const TVektor& in wo, const TVektor& in impuls)", asFUNCTION(TueNichts));
    Mitglied(typ, "void SetGroesse( const TVektor& in NeueGroesse)", asMETHOD(WurmSegmentObjekt, SetGroesse));
    Mitglied(typ, "const TVektor& GetGroesse() const", asMETHOD(WurmSegmentObjekt, GetGroesse));
    Mitglied(typ, "void SetObjektDef( const string& in ObjektDef)", asMETHOD(WurmSegmentObjekt, SetObjektDef));
    Mitglied(typ, "void SetFarbe( const TAlphaFarbe& in Farbe)", asMETHOD(WurmSegmentObjekt, SetFarbe));
    Mitglied(typ, "const TAlphaFarbe& GetFarbe() const", asMETHOD(WurmSegmentObjekt, GetFarbe));
    Mitglied(typ, "WurmSegmentObjekt@ GetVorgaenger() const", asMETHOD(WurmSegmentObjekt, GetVorgaenger));
    Mitglied(typ, "WurmSegmentObjekt@ GetNachfolger() const", asMETHOD(WurmSegmentObjekt, GetNachfolger));
}
}
