// StatischeRegistrierungHilfe.cpp -- a variable, a command and a log call from another translation unit's
// static initialisers, before main and in no guaranteed order relative to the engine's own.
#include "Kern/TZeit.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenBefehl.h"
#include "Konsole/Quarn_KonsolenVariable.h"

namespace
{
struct FruehesLog
{
    FruehesLog() { gKonsole.Print("vor dem Start"); }
} gFruehesLog;

void Nichts(const std::string&) {}
}

Quarn_KonsolenVariable test_statisch("test_statisch", true);
Quarn_KonsolenBefehl test_statisch_befehl("test_statisch_befehl", Nichts);
extern const TZeit gStatischeSekunde;
const TZeit gStatischeSekunde = TZeit::AusSekunden(1.0f);
