// Welt.cpp -- fuzz target: 'LEVL' level files read into a fresh world, which must then save and read back stably.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzEingabe.h"
#include "Kern/Quarn_Ausnahme.h"
#include "TileFuzzUmgebung.h"
#include "Welt/Welt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    TileFuzz::Verwaltung();
    TSpeicher s;
    if (!LadeFuzzEingabe(s, daten, groesse, 1u << 20))
        return 0;
    Logik::Welt w;
    try
    {
        w.LadeAusSpeicher(s);
    }
    catch (const Quarn_Ausnahme&)
    {
        if (w.laedt)
            __builtin_trap();
        return 0;
    }
    for (const Logik::BasisObjekt* o : w.GetObjekte())
        if (!o)
            __builtin_trap();
    // Large maps read from a few bytes only slow the run down from here on.
    if (w.karte.zellen.size() > (1u << 14))
        return 0;
    TSpeicher eins;
    w.Speichere(eins);
    eins.Zurueckspulen();
    Logik::Welt wieder;
    wieder.LadeAusSpeicher(eins);
    TSpeicher zwei;
    wieder.Speichere(zwei);
    if (!GleicheBytes(eins, zwei))
        __builtin_trap();
    return 0;
}
