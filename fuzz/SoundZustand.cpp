// SoundZustand.cpp -- fuzzes the sound table's 'SOUN' record reader (the music of a save game).
#include <cstdint>

#include "FuzzEingabe.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Ton/SoundUntermalung.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    TSpeicher s;
    if (!LadeFuzzEingabe(s, daten, groesse, 1u << 16))
        return 0;
    // A fresh table each time: every read name that is new adds a slot.
    Logik::SoundUntermalung su;
    try
    {
        su.LadeZustand(s);
    }
    catch (const Quarn_Ausnahme&)
    {
        // A refused record must leave the table as it was.
        if (su.GetTabelle().size() != 60)
            __builtin_trap();
    }
    if (s.GetPosition() > s.GetGroesse() || su.GetTabelle().size() > 61)
        __builtin_trap();
    return 0;
}
