// XmlHelfer.cpp -- required, typed attributes of XML definition files.
#include "Speicher/XmlHelfer.h"

#include <cctype>
#include <cstring>
#include <string>

#include <boost/lexical_cast.hpp>
#include <tinyxml.h>

#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Speicher/TSpeicher.h"

namespace
{
// Element depth of a document as TinyXML 2.6 will recurse into it. TinyXML reads a C string that may run on
// past a zero when a UTF-8 lead byte or an entity steps over it, so the scan follows its stepping rules:
// names, comments, CDATA, unknown nodes and unquoted values byte by byte; text and quoted values by its
// character rule (UTF-8 lengths once the document is UTF-8, numeric entities up to their ';'). Where
// TinyXML would stop with an error the scan stops too: nothing after that point is parsed.
class TiefenMesser
{
public:
    TiefenMesser(const char* text, size_t laenge) : p(text), ende(text + laenge) {}

    // True when some element lies deeper than grenze.
    bool ZuTief(int grenze)
    {
        utf8 = Hat("\xEF\xBB\xBF");
        bool kodierungOffen = !utf8;
        int tiefe = 0;
        while (true)
        {
            Leerraum();
            if (Z(0) != '<')
                return false;
            if (tiefe > 0 && Z(1) == '/')
            {
                // The end tag: TinyXML wants the element's name, blanks and '>'; any other text is an error.
                p += 2;
                while (IstNamenZeichen(Z(0)))
                    ++p;
                Leerraum();
                if (Z(0) != '>')
                    return false;
                ++p;
                --tiefe;
                if (tiefe == 0)
                    continue;
                if (!Inhalt())
                    return false;
                continue;
            }
            if (HatKlein("<?xml"))
            {
                std::string kodierung;
                if (!Deklaration(kodierung))
                    return false;
                if (tiefe == 0 && kodierungOffen)
                {
                    kodierungOffen = false;
                    utf8 = kodierung.empty() || StartKlein(kodierung, "utf-8") || StartKlein(kodierung, "utf8");
                }
            }
            else if (Hat("<!--"))
            {
                if (!BisNach("-->", 4))
                    return false;
            }
            else if (Hat("<![CDATA["))
            {
                if (!BisNach("]]>", 9))
                    return false;
            }
            else if (IstNamenAnfang(Z(1)))
            {
                if (++tiefe > grenze)
                    return true;
                bool leer = false;
                if (!StartTag(leer))
                    return false;
                if (leer)
                    --tiefe;
            }
            else if (!BisNach(">", 1)) // an unknown node: "<!DOCTYPE ...>", "<?anders ...>", "<1>"
                return false;
            if (tiefe > 0 && !Inhalt())
                return false;
        }
    }

private:
    const char* p;
    const char* ende;
    bool utf8 = false;

    // Past the content TinyXML reads as zeros (the callers pad it).
    unsigned char Z(size_t i) const { return p + i < ende ? static_cast<unsigned char>(p[i]) : 0; }
    bool Hat(const char* s) const
    {
        for (size_t i = 0; s[i]; ++i)
            if (Z(i) != static_cast<unsigned char>(s[i]))
                return false;
        return true;
    }
    bool HatKlein(const char* s) const
    {
        for (size_t i = 0; s[i]; ++i)
            if (std::tolower(Z(i)) != s[i])
                return false;
        return true;
    }
    static bool StartKlein(const std::string& text, const char* s)
    {
        size_t i = 0;
        for (; s[i]; ++i)
            if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != s[i])
                return false;
        return true;
    }
    static bool IstLeer(unsigned char c) { return std::isspace(c) || c == '\n' || c == '\r'; }
    static bool IstNamenAnfang(unsigned char c) { return c >= 127 || std::isalpha(c) || c == '_'; }
    static bool IstNamenZeichen(unsigned char c)
    {
        return c >= 127 || std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == ':';
    }

