// Font3D.cpp -- fuzz target: "FNTH" font files read into a font, then text laid out with it.
#include <cstddef>
#include <cstdint>

#include "FuzzEingabe.h"
#include "Schrift/Quarn_Font3D.h"
#include "Speicher/TSpeicher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    TSpeicher s;
    if (!LadeFuzzEingabe(s, daten, groesse, 1u << 24))
        return 0;
    Quarn_Font3D font;
    if (font.Laden(s, "fuzz.fnt"))
    {
        font.SchreibeInRechteck(0, 0, 100, 40, "%s", "Ab c\xC3\xA4 \xD0\x96 defghijk lmnop\n..");
        font.SchreibeAusgerichtet(10, 10, "xyz");
    }
    return 0;
}
