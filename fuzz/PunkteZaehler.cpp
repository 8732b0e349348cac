// PunkteZaehler.cpp -- fuzzes the score counter's 'PUZA' record reader (part of a save game).
#include <cstdint>

#include "FuzzEingabe.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Welt/PunkteZaehler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    TSpeicher s;
    if (!LadeFuzzEingabe(s, daten, groesse, 1u << 16))
        return 0;
    Logik::PunkteZaehler z;
    z.punkte = 4711;
    try
    {
        z.Lade(s);
    }
    catch (const Quarn_Ausnahme&)
    {
        if (z.punkte != 4711 || z.anzahlLetzte != 0)
            __builtin_trap();
    }
    if (s.GetPosition() > s.GetGroesse() || z.anzahlLetzte > Logik::Punktestand::MaxLetzte)
        __builtin_trap();
    // A loaded state keeps counting without undefined arithmetic.
    z.AddPunkte(100, true);
    z.SetZeit(z.kombiEnde);
    return 0;
}
