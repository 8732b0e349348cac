// SpielstandFuzzHilfe.h -- the fuzz input as a save file, unpacked as the profile's storage unpacks it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "FuzzEingabe.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Profil/SpielstandDatei.h"

// False for an input above the bound and for a file the container reader refuses.
inline bool EntpackeFuzzSpielstand(const uint8_t* daten, size_t groesse, TSpeicher& inhalt)
{
    TSpeicher datei;
    if (!LadeFuzzEingabe(datei, daten, groesse, 1u << 20))
        return false;
    try
    {
        Logik::EntpackeSpielstand(datei, inhalt, "fuzz.save");
    }
    catch (const Quarn_Ausnahme&)
    {
        return false;
    }
    return true;
}