    void Leerraum()
    {
        while (true)
        {
            if (utf8 && (Hat("\xEF\xBB\xBF") || Hat("\xEF\xBF\xBE") || Hat("\xEF\xBF\xBF")))
                p += 3;
            else if (Z(0) && IstLeer(Z(0)))
                ++p;
            else
                return;
        }
    }
    // Moves behind the next occurrence of marke, starting n bytes on; false when the text ends first.
    bool BisNach(const char* marke, size_t n)
    {
        p += n;
        while (Z(0) && !Hat(marke))
            ++p;
        if (!Z(0))
            return false;
        p += std::strlen(marke);
        return true;
    }
    // One character of text or of a quoted value; false where TinyXML's reading fails.
    bool Zeichen()
    {
        const unsigned char c = Z(0);
        const int laenge = utf8 ? TiXmlBase::utf8ByteTable[c] : 1;
        if (laenge == 0)
            return false;
        if (laenge > 1 || c != '&' || Z(1) != '#' || !Z(2))
        {
            p += laenge;
            return true;
        }
        // A numeric entity runs to the next ';' when the digits before it reach back to its 'x' or '#'.
        const bool hex = Z(2) == 'x';
        if (hex && !Z(3))
            return false;
        size_t semikolon = hex ? 3 : 2;
        while (Z(semikolon) && Z(semikolon) != ';')
            ++semikolon;
        if (!Z(semikolon))
            return false;
        for (size_t q = semikolon - 1; Z(q) != (hex ? 'x' : '#'); --q)
            if (!(std::isdigit(Z(q)) || (hex && std::isxdigit(Z(q)))))
                return false;
        p += semikolon + 1;
        return true;
    }
    bool Attribut(std::string* wert)
    {
        if (!IstNamenAnfang(Z(0)))
            return false;
        while (IstNamenZeichen(Z(0)))
            ++p;
        Leerraum();
        if (Z(0) != '=')
            return false;
        ++p;
        Leerraum();
        const unsigned char q = Z(0);
        if (q == '"' || q == '\'')
        {
            ++p;
            const char* start = p;
            while (Z(0) && Z(0) != q)
                if (!Zeichen())
                    return false;
            if (!Z(0) || !Z(1))
                return false;
            if (wert)
                wert->assign(start, p);
            ++p;
            return true;
        }
        const char* start = p;
        while (Z(0) && !IstLeer(Z(0)) && Z(0) != '/' && Z(0) != '>')
        {
            if (Z(0) == '"' || Z(0) == '\'')
                return false;
            ++p;
        }
        if (wert)
            wert->assign(start, p);
        return Z(0) != 0;
    }
    bool StartTag(bool& leer)
    {
        ++p;
        while (IstNamenZeichen(Z(0)))
            ++p;
        while (true)
        {
            Leerraum();
            if (!Z(0))
                return false;
            if (Z(0) == '/')
            {
                if (Z(1) != '>')
                    return false;
                p += 2;
                leer = true;
                return true;
            }
            if (Z(0) == '>')
            {
                ++p;
                return true;
            }
            if (!Attribut(nullptr))
                return false;
        }
    }
    bool Deklaration(std::string& kodierung)
    {
        p += 5;
        while (Z(0))
        {
            if (Z(0) == '>')
            {
                ++p;
                return true;
            }
            Leerraum();
            const bool istKodierung = HatKlein("encoding");
            if (HatKlein("version") || istKodierung || HatKlein("standalone"))
            {
                std::string wert;
                if (!Attribut(&wert))
                    return false;
                if (istKodierung)
                    kodierung = wert;
            }
            else
                while (Z(0) && Z(0) != '>' && !IstLeer(Z(0)))
                    ++p;
        }
        return false;
    }
    // Text up to the next '<' (or the end tag), as an element's content; false when the text ends first.
    bool Inhalt()
    {
        Leerraum();
        while (Z(0) && Z(0) != '<')
            if (!Zeichen())
                return false;
        return Z(0) != 0;
    }
};
}

namespace XmlHelfer
{
bool LadeDokument(TiXmlDocument& dokument, const std::filesystem::path& pfad)
{
    TSpeicher text;
    if (!text.LadeDatei(pfad, 0))
        return false;
    if (TiefenMesser(reinterpret_cast<const char*>(text.GetDaten()), text.GetGroesse()).ZuTief(MaxTiefe))
    {
        gKonsole.Print("!XmlHelfer - \"%s\" tiefer als %d Ebenen verschachtelt, nicht geladen.", pfad.c_str(),
                       MaxTiefe);
        return false;
    }
    dokument.Parse(reinterpret_cast<const char*>(text.GetDaten()), nullptr, TIXML_DEFAULT_ENCODING);
    return !dokument.Error();
}

bool ParseDokument(TiXmlDocument& dokument, const char* text, size_t laenge)
{
    if (TiefenMesser(text, laenge).ZuTief(MaxTiefe))
    {
        gKonsole.Print("!XmlHelfer - Dokument tiefer als %d Ebenen verschachtelt, nicht geladen.", MaxTiefe);
        return false;
    }
    std::string kopie(text, laenge);
    kopie.append(64, '\0');
    dokument.Parse(kopie.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    return !dokument.Error();
}

unsigned TextZuUnsigned(const char* text)
{
    if (text[0] == '-')
        throw boost::bad_lexical_cast();
    return boost::lexical_cast<unsigned>(text);
}

bool LadeDokumentOhneVerdichtung(TiXmlDocument& dokument, const std::filesystem::path& pfad)
{
    struct OhneVerdichtung
    {
        OhneVerdichtung() { TiXmlBase::SetCondenseWhiteSpace(false); }
        ~OhneVerdichtung() { TiXmlBase::SetCondenseWhiteSpace(true); }
    } verdichtung;
    return LadeDokument(dokument, pfad);
}

template <class T> T LiesAttribut(const TiXmlElement* element, const char* attribut)
{
    const char* text = element->Attribute(attribut);
    if (!text)
        QUARN_WIRF(FormatiereMeldung("Attribut \"%s\" erwartet in Element \"%s\".", attribut, element->Value()),
                   "XmlHelfer::LiesAttribut");
    if constexpr (std::is_same_v<T, std::string>)
        return text;
    else
    {
        try
        {
            if constexpr (std::is_same_v<T, unsigned>)
                return TextZuUnsigned(text);
            else
                return boost::lexical_cast<T>(text);
        }
        catch (const boost::bad_lexical_cast& fehler)
        {
            QUARN_WIRF(
                FormatiereMeldung("Attribut \"%s\" in Node \"%s\" konnte nicht in Zieltyp konvertiert werden - %s",
                                  attribut, element->Value(), fehler.what()),
                "XmlHelfer::LiesAttribut");
        }
    }
}

template int LiesAttribut<int>(const TiXmlElement*, const char*);
template unsigned LiesAttribut<unsigned>(const TiXmlElement*, const char*);
template float LiesAttribut<float>(const TiXmlElement*, const char*);
template std::string LiesAttribut<std::string>(const TiXmlElement*, const char*);
}
