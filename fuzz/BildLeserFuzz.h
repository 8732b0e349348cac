// BildLeserFuzz.h -- the body the image reader targets share: read, then deep-copy and mip what was loaded.
#pragma once

#include "Bild/Quarn_Bild.h"
#include "FuzzEingabe.h"

// lade(bild, speicher) is one reader of the image class. Readers refuse bad data with false: an exception
// escaping one is a finding like a crash.
template <class Lade> int FuzzeBildLeser(const uint8_t* daten, size_t groesse, Lade lade)
{
    TSpeicher speicher;
    if (!LadeFuzzEingabe(speicher, daten, groesse, 1u << 20))
        return 0;
    Quarn_Bild bild;
    if (lade(bild, speicher) && bild.pixel)
    {
        Quarn_Bild kopie = bild;
        kopie.ErzeugeMipMaps();
    }
    return 0;
}
