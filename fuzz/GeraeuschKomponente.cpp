// GeraeuschKomponente.cpp -- fuzzes the positional sound's 'GERK' record reader (object records), then saves what
// it read, reads that again and saves it alike.
#include <cstdint>

#include "FuzzEingabe.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Objekte/GeraeuschKomponente.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    TSpeicher s;
    if (!LadeFuzzEingabe(s, daten, groesse, 1u << 16))
        return 0;
    Logik::GeraeuschKomponente g;
    try
    {
        g.Lade(s, true);
    }
    catch (const Quarn_Ausnahme&)
    {
        return 0;
    }
    if (s.GetPosition() > s.GetGroesse())
        __builtin_trap();
    float abstand;
    TVektor richtung;
    g.Messe(TVektor(0, 0, 0), abstand, richtung);
    (void)g.Lautstaerke(abstand);
    TSpeicher eins;
    g.Speichere(eins, true);
    eins.Zurueckspulen();
    Logik::GeraeuschKomponente wieder;
    wieder.Lade(eins, true);
    TSpeicher zwei;
    wieder.Speichere(zwei, true);
    if (!GleicheBytes(eins, zwei))
        __builtin_trap();
    return 0;
}
