// BildDDS.cpp -- fuzz target: the DDS reader on arbitrary bytes, then a deep copy of what it loaded.
#include <cstddef>
#include <cstdint>

#include "Quarn_Ausnahme.h"
#include "Quarn_Bild.h"
#include "TSpeicher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    if (groesse > (1u << 20))
        return 0;
    TSpeicher speicher;
    speicher.SchreibeDaten(daten, uint32_t(groesse));
    speicher.Zurueckspulen();
    try
    {
        Quarn_Bild bild;
        if (bild.LadeDDS(speicher) && bild.pixel)
        {
            Quarn_Bild kopie = bild;
            kopie.ErzeugeMipMaps();
        }
    }
    catch (const Quarn_Ausnahme&)
    {
    }
    return 0;
}
