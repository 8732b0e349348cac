// GfxAtlas.cpp -- fuzz target: atlas file bodies read into a texture-less atlas.
#include <cstddef>
#include <cstdint>

#include "Bild/Quarn_GfxAtlas.h"
#include "FuzzEingabe.h"
#include "Speicher/TSpeicher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    TSpeicher s;
    if (!LadeFuzzEingabe(s, daten, groesse, 1u << 24))
        return 0;
    Quarn_GfxAtlas atlas;
    if (atlas.Laden(s))
    {
        // A body that was accepted must be usable: its graphics readable, its atlas writable and tidy.
        for (auto it = atlas.grafiken.begin(); it != atlas.grafiken.end(); ++it)
            atlas.GetGrafikdaten(it.GetIndex());
        TSpeicher t;
        atlas.Speichern(t);
    }
    return 0;
}
