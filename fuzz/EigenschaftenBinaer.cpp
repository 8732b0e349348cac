// EigenschaftenBinaer.cpp -- fuzzes the binary 'EIGN' reader; whatever it accepts must survive a round trip.
#include <cstdint>
#include <cstring>

#include "FuzzEingabe.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Speicher/TEigenschaften.h"
#include "Speicher/TEigenschaften_Serialisierung.h"
#include "Speicher/TSpeicher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    TSpeicher s;
    if (!LadeFuzzEingabe(s, daten, groesse, 1u << 20))
        return 0;
    TEigenschaften baum;
    try
    {
        TEigenschaften_Serialisierung::LiesBinaer(baum, s);
    }
    catch (const Quarn_Ausnahme&)
    {
        return 0;
    }
    // Accepted trees write the same bytes again after a second read.
    TSpeicher eins;
    TEigenschaften_Serialisierung::SchreibeBinaer(baum, eins);
    eins.Zurueckspulen();
    TEigenschaften zurueck;
    TEigenschaften_Serialisierung::LiesBinaer(zurueck, eins);
    TSpeicher zwei;
    TEigenschaften_Serialisierung::SchreibeBinaer(zurueck, zwei);
    if (!GleicheBytes(eins, zwei))
        __builtin_trap();
    TEigenschaften kopie = baum;
    (void)kopie.WertAlsText();
    return 0;
}
