// SkriptVerwaltung.cpp -- the script engine's start and stop, its message callback and the registration wrappers.
#include "Skript/SkriptVerwaltung.h"

#include <exception>
#include <new>

#include "Absturz/AbsturzFilter.h"
#include "Absturz/TFesterText.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Skript/SkriptFelder.h"
#include "Skript/SkriptZeichenketten.h"

using namespace AngelScript;

namespace Logik
{
asIScriptEngine* SkriptVerwaltung::engine = nullptr;
std::map<std::string, asIScriptModule*> SkriptVerwaltung::module;
std::vector<asIScriptContext*> SkriptVerwaltung::frei;
std::vector<asIScriptContext*> SkriptVerwaltung::benutzt;
std::map<asIScriptContext*, SkriptVerwaltung::Lauf> SkriptVerwaltung::laeufe;
std::map<std::string, std::string, std::less<>> SkriptVerwaltung::herkunft;
std::map<std::string, std::vector<SkriptQuellen::Abschnitt>, std::less<>> SkriptVerwaltung::abschnitte;

namespace
{
// The script in its run when the game crashed, for the crash report. Read in the signal handler: the engine's
// calls used here read the context and the function's line table, take no lock and allocate nothing; the
// thread's own data of the engine, which asGetActiveContext would otherwise make, was made at start.
void SkriptImAbsturz()
{
    asIScriptContext* kontext = asGetActiveContext();
    for (asUINT ebene = 0; kontext && ebene < kontext->GetCallstackSize(); ++ebene)
    {
        const char* sektion = nullptr;
        const int zeile = kontext->GetLineNumber(ebene, nullptr, &sektion);
        if (!sektion || !*sektion)
            continue;
        const asIScriptFunction* funktion = kontext->GetFunction(ebene);
        int skriptZeile = 0;
        const char* datei = nullptr;
        const char* skript = SkriptVerwaltung::FindeSkriptZeile(sektion, zeile, skriptZeile, datei);
        static TFesterText text;
        text.Leere();
        text.Text("!Absturz im Skript ").Text(funktion && funktion->GetName() ? funktion->GetName() : "?");
        text.Text(": Sektion ").Text(sektion);
        if (skript)
            text.Text(", Skript ").Text(skript);
        text.Text(" (Z: ").Dezimal(skriptZeile).Text(skript ? " im Skript" : "");
        text.Text(", Datei: \"").Text(datei && *datei ? datei : "unbekannt").Text("\")");
        SchreibeAbsturzZeile(text.CStr());
        return;
    }
}

// Left alone, the engine reports any exception a native throws as "Caught an exception from the application": the
// game's own say what went wrong.
void UebersetzeAusnahme(asIScriptContext* kontext, void*)
{
    try
    {
        throw;
    }
    catch (const Quarn_Ausnahme& ausnahme)
    {
        kontext->SetException(ausnahme.meldung.c_str());
    }
    catch (const std::exception& ausnahme)
    {
        kontext->SetException(ausnahme.what());
    }
    catch (...)
    {
    }
}
}

void SkriptVerwaltung::Init()
{
    gKonsole.PrintDebug("Skriptverwaltung wird initialisiert.");
    RichteSpeicherEin();
    engine = asCreateScriptEngine();
    if (!engine)
    {
        gKonsole.PrintDebug("!SkriptVerwaltung::Init(): asCreateScriptEngine() fehlgeschlagen.");
        QUARN_WIRF("AngelScript init failed", "Logik::SkriptVerwaltung::Init");
    }
    engine->SetMessageCallback(asFUNCTION(NachrichtenCallback), nullptr, asCALL_CDECL);
    RichteLaeufeEin();
    // Makes the engine's data of this thread, the one that runs the scripts, now rather than in a crash report.
    asGetActiveContext();
    SetAbsturzZusatz(&SkriptImAbsturz);

    // Many registered declarations take references without in/out ("const TVektor& Richtung").
    if (engine->SetEngineProperty(asEP_ALLOW_UNSAFE_REFERENCES, 1) < 0)
    {
        gKonsole.PrintDebug("?SkriptVerwaltung::Init(): Setzen von AngelScript auf unsichere Referenzen");
        gKonsole.PrintDebug("?                          fehlgeschlagen. Wenn das mal kein Aua macht.");
    }
    // Without a limit a script that recurses without end grows its context's stack until memory runs out. A run
    // through Fuehre stops one call short of it (the depth bound); this one stands for the runs outside it, which
    // end with the engine's "Stack overflow" exception, logged by their caller.
    engine->SetEngineProperty(asEP_MAX_CALL_STACK_SIZE, MaxAufruftiefe);
    // Grown one frame at a time, a context's call stack is copied whole at every call: its first recursion to the
    // limit would take seconds. Reserved at once it takes a few hundred kilobytes per pooled context.
    engine->SetEngineProperty(asEP_INIT_CALL_STACK_SIZE, MaxAufruftiefe);
    engine->SetTranslateAppExceptionCallback(asFUNCTION(UebersetzeAusnahme), nullptr, asCALL_CDECL);
    SkriptZeichenketten::Registriere(engine);
    SkriptFelder::Registriere(engine);
    RegistriereBasisTypen();
}

void SkriptVerwaltung::Schluss()
{
    gKonsole.PrintDebug("Skriptverwaltung wird geschlossen.");
    if (!engine)
        return;
    SetAbsturzZusatz(nullptr);
    BeendeLaeufe();
    // Every context holds a reference on the engine, and module names outlive nothing: without this the
    // engine would never be freed, and a later Init would lend contexts of the old engine.
    for (asIScriptContext* k : frei)
        k->Release();
    for (asIScriptContext* k : benutzt)
        k->Release();
    frei.clear();
    benutzt.clear();
    laeufe.clear();
    herkunft.clear();
    abschnitte.clear();
    module.clear();
    const int ergebnis = engine->ShutDownAndRelease();
    if (ergebnis < 0)
        gKonsole.Print("SkriptVerwaltung::Schluss(): Release() fehlgeschlagen mit Wert %d", ergebnis);
    engine = nullptr;
}

void SkriptVerwaltung::NachrichtenCallback(const asSMessageInfo* info, void*)
{
    if (!info)
        return;
    const char* text = info->message ? info->message : "";
    // In a module put together from scripts the line is the script's, and the script's file is named with it.
    const std::string abschnitt = info->section ? info->section : "";
    const Stelle stelle = FindeStelle(abschnitt, info->row);
    std::string wo = stelle.sektion + " (Z: " + stelle.zeile + ", S: " + std::to_string(info->col);
    if (stelle.sektion != abschnitt && !stelle.datei.empty())
        wo += ", Datei: \"" + stelle.datei + "\"";
    wo += ")";
    switch (info->type)
    {
    case asMSGTYPE_ERROR:
        gKonsole.Print("!Angelscript-Fehler in Sektion %s:", wo.c_str());
        gKonsole.Print("!  %s", text);
        break;
    case asMSGTYPE_WARNING:
        gKonsole.Print("?Angelscript-Warnung in Sektion %s:", wo.c_str());
        gKonsole.Print("?  %s", text);
        break;
    case asMSGTYPE_INFORMATION:
        gKonsole.Print("Angelscript-Info in Sektion %s:", wo.c_str());
        gKonsole.Print("  %s", text);
        break;
    default:
        gKonsole.Print("!Angelscript-Nachricht zu Sektion %s:", wo.c_str());
        gKonsole.Print("! %s", text);
        break;
    }
}

// Without an engine every wrapper counts as refused: its line is logged and nothing is touched.

void SkriptVerwaltung::RegistriereKlasse(const char* typ, int groesse, asDWORD flags)
{
    if (!engine || engine->RegisterObjectType(typ, groesse, flags) < 0)
        gKonsole.Print("!SkriptVerwaltung::RegistriereKlasse(): Registrierung der Klasse \"%s\" fehlgeschlagen", typ);
}

void SkriptVerwaltung::RegistriereKlassenvariable(const char* typ, const char* deklaration, int versatz)
{
    if (!engine || engine->RegisterObjectProperty(typ, deklaration, versatz) < 0)
        gKonsole.Print("!SkriptVerwaltung::RegistrierRegistriereKlassenvariableeKlasse(): Registrierung der Variable "
                       "\"%s\" der Klasse \"%s\" fehlgeschlagen",
                       deklaration, typ);
}

void SkriptVerwaltung::RegistriereKlassenmethode(const char* typ, const char* deklaration, const asSFuncPtr& funktion,
                                                 asDWORD konvention)
{
    if (!engine || engine->RegisterObjectMethod(typ, deklaration, funktion, konvention) < 0)
        gKonsole.Print("!SkriptVerwaltung::RegistriereKlassenmethode(): Registrierung der Methode \"%s\" der Klasse "
                       "\"%s\" fehlgeschlagen",
                       deklaration, typ);
}

void SkriptVerwaltung::RegistriereKlassenoperator(const char* typ, const char* deklaration, const asSFuncPtr& funktion,
                                                  asDWORD konvention)
{
    if (!engine || engine->RegisterObjectMethod(typ, deklaration, funktion, konvention) < 0)
        gKonsole.Print("!SkriptVerwaltung::RegistriereKlassenoperator(): Registrierung der Methode \"%s\" der Klasse "
                       "\"%s\" fehlgeschlagen",
                       deklaration, typ);
}

void SkriptVerwaltung::RegistriereKlassenverhalten(const char* typ, asEBehaviours art, const char* deklaration,
                                                   const asSFuncPtr& funktion)
{
    if (!engine || engine->RegisterObjectBehaviour(typ, art, deklaration, funktion, asCALL_CDECL_OBJLAST) < 0)
    {
        gKonsole.Print("!SkriptVerwaltung::RegistriereKlassenverhalten(): Registrierung eines Operators der Klasse "
                       "\"%s\" fehlgeschlagen",
                       typ);
        return;
    }
    if (art != asBEHAVE_CONSTRUCT && art != asBEHAVE_DESTRUCT && art != asBEHAVE_ADDREF && art != asBEHAVE_RELEASE)
        gKonsole.Print("!SkriptVerwaltung::RegistriereKlassenverhalten(): unbekannter Verhaltenstyp.");
}

void SkriptVerwaltung::RegistriereEnumTyp(const char* name)
{
    if (!engine || engine->RegisterEnum(name) < 0)
        gKonsole.Print("!SkriptVerwaltung::RegistriereEnumTyp(): Registrierung des Enum-Typs \"%s\" fehlgeschlagen",
                       name);
}

void SkriptVerwaltung::RegistriereEnumWert(const char* enumName, const char* wertName, int wert)
{
    if (!engine || engine->RegisterEnumValue(enumName, wertName, wert) < 0)
        gKonsole.Print("!SkriptVerwaltung::RegistriereEnumWert(): Registrierung des Enum-Werts \"%s::%s\" "
                       "fehlgeschlagen",
                       enumName, wertName);
}

void SkriptVerwaltung::RegistriereGlobaleFunktion(const char* deklaration, const asSFuncPtr& funktion)
{
    if (!engine || engine->RegisterGlobalFunction(deklaration, funktion, asCALL_CDECL) < 0)
        gKonsole.Print("!SkriptVerwaltung::RegistriereGlobaleFunktion(): Registrierung der globalen Funktion \"%s\" "
                       "fehlgeschlagen",
                       deklaration);
}

void SkriptVerwaltung::RegistriereGlobaleVariable(const char* deklaration, void* adresse)
{
    if (!engine || engine->RegisterGlobalProperty(deklaration, adresse) < 0)
        gKonsole.Print("!SkriptVerwaltung::RegistriereGlobaleVariable(): Registrierung der globalen Variable \"%s\" "
                       "fehlgeschlagen",
                       deklaration);
}

// The engine knows which context executes on this thread, nested runs and those it starts itself included.
bool SkriptVerwaltung::LaeuftEinSkript() { return asGetActiveContext() != nullptr; }
}
