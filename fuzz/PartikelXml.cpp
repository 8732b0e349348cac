// PartikelXml.cpp -- fuzz target: "Partikel.xml" documents read into the definition store.
#include <cstddef>
#include <cstdint>
#include <string>

#include <tinyxml.h>

#include "DefinitionenFuzzHilfe.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Speicher/XmlHelfer.h"

// Parses up to 64 KiB of text and hands its root element to the particle reader, with one sequence
// "s" registered beforehand so that a name can resolve. Text without a root element is skipped,
// and a Quarn_Ausnahme counts as a normal refusal.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    if (groesse > 1u << 16)
        return 0;
    FuzzGrafik f;
    f.grafik->sequenzen["s"].AddFrame(7, TZeit(1));
    TiXmlDocument dokument;
    XmlHelfer::ParseDokument(dokument, reinterpret_cast<const char*>(daten), groesse);
    if (const TiXmlElement* wurzel = dokument.RootElement())
        try
        {
            Logik::PartikelVerwaltung::LiesKonfig(wurzel);
        }
        catch (const Quarn_Ausnahme&)
        {
        }
    return 0;
}
