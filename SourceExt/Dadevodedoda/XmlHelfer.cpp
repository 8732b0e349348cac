// XmlHelfer.cpp -- required, typed attributes of XML definition files.
#include "XmlHelfer.h"

#include <string>

#include <boost/lexical_cast.hpp>
#include <tinyxml.h>

#include "FormatiereMeldung.h"
#include "Quarn_Ausnahme.h"
#include "TSpeicher.h"

namespace XmlHelfer
{
// False covers both an unreadable file and a parse error; only the second gets as far as Parse and
// leaves its cause in dokument.
bool LadeDokument(TiXmlDocument& dokument, const std::filesystem::path& pfad)
{
    TSpeicher text;
    if (!text.LadeDatei(pfad, 0))
        return false;
    dokument.Parse(reinterpret_cast<const char*>(text.GetDaten()), nullptr, TIXML_DEFAULT_ENCODING);
    return !dokument.Error();
}

// The text needs no terminator, since laenge bounds the copy and the appended zeros end it. Parse
// stops at the first zero byte, so text after an embedded one is not read.
bool ParseDokument(TiXmlDocument& dokument, const char* text, size_t laenge)
{
    std::string kopie(text, laenge);
    kopie.append(64, '\0');
    dokument.Parse(kopie.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    return !dokument.Error();
}

bool LadeDokumentOhneVerdichtung(TiXmlDocument& dokument, const std::filesystem::path& pfad)
{
    // The whitespace setting is static in TinyXML, not part of one document. The destructor sets
    // it to true on every way out, after the return value has been computed.
    struct OhneVerdichtung
    {
        OhneVerdichtung() { TiXmlBase::SetCondenseWhiteSpace(false); }
        ~OhneVerdichtung() { TiXmlBase::SetCondenseWhiteSpace(true); }
    } verdichtung;
    return LadeDokument(dokument, pfad);
}

template <class T>
T LiesAttribut(const TiXmlElement* element, const char* attribut)
{
    const char* text = element->Attribute(attribut);
    if (!text)
        QUARN_WIRF(FormatiereMeldung("Attribut \"%s\" erwartet in Element \"%s\".", attribut, element->Value()),
                   "XmlHelfer::LiesAttribut");
    // Strings skip the conversion, so blanks and an empty value come back unchanged; for the
    // number types an empty value or "12px" ends in the catch below.
    if constexpr (std::is_same_v<T, std::string>)
        return text;
    else
    {
        try
        {
            return boost::lexical_cast<T>(text);
        }
        catch (const boost::bad_lexical_cast& fehler)
        {
            QUARN_WIRF(FormatiereMeldung("Attribut \"%s\" in Node \"%s\" konnte nicht in Zieltyp konvertiert werden - %s",
                                         attribut, element->Value(), fehler.what()),
                       "XmlHelfer::LiesAttribut");
        }
    }
}

// The template body is visible only in this source file, so callers elsewhere can link just these
// instantiations; another T needs its own line here.
template int LiesAttribut<int>(const TiXmlElement*, const char*);
template unsigned LiesAttribut<unsigned>(const TiXmlElement*, const char*);
template float LiesAttribut<float>(const TiXmlElement*, const char*);
template std::string LiesAttribut<std::string>(const TiXmlElement*, const char*);
}
