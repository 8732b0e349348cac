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
    // The call is made on the follower: b.VerbindeMit(a) makes a the predecessor of b. With a null
    // handle the existing link is left untouched.
    if (SkriptNatives::HandleGesetzt(vorgaenger))
        segment->VerbindeMit(vorgaenger);
}
// Accepts a point and a vector and leaves the segment as it is, so scripts that push a segment
// still compile but have no effect on it.
void TueNichts(const TVektor&, const TVektor&, WurmSegmentObjekt*) {}
}

void RegistriereWurmSegmentSkript(const char* typ)
{
    // Methode binds free functions that take the object last, Mitglied binds the class's own
    // member functions; a new entry must pick the one that fits.
    Methode<&VerbindeMit>(typ, "void VerbindeMit( WurmSegmentObjekt@ vorgaenger)");
    Mitglied<&WurmSegmentObjekt::LoeseVerbindung>(typ, "void LoeseVerbindung()");
    Methode<&TueNichts>(typ, "void AddKraft( const TVektor& in wo, const TVektor& in kraft)");
    Methode<&TueNichts>(typ, "void AddImpuls( const TVektor& in wo, const TVektor& in impuls)");
    Mitglied<&WurmSegmentObjekt::SetGroesse>(typ, "void SetGroesse( const TVektor& in NeueGroesse)");
    // The const reference lets scripts read the size without writing to it; changes go through
    // SetGroesse.
    Mitglied<&WurmSegmentObjekt::GetGroesse>(typ, "const TVektor& GetGroesse() const");
    Mitglied<&WurmSegmentObjekt::SetObjektDef>(typ, "void SetObjektDef( const string& in ObjektDef)");
    Mitglied<&WurmSegmentObjekt::SetFarbe>(typ, "void SetFarbe( const TAlphaFarbe& in Farbe)");
    Mitglied<&WurmSegmentObjekt::GetFarbe>(typ, "const TAlphaFarbe& GetFarbe() const");
    Mitglied<&WurmSegmentObjekt::GetVorgaenger>(typ, "WurmSegmentObjekt@ GetVorgaenger() const");
    Mitglied<&WurmSegmentObjekt::GetNachfolger>(typ, "WurmSegmentObjekt@ GetNachfolger() const");
}
}
