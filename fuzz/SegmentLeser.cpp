// SegmentLeser.cpp -- fuzzes the typed reads of the buffer and the segment reader with a record of every kind.
#include <cstdint>
#include <string>

#include "FuzzEingabe.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Speicher/TSegmentLeser.h"

namespace
{
// Walks nested segments the way loaders do; the first byte of each step picks what to read next.
void Lies(TSpeicher& s, int tiefe)
{
    TSegmentLeser leser(s);
    leser.Init(0x4C45564C + uint32_t(tiefe), 0xFFFFFFFFu);
    for (int schritt = 0; schritt < 64 && s.GetRest() > 0; ++schritt)
    {
        uint32_t u;
        float f;
        TZeit z;
        TVektor v;
        TAlphaFarbe c;
        std::string text;
        bool b;
        switch (s.LiesByte() % 9)
        {
        case 0: leser >> u; break;
        case 1: leser >> f >> b; break;
        case 2: leser >> z; break;
        case 3: leser >> v >> c; break;
        case 4: leser >> text; break;
        case 5: s.LiesUInt64(); break;
        case 6: leser.LiesMarkierung(0x4D415050); break;
        case 7:
            if (tiefe < 8)
                Lies(s, tiefe + 1);
            break;
        default: leser.Ende(); return;
        }
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    TSpeicher s;
    if (!LadeFuzzEingabe(s, daten, groesse, 1u << 20))
        return 0;
    try
    {
        Lies(s, 0);
    }
    catch (const Quarn_Ausnahme&)
    {
    }
    if (s.GetPosition() > s.GetGroesse())
        __builtin_trap();
    return 0;
}
