// ZielAnzeige.cpp -- fuzzes the objective markers' 'ZANZ' record reader (part of a save game).
#include <cstdint>

#include "FuzzEingabe.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Welt/Welt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    TSpeicher s;
    if (!LadeFuzzEingabe(s, daten, groesse, 1u << 16))
        return 0;
    Logik::Welt welt;
    welt.zielAnzeige.AddZiel(TVektor(1, 2, 3), TVektor(1, 1, 0), TAlphaFarbe(1, 1, 1, 1), "", TZeit(0));
    try
    {
        welt.zielAnzeige.Lade(s);
    }
    catch (const Quarn_Ausnahme&)
    {
        // A refused record leaves the markers as they were.
        if (!welt.zielAnzeige.GetZiele().IstBelegt(0) || welt.zielAnzeige.GetZiele()[0].position.y != 2.0f)
            __builtin_trap();
    }
    if (s.GetPosition() > s.GetGroesse())
        __builtin_trap();
    // Whatever was read must survive the next updates.
    welt.zielAnzeige.Bewege();
    welt.zielAnzeige.EntferneAlleZiele();
    welt.zielAnzeige.Bewege();
    return 0;
}
