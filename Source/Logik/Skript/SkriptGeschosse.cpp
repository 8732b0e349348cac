// SkriptGeschosse.cpp -- the thrown flare's velocity and a flame puff's level and velocity for scripts.
#include "Skript/SkriptGeschosse.h"

#include "Geschosse/FlammenwerferSchussObjekt.h"
#include "Geschosse/LichtGranateObjekt.h"
#include "Skript/SkriptNatives.h"

using namespace AngelScript;

namespace Logik
{
void SkriptGeschosse::LichtGranateMethoden(const char* typ)
{
    using SkriptNatives::Mitglied;
    Mitglied<&LichtGranateObjekt::GetTempo>(typ, "const TVektor& GetTempo()");
    Mitglied<&LichtGranateObjekt::SetTempo>(typ, "void SetTempo( const TVektor& in)");
}

void SkriptGeschosse::FlammenwerferSchussMethoden(const char* typ)
{
    SkriptNatives::Mitglied<&FlammenwerferSchussObjekt::SetWerte>(
        typ, "void SetWerte( uint Stufe, const TVektor& in Tempo)");
}
}
