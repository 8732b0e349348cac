// BildPNG.cpp -- fuzz target: the PNG reader on arbitrary bytes, then a deep copy of what it loaded.
#include "BildLeserFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    return FuzzeBildLeser(daten, groesse, [](Quarn_Bild& bild, TSpeicher& s) { return bild.LadePNG(s); });
}
