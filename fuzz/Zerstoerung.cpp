// Zerstoerung.cpp -- fuzz target: 'ZRST' records read into a world's destruction state, saved and read back stably.
#include <cstdint>

#include "FuzzEingabe.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Welt/Welt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    TSpeicher s;
    if (!LadeFuzzEingabe(s, daten, groesse, 1u << 16))
        return 0;
    static Logik::Welt welt;
    Logik::Zerstoerung z(&welt);
    try
    {
        z.Lade(s);
    }
    catch (const Quarn_Ausnahme&)
    {
        // A refused record leaves the state as it was.
        if (z.ereignisse.GetKapazitaet() != 0 || z.schadensVorrat != 0.0f)
            __builtin_trap();
        return 0;
    }
    if (s.GetPosition() > s.GetGroesse())
        __builtin_trap();
    if (!SpeichertStabil(z, &welt))
        __builtin_trap();
    return 0;
}
