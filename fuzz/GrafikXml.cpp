// GrafikXml.cpp -- fuzz target: "Grafiken.xml" documents read into a graphics manager.
#include <cstddef>
#include <cstdint>
#include <string>

#include <tinyxml.h>

#include "DefinitionenFuzzHilfe.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Speicher/XmlHelfer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    // Above the shipped Grafiken.xml (some 100 KB), which is in the corpus.
    if (groesse > 1u << 18)
        return 0;
    FuzzGrafik f;
    TiXmlBase::SetCondenseWhiteSpace(false);
    TiXmlDocument dokument;
    XmlHelfer::ParseDokument(dokument, reinterpret_cast<const char*>(daten), groesse);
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
