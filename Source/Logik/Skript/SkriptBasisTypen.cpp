// SkriptBasisTypen.cpp -- registers the console and the names of the value types, in the order scripts need.
#include "Skript/SkriptBasisTypen.h"

#include <string>

#include "Kern/TAlphaFarbe.h"
#include "Kern/TFarbe.h"
#include "Kern/TMatrix3x3.h"
#include "Kern/TMatrix4x4.h"
#include "Kern/TVektor.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Skript/SkriptKontingent.h"
#include "Skript/SkriptVerwaltung.h"

using namespace AngelScript;

namespace Logik
{
namespace
{
// Plain float data, so no destructor or assignment is needed (POD), and passed and returned by value in
// registers on x86-64, which the engine only does for classes flagged as all floats.
constexpr asDWORD WertTypFlags =
    asOBJ_VALUE | asOBJ_APP_CLASS | asOBJ_APP_CLASS_CONSTRUCTOR | asOBJ_POD | asOBJ_APP_CLASS_ALLFLOATS;

// Each call is one line of the log's own form, with its time prefix and line end: a script's text can neither run
// into the next line of the game's nor pass for one without a prefix, and it counts against the script's
// allowance, so a script that logs every frame cannot flood the log.
void KonsoleLog(const std::string& text, Quarn_Konsole*) { SkriptKontingent::SchreibeLog(text); }

void KonsoleLogDebug(const std::string& text, Quarn_Konsole*)
{
    if (t_debug.boolWert)
        SkriptKontingent::SchreibeLog(text);
}
}

void SkriptVerwaltung::RegistriereBasisTypen()
{
    SkriptBasisTypen::RegistriereKonsole();
    SkriptBasisTypen::RegistriereWertTypNamen();
    SkriptBasisTypen::RegistriereVektor();
    SkriptBasisTypen::RegistriereMatrix3x3();
    SkriptBasisTypen::RegistriereMatrix4x4();
    SkriptBasisTypen::RegistriereFarbe();
    SkriptBasisTypen::RegistriereAlphaFarbe();
    SkriptBasisTypen::RegistriereMathe();
}

namespace SkriptBasisTypen
{
void RegistriereKonsole()
{
    SkriptKontingent::RichteEin(SkriptVerwaltung::GetEngine());
    SkriptVerwaltung::RegistriereKlasse("Quarn_Konsole", 0, asOBJ_REF | asOBJ_NOHANDLE);
    SkriptVerwaltung::RegistriereKlassenmethode("Quarn_Konsole", "void Log( const string & in)", asFUNCTION(KonsoleLog),
                                                asCALL_CDECL_OBJLAST);
    SkriptVerwaltung::RegistriereKlassenmethode("Quarn_Konsole", "void LogDebug( const string & in)",
                                                asFUNCTION(KonsoleLogDebug), asCALL_CDECL_OBJLAST);
    SkriptVerwaltung::RegistriereGlobaleVariable("Quarn_Konsole Konsole", &gKonsole);
}

void RegistriereWertTypNamen()
{
    SkriptVerwaltung::RegistriereKlasse("TVektor", sizeof(TVektor), WertTypFlags);
    SkriptVerwaltung::RegistriereKlasse("TMatrix3x3", sizeof(TMatrix3x3), WertTypFlags);
    SkriptVerwaltung::RegistriereKlasse("TMatrix4x4", sizeof(TMatrix4x4), WertTypFlags);
    SkriptVerwaltung::RegistriereKlasse("TFarbe", sizeof(TFarbe), WertTypFlags);
    SkriptVerwaltung::RegistriereKlasse("TAlphaFarbe", sizeof(TAlphaFarbe), WertTypFlags);
}
}
}
