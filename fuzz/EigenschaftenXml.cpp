// EigenschaftenXml.cpp -- fuzzes reading property trees from XML documents and the typed attribute helpers.
#include <cstdint>
#include <string>
#include <tinyxml.h>

#include "Kern/Quarn_Ausnahme.h"
#include "Speicher/TEigenschaften.h"
#include "Speicher/TEigenschaften_Serialisierung.h"
#include "Speicher/XmlHelfer.h"

// Parses the input as XML and hands its first element to two readers in turn: the one that fills a
// property tree and the typed attribute helpers. A Quarn_Ausnahme from either counts as a normal
// refusal, so only a crash or some other exception ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    if (groesse > (64u << 10))
        return 0;
    TiXmlDocument dokument;
    const TiXmlElement* wurzel = XmlHelfer::ParseDokument(dokument, reinterpret_cast<const char*>(daten), groesse)
                                     ? dokument.FirstChildElement()
                                     : nullptr;
    if (!wurzel)
        return 0;
    TEigenschaften baum;
    try
    {
        TEigenschaften_Serialisierung::LiesXmlElement(baum, wurzel);
    }
    catch (const Quarn_Ausnahme&)
    {
    }
    for (const char* name : {"typ", "x", "name"})
    {
        try
        {
            XmlHelfer::LiesAttribut<int>(wurzel, name);
        }
        catch (const Quarn_Ausnahme&)
        {
        }
        // The int read has a try of its own, so a value it refuses still reaches the reads here.
        try
        {
            XmlHelfer::LiesAttribut<unsigned>(wurzel, name);
            XmlHelfer::LiesAttribut<float>(wurzel, name);
            XmlHelfer::LiesAttribut<std::string>(wurzel, name);
        }
        catch (const Quarn_Ausnahme&)
        {
        }
    }
    return 0;
}
