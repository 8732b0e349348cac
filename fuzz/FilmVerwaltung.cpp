// FilmVerwaltung.cpp -- libFuzzer target: a level's film definitions ('FMVW') read, their scripts generated and
// compiled against the game's interface, then saved and read back alike.
//
// The scripts are built, not run: arbitrary code may loop forever. Text nested beyond the compiler's bound is
// refused by the script manager's own check.
#include <cstdint>

#include "Film/FilmVerwaltung.h"
#include "FuzzEingabe.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptVerwaltung.h"
#include "SkriptFuzzLog.h"

namespace
{
bool Starte()
{
    StarteFuzzLog();
    Logik::SkriptVerwaltung::Init();
    Logik::SkriptHelfer::RegistriereSpielSchnittstelle();
    return true;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    static const bool gestartet = Starte();
    (void)gestartet;
    TSpeicher s;
    if (!LadeFuzzEingabe(s, daten, groesse, 16u << 10))
        return 0;
    Logik::FilmVerwaltung filme;
    try
    {
        filme.Lade(s);
    }
    catch (const Quarn_Ausnahme&)
    {
        return 0;
    }
    if (s.GetPosition() > s.GetGroesse())
        __builtin_trap();
    // Handles exist only for code that is there.
    for (const auto& [name, film] : filme.GetFilme())
        for (const Logik::FilmSchritt& schritt : film->schritte)
            if ((schritt.startCode.empty() && schritt.startFunktion) ||
                (schritt.signalCode.empty() && schritt.signalFunktion))
                __builtin_trap();
    if (!SpeichertStabil(filme))
        __builtin_trap();
    return 0;
}
