// TEigenschaften_SerialisierungXml.cpp -- reading property trees from XML files.
#include <boost/lexical_cast.hpp>
#include <cstring>
#include <tinyxml.h>
#include <vector>

#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Speicher/TEigenschaften.h"
#include "Speicher/TEigenschaften_Serialisierung.h"
#include "Speicher/TSpeicher.h"
#include "Speicher/XmlHelfer.h"

namespace
{
using TEigenschaften_Serialisierung::MaxTiefe;

// The blank-separated numbers of a vector or colour; any other count does not convert.
std::vector<float> Zahlen(const std::string& text, size_t anzahl)
{
    std::vector<float> zahlen;
    size_t pos = 0;
    while (pos < text.size())
    {
        const size_t ende = text.find_first_of(" \t\r\n", pos);
        const std::string stueck = text.substr(pos, ende == std::string::npos ? std::string::npos : ende - pos);
        // Neighbouring blanks yield empty pieces, which are skipped: "1  2 3" splits into "1", "",
        // "2" and "3" and gives three numbers.
        if (!stueck.empty())
            zahlen.push_back(boost::lexical_cast<float>(stueck));
        // Continues behind the blank; after the last piece it takes the text's size, which ends
        // the loop.
        pos = ende == std::string::npos ? text.size() : ende + 1;
    }
    // Throws the same type as a failed lexical_cast, so the one handler in SetzeWertAusText
    // reports a wrong count and a bad number alike.
    if (zahlen.size() != anzahl)
        throw boost::bad_lexical_cast();
    return zahlen;
}

// Sets the element's own value first, then recurses through the child elements in document order,
// counting levels from 0 at the element first passed in.
void LiesElement(TEigenschaften& knoten, const TiXmlElement* element, int tiefe)
{
    if (tiefe > MaxTiefe)
        QUARN_WIRF("Datei nicht geladen", "TEigenschaften_Serialisierung::LiesXmlElement");
    // Only the very first child node can supply the value; text that follows a child element is
    // not read.
    const TiXmlNode* erstes = element->FirstChild();
    if (erstes && erstes->ToText())
        TEigenschaften_Serialisierung::SetzeWertAusText(knoten, element->Attribute("typ"), erstes->ValueStr());
    for (const TiXmlElement* kind = element->FirstChildElement(); kind; kind = kind->NextSiblingElement())
    {
        auto eintrag = knoten.GetKinder().Einfuegen({kind->ValueStr(), TEigenschaften(kind->ValueStr())});
        LiesElement(eintrag.first->second, kind, tiefe + 1);
    }
}
}

namespace TEigenschaften_Serialisierung
{
void LadeEigenschaftenAusXml(TEigenschaften& knoten, const std::filesystem::path& pfad)
{
    TiXmlDocument dokument;
    // A failed load and a document without any element both end as a null root and share the error
    // path below.
    const TiXmlElement* wurzel = XmlHelfer::LadeDokument(dokument, pfad) ? dokument.FirstChildElement() : nullptr;
    if (!wurzel)
    {
        // The exception's text names no file, and a start that ends on it must say which one is broken.
        if (dokument.Error())
            gKonsole.Print("!TEigenschaften_Serialisierung::LadeEigenschaftenAusXml(): \"%s\", Zeile %d: %s",
                           pfad.string().c_str(), dokument.ErrorRow(), dokument.ErrorDesc());
        else
            gKonsole.Print("!TEigenschaften_Serialisierung::LadeEigenschaftenAusXml(): \"%s\" nicht lesbar oder leer.",
                           pfad.string().c_str());
        QUARN_WIRF("Datei nicht geladen", "TEigenschaften_Serialisierung::LadeEigenschaftenAusXml");
    }
    // The root element belongs to dokument, so the whole tree is read while that local is still
    // alive.
    LiesXmlElement(knoten, wurzel);
}

void LiesXmlElement(TEigenschaften& knoten, const TiXmlElement* element) { LiesElement(knoten, element, 0); }

// Picks the conversion by type name. Each text is converted before Set is called, so one that
// lexical_cast rejects leaves the node's old value in place.
void SetzeWertAusText(TEigenschaften& knoten, const char* typ, const std::string& text)
{
    // A std::string must not be built from a null pointer. A missing type becomes the empty name,
    // which matches no branch and falls through to float, as an unknown name does.
    const std::string art = typ ? typ : "";
    try
    {
        if (art == "TVektor")
        {
            // Zahlen returns exactly the requested count or throws, so the indices below are in
            // range.
            const std::vector<float> z = Zahlen(text, 3);
            knoten.Set<TVektor>("", TVektor(z[0], z[1], z[2]));
        }
        else if (art == "TAlphaFarbe")
        {
            const std::vector<float> z = Zahlen(text, 4);
            knoten.Set<TAlphaFarbe>("", TAlphaFarbe(z[0], z[1], z[2], z[3]));
        }
        else if (art == "string")
            knoten.Set<std::string>("", text);
        else if (art == "int")
            knoten.Set<int>("", boost::lexical_cast<int>(text));
        else if (art == "unsigned int")
            knoten.Set<unsigned>("", XmlHelfer::TextZuUnsigned(text.c_str()));
        else
            knoten.Set<float>("", boost::lexical_cast<float>(text));
    }
    catch (const boost::bad_lexical_cast& fehler)
    {
        // An engine exception, so a broken definition file stops its loader with a message, not the process.
        QUARN_WIRF(FormatiereMeldung("Wert \"%s\" in Node \"%s\" konnte nicht in Typ \"%s\" konvertiert werden - %s",
                                     text.c_str(), knoten.GetName().c_str(), typ ? typ : "float", fehler.what()),
                   "TEigenschaften_Serialisierung::SetzeWertAusText");
    }
}
}
