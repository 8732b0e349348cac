// SkriptModul.cpp -- libFuzzer target: a script module built from arbitrary text through SkriptVerwaltung.
//
// The text goes the way level, tile and film scripts go: the "auto" rewrite, the nesting bound, the trial build
// in a throwaway copy of the process (plugged in as in the game), the engine's compiler with its messages
// formatted into log lines, then the module is discarded. Scripts are built, not run: arbitrary code may loop
// forever. Text nested beyond the bound is refused by our own check because AngelScript compiles nesting by
// recursion (deep brackets or chained conditionals overflow the stack, nested template arguments take
// exponential time); text the compiler ends the process on is refused when the copy does not come back.
#include <cstdint>
#include <string>

#include "Kern/Quarn_Ausnahme.h"
#include "Skript/SkriptVerwaltung.h"
#include "SkriptFuzzLog.h"

namespace
{
bool Starte()
{
    StarteFuzzLog();
    Logik::SkriptVerwaltung::Init();
    return true;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    static const bool gestartet = Starte();
    (void)gestartet;
    if (groesse > (64u << 10))
        return 0;
    const std::string text(reinterpret_cast<const char*>(daten), groesse);
    Logik::SkriptVerwaltung::ErzeugeModul("fuzz");
    try
    {
        Logik::SkriptVerwaltung::Kompiliere("fuzz", text);
    }
    catch (const Quarn_Ausnahme&)
    {
    }
    Logik::SkriptVerwaltung::VernichteModul("fuzz");
    return 0;
}
