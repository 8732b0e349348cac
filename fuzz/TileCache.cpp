// TileCache.cpp -- fuzz target: "Tiles.defs" records read into the tile manager.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzEingabe.h"
#include "Kern/Quarn_Ausnahme.h"
#include "TileFuzzUmgebung.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    Logik::TileVerwaltung& tv = TileFuzz::Verwaltung();
    TSpeicher s;
    if (!LadeFuzzEingabe(s, daten, groesse, 1u << 20))
        return 0;
    try
    {
        tv.LiesDefs(s);
    }
    catch (const Quarn_Ausnahme&)
    {
        return 0;
    }
    // What was accepted has a mask for every tile, and writes a record that reads back to itself.
    for (auto it = tv.tiles.begin(); it != tv.tiles.end(); ++it)
        if (!tv.masken.IstBelegt(it.GetIndex()))
            __builtin_trap();
    TSpeicher erst;
    tv.SchreibeDefs(erst);
    erst.Zurueckspulen();
    tv.LiesDefs(erst);
    TSpeicher wieder;
    tv.SchreibeDefs(wieder);
    if (!GleicheBytes(erst, wieder))
        __builtin_trap();
    return 0;
}
