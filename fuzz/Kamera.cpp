// Kamera.cpp -- fuzz target: the story camera's 'KAES' state read from a save game.
#include <cstdint>

#include "FuzzEingabe.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Welt/Kamera.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    TSpeicher s;
    if (!LadeFuzzEingabe(s, daten, groesse, 1u << 12))
        return 0;
    Logik::Kamera k;
    try
    {
        k.LadeZustand(s);
    }
    catch (const Quarn_Ausnahme&)
    {
        if (k.folgeId != -1 || k.zoom != 1.0f)
            __builtin_trap();
        return 0;
    }
    if (s.GetPosition() > s.GetGroesse() || k.folgeObjekt)
        __builtin_trap();
    return 0;
}
