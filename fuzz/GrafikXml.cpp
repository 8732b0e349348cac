// GrafikXml.cpp -- fuzz target: "Grafiken.xml" documents read into a graphics manager.
#include <cstddef>
#include <cstdint>
#include <string>

#include <tinyxml.h>

#include "DefinitionenFuzzHilfe.h"
#include "Quarn_Ausnahme.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    if (groesse > 1u << 16)
        return 0;
    FuzzGrafik f;
    TiXmlBase::SetCondenseWhiteSpace(false);
    TiXmlDocument dokument;
    // Zero-padded like the loader does, so TinyXML never reads past the end.
    std::string text(reinterpret_cast<const char*>(daten), groesse);
    text.append(64, '\0');
    dokument.Parse(text.c_str());
    TiXmlBase::SetCondenseWhiteSpace(true);
    if (const TiXmlElement* wurzel = dokument.RootElement())
        try
        {
            f.grafik->LiesKonfig(wurzel);
            for (const char* kontext : {"leicht", "basis"})
                f.grafik->SetObjektDefKontext(kontext);
        }
        catch (const Quarn_Ausnahme&)
        {
        }
    return 0;
}
