// ZLibEntpacken.cpp -- fuzzes unpacking zlib streams into a buffer; packing the result must round-trip.
#include <cstdint>
#include <cstring>

#include "FuzzEingabe.h"
#include "Speicher/TSpeicher.h"
#include "Speicher/TSpeicherPacken.h"

// Unpacks the input into a buffer capped at 16 MiB and checks, even when unpacking fails, that
// neither the output size nor the read position passes its bound. Output of a successful run is
// packed, rewound and unpacked again, and must match byte for byte.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    TSpeicher quelle;
    if (!LadeFuzzEingabe(quelle, daten, groesse, 1u << 20))
        return 0;
    TSpeicher ziel;
    const bool ok = ZLib_Entpacken(quelle, ziel, 16u << 20);
    if (ziel.GetGroesse() > (16u << 20) || quelle.GetPosition() > quelle.GetGroesse())
        __builtin_trap();
    if (!ok)
        return 0;
    TSpeicher gepackt;
    TSpeicher zurueck;
    if (!ZLib_Packen(ziel, gepackt))
        __builtin_trap();
    gepackt.Zurueckspulen();
    if (!ZLib_Entpacken(gepackt, zurueck) || !GleicheBytes(zurueck, ziel))
        __builtin_trap();
    return 0;
}
