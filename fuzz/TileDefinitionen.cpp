// TileDefinitionen.cpp -- fuzz target: "Tiles.xml" documents loaded by the tile manager over a few small pictures.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/InhalteLader.h"
#include "Kern/Quarn_Ausnahme.h"
#include "TileFuzzUmgebung.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    Logik::TileVerwaltung& tv = TileFuzz::Verwaltung();
    if (groesse > (16u << 10))
        return 0;
    TileFuzz::SchreibeXml(std::string(reinterpret_cast<const char*>(daten), groesse));
    try
    {
        Logik::InhalteLader::LadeTiles(tv, true);
    }
    catch (const Quarn_Ausnahme&)
    {
    }
    // Whatever was loaded is consistent: every tile has its mask and its graphics.
    for (auto it = tv.tiles.begin(); it != tv.tiles.end(); ++it)
        if (!tv.masken.IstBelegt(it.GetIndex()) || !tv.farbAtlas->IstGrafik(it.GetIndex()))
            __builtin_trap();
    return 0;
}
