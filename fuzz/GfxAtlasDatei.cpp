// GfxAtlasDatei.cpp -- fuzz target: an atlas file loaded by its path, as the game loads its atlases: the pixels stay
// in the file, their place noted, and are read back from it when the atlas is drawn. The same bytes read from memory
// are the plain twin: the same answer, the same graphics, and once read back the same pixels.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "Bild/Quarn_GfxAtlas.h"
#include "FuzzEingabe.h"
#include "FuzzOrdner.h"
#include "Speicher/TSpeicher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    if (groesse > (1u << 20))
        return 0;
    const std::filesystem::path pfad = SchreibeFuzzDatei("atlas.bgfx", daten, groesse);
    Quarn_GfxAtlas ausDatei;
    const bool dateiOk = ausDatei.Laden(pfad);
    TSpeicher s;
    LadeFuzzEingabe(s, daten, groesse, 1u << 20);
    Quarn_GfxAtlas ausSpeicher;
    if (ausSpeicher.Laden(s) != dateiOk)
        __builtin_trap();
    if (!dateiOk)
        return 0;
    const Quarn_Bild& bild = ausDatei.bild;
    // An atlas with an image leaves its pixels in the file until they are needed, then reads them from the
    // unchanged file.
    const bool flaeche = bild.breite > 0 && bild.hoehe > 0;
    if (bild.hoehe > 0 && (bild.pixel || !ausDatei.PixelInDatei()))
        __builtin_trap();
    if (!ausDatei.HolePixel() || (flaeche && (ausDatei.PixelInDatei() || !bild.pixel)))
        __builtin_trap();
    const Quarn_Bild& twin = ausSpeicher.bild;
    if (bild.breite != twin.breite || bild.hoehe != twin.hoehe || ausDatei.flags != ausSpeicher.flags)
        __builtin_trap();
    if (flaeche && (!twin.pixel || bild.pitch != twin.pitch ||
                    std::memcmp(bild.pixel, twin.pixel, size_t(bild.pitch) * bild.hoehe) != 0))
        __builtin_trap();
    if (ausDatei.grafiken.GetKapazitaet() != ausSpeicher.grafiken.GetKapazitaet())
        __builtin_trap();
    for (auto it = ausDatei.grafiken.begin(); it != ausDatei.grafiken.end(); ++it)
    {
        const uint32_t id = it.GetIndex();
        const Quarn_GfxAtlas::Eintrag* a = ausDatei.GetEintrag(id);
        const Quarn_GfxAtlas::Eintrag* b = ausSpeicher.GetEintrag(id);
        if (!a || !b || a->x != b->x || a->y != b->y || a->breite != b->breite || a->hoehe != b->hoehe)
            __builtin_trap();
        ausDatei.GetGrafikdaten(id);
    }
    return 0;
}
