// BildEffekt.cpp -- fuzzes the reader of picture-effect files (".effekt"): a description it accepts only names
// sources that exist, draws only into temporary textures and divides by nothing below 1.
#include <cstddef>
#include <cstdint>

#include <tinyxml.h>

#include "Kern/Quarn_Ausnahme.h"
#include "Speicher/XmlHelfer.h"
#include "Zeichnen/BildEffekt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    if (groesse > 1u << 16)
        return 0;
    TiXmlDocument dokument;
    if (!XmlHelfer::ParseDokument(dokument, reinterpret_cast<const char*>(daten), groesse) || !dokument.RootElement())
        return 0;
    Logik::BildEffekt effekt(Logik::BildEffekt::Mittel{});
    try
    {
        effekt.LiesBeschreibung(dokument.RootElement());
    }
    catch (const Quarn_Ausnahme&)
    {
        return 0;
    }
    for (const Logik::BildEffekt::Stufe& s : effekt.stufen)
    {
        for (int32_t i : s.eingaben)
            if (i < 0 || size_t(i) >= effekt.quellen.size())
                __builtin_trap();
        if (s.ausgabe != -1 && (s.ausgabe < 0 || size_t(s.ausgabe) >= effekt.quellen.size() ||
                                !effekt.quellen[size_t(s.ausgabe)].temporaer))
            __builtin_trap();
    }
    for (const Logik::BildEffekt::Quelle& q : effekt.quellen)
        if (q.xTeiler < 1 || q.yTeiler < 1)
            __builtin_trap();
    return 0;
}
