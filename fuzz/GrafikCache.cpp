// GrafikCache.cpp -- fuzz target: "Grafik.defs" records read into a graphics manager.
#include <cstddef>
#include <cstdint>

#include "DefinitionenFuzzHilfe.h"
#include "FuzzEingabe.h"
#include "Kern/Quarn_Ausnahme.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    TSpeicher s;
    if (!LadeFuzzEingabe(s, daten, groesse, 1u << 20))
        return 0;
    FuzzGrafik f;
    try
    {
        f.grafik->LiesDefs(s);
        // What was accepted must be writable and answer its look-ups.
        TSpeicher t;
        f.grafik->SchreibeDefs(t);
        for (const auto& [name, def] : f.grafik->aktiveDefs)
            for (const auto& [n, sequenz] : def.sequenzen)
                f.grafik->GetSequenzName(sequenz);
    }
    catch (const Quarn_Ausnahme&)
    {
    }
    return 0;
}
