// GrafikVerwaltungXml.cpp -- reading "Grafiken.xml": sequences, object definitions and their contexts.
#include "Inhalte/GrafikVerwaltung.h"

#include <tinyxml.h>

#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenArgumente.h"
#include "Logik.h"
#include "Speicher/XmlHelfer.h"

namespace Logik
{
namespace
{
// Exactly n numbers separated by blanks or commas in any mix, else nothing. The console splitter gives an
// empty argument where a comma follows a blank; such gaps are no numbers of their own.
bool LiesZahlen(const std::string& text, size_t n, float* ziel)
{
    const Quarn_KonsolenArgumente argumente(text);
    size_t gefunden = 0;
    for (size_t i = 0; i < argumente.Anzahl(); ++i)
    {
        // With n = 3, "1 ,2 3" splits into "1", "", "2" and "3"; the gap is passed over and three
        // numbers are found.
        if (argumente.texte[i].empty())
            continue;
        // The count is tested before the write below, so one number too many is refused instead of
        // landing behind the end of ziel.
        if (gefunden == n || !argumente.IstZahl(i))
            return false;
        ziel[gefunden++] = argumente.GetZahl(i);
    }
    // Too few numbers fail here, with ziel already partly written; callers must not use it after
    // false.
    return gefunden == n;
}

// Looks at direct children only and passes over those that are not text. gefunden tells a missing
// text from one that is empty.
std::string ErsterText(const TiXmlElement* element, bool& gefunden)
{
    for (const TiXmlNode* knoten = element->FirstChild(); knoten; knoten = knoten->NextSibling())
        if (const TiXmlText* text = knoten->ToText())
        {
            gefunden = true;
            return text->Value();
        }
    gefunden = false;
    return std::string();
}
}

// Reads the whole configuration and makes "basis" active. Errors are thrown part-way, with
// whatever was read until then left in place.
void GrafikVerwaltung::LadeXml()
{
    // LadePartikel reads this flag to choose between the particle cache and the particle XML.
    ausCache = false;
    // Needed even after LeereAtlantenUndQuellen: a LadeBinaer that failed half-way may have filled
    // some of the atlases.
    LeereAtlanten();
    LadeGrundgrafiken();
    // Indexing creates the four contexts where they are missing and keeps existing ones.
    // LadeObjektDef throws for a context that is not in the map, so this comes before LiesKonfig.
    for (const char* kontext : {"basis", "leicht", "schwer", "extrem"})
        kontexte[kontext];

    const std::string pfad = gDatenVerzeichnis + "Grafiken.xml";
    TiXmlDocument dokument;
    const bool gelesen = XmlHelfer::LadeDokumentOhneVerdichtung(dokument, pfad);
    if (!gelesen)
        QUARN_WIRF(FormatiereMeldung("Failed to open Object settings in \"%s\", line %d for reason \"%s\"",
                                     pfad.c_str(), dokument.Error() ? dokument.ErrorRow() : 0,
                                     dokument.Error() ? dokument.ErrorDesc() : "Failed to open file"),
                   "Logik::GrafikVerwaltung::Laden");
    const TiXmlElement* wurzel = dokument.RootElement();
    if (!wurzel)
        QUARN_WIRF(FormatiereMeldung("Grafikkonfig \"%s\" enthaelt nix", pfad.c_str()),
                   "Logik::GrafikVerwaltung::Laden");
    LiesKonfig(wurzel);
    // The order matters: GetObjektDef finds "defs" only after the context has filled the active
    // set. Without such a definition SpielDefs points at the default one, not at null.
    SetObjektDefKontext("basis");
    SpielDefs = GetObjektDef("defs");
}

// Works in document order, so an object used as a template has to stand before the one that copies
// it. An unknown element is only reported and skipped.
void GrafikVerwaltung::LiesKonfig(const TiXmlElement* wurzel)
{
    for (const TiXmlElement* kind = wurzel->FirstChildElement(); kind; kind = kind->NextSiblingElement())
    {
        const std::string art = kind->Value();
        if (art == "sequenz")
            LadeSequenz(kind, "");
        else if (art == "objekt")
            LadeObjektDef(kind, "", "basis");
        else
            gKonsole.Print("?GrafikVerwaltung::Laden(): Konfigdatei enthält unbekanntes Element \"%s\".", art.c_str());
    }
}

// The prefix keeps sequences of different objects apart: "auf" inside an object "Kiste" is held as
// "Kiste_auf", while one at the top level keeps its bare name.
const AnimSequenz& GrafikVerwaltung::LadeSequenz(const TiXmlElement* element, const std::string& praefix)
{
    const std::string name = praefix + XmlHelfer::LiesAttribut<std::string>(element, "name");
    // An existing entry is emptied and filled again at the same address, so pointers to it stay
    // valid. A repeated name therefore replaces the earlier frames.
    AnimSequenz& sequenz = sequenzen[name];
    sequenz.Leere();
    TZeit standardDauer = TZeit::AusSekunden(0.1f);
    if (element->Attribute("frameDauer"))
        standardDauer = TZeit::AusSekunden(XmlHelfer::LiesAttribut<float>(element, "frameDauer"));
    for (const TiXmlElement* bild = element->FirstChildElement("bild"); bild; bild = bild->NextSiblingElement("bild"))
    {
        const GrafikQuelle quelle = LiesGrafikQuelle(bild);
        const int32_t grafik = LadeGrafik(quelle);
        // A frame's own "dauer" goes before "frameDauer", which goes before 0.1 s. With
        // "frameDauer" 0.2 and three frames, the second having "dauer" 0.5, the total is 0.2 + 0.5
        // + 0.2 = 0.9 s.
        const TZeit dauer = bild->Attribute("dauer") ? TZeit::AusSekunden(XmlHelfer::LiesAttribut<float>(bild, "dauer"))
                                                     : standardDauer;
        sequenz.frames.push_back({grafik, dauer});
    }
    sequenz.BerechneGesamt();
    return sequenz;
}

// Reads one object into the given context and calls itself for nested "kontext" elements.
// Properties are written straight into the map, so those read before an exception remain.
void GrafikVerwaltung::LadeObjektDef(const TiXmlElement* element, const std::string& name, const std::string& kontext)
{
    const auto k = kontexte.find(kontext);
    if (k == kontexte.end())
        QUARN_WIRF(FormatiereMeldung("Unbekannter ObjektDef-Kontext \"%s\"", kontext.c_str()),
                   "Logik::GrafikVerwaltung::LadeObjektDef");
    // The name is empty for a top-level object, which carries it as an attribute; a nested context
    // gets the name of the object around it.
    const std::string defName = name.empty() ? XmlHelfer::LiesAttribut<std::string>(element, "name") : name;
    // Map nodes never move: the reference survives the insertions below.
    ObjektDef& def = k->second[defName];

    if (const char* vorlage = element->Attribute("kopieVon"))
    {
        // The template must already exist in the context being read; having it in another one is
        // not enough.
        if (!k->second.count(vorlage))
            QUARN_WIRF(FormatiereMeldung("Grafikkonfig: Vorlage \"%s\" für Objektdefinition \"%s\" nicht definiert.",
                                         vorlage, defName.c_str()),
                       "Logik::GrafikVerwaltung::LadeObjektDef");
        // Copied in each context that knows the template, so its difficulty values come along: a
        // template with entries in "basis" and "schwer" gives the new object both.
        for (auto& [kontextName, defs] : kontexte)
            if (const auto t = defs.find(vorlage); t != defs.end())
            {
                const ObjektDef kopie = t->second;
                defs[defName] = kopie;
            }
    }

    // Runs after the copy, which replaces the whole definition: the object's own properties thus
    // override those of the template, and in the other order they would be lost.
    for (const TiXmlElement* kind = element->FirstChildElement(); kind; kind = kind->NextSiblingElement())
    {
        const std::string schluessel = kind->Value();
        if (schluessel == "sequenz")
        {
            const std::string sequenzName = XmlHelfer::LiesAttribut<std::string>(kind, "name");
            // The object knows the sequence by its short name, while the manager holds it under
            // the prefixed one.
            def.SetSequenz(sequenzName, &LadeSequenz(kind, defName + "_"));
            continue;
        }
        if (schluessel == "kontext")
        {
            // Contexts nest one level deep only: inside "schwer" no further "kontext" element is
            // accepted.
            if (kontext != "basis")
                QUARN_WIRF(FormatiereMeldung("Grafiken.xml:%d: Subkontext innerhalb von Subkontext nicht möglich.",
                                             kind->Row()),
                           "Logik::GrafikVerwaltung::LadeObjektDef");
            // The nested values go into the other context under the same name, where
            // SetObjektDefKontext finds them and lays them over "basis".
            LadeObjektDef(kind, defName, XmlHelfer::LiesAttribut<std::string>(kind, "kontext"));
            continue;
        }
        const std::string typ = XmlHelfer::LiesAttribut<std::string>(kind, "typ");
        // Handled before "wert" is read below, because a string may stand as the element's text
        // and have no such attribute.
        if (typ == "string")
        {
            bool hatText;
            std::string wert = ErsterText(kind, hatText);
            // Text inside the element wins over the attribute; with neither, the property is set
            // to an empty string.
            if (!hatText)
                wert = kind->Attribute("wert") ? kind->Attribute("wert") : "";
            def.SetString(schluessel, wert);
            continue;
        }
        const std::string wert = XmlHelfer::LiesAttribut<std::string>(kind, "wert");
        if (typ == "float")
            def.SetFloat(schluessel, XmlHelfer::LiesAttribut<float>(kind, "wert"));
        else if (typ == "vektor")
        {
            float v[3];
            // All three numbers are required: "1, 2, 3" and "1 2 3" give the same vector, while "1
            // 2" throws instead of filling up with zeros.
            if (!LiesZahlen(wert, 3, v))
                QUARN_WIRF(FormatiereMeldung("Vektor-Eigenschaft \"%s\" erwartet drei durch Leer oder Komma getrennte "
                                             "Zahlen als Wert.",
                                             schluessel.c_str()),
                           "Logik::GrafikVerwaltung::LadeObjektDef");
            def.SetVektor(schluessel, TVektor(v[0], v[1], v[2]));
        }
        else if (typ == "farbe")
        {
            float f[4];
            if (!LiesZahlen(wert, 4, f))
                QUARN_WIRF(FormatiereMeldung("Farb-Eigenschaft \"%s\" erwartet vier durch Leer oder Komma getrennte "
                                             "Zahlen als Wert.",
                                             schluessel.c_str()),
                           "Logik::GrafikVerwaltung::LadeObjektDef");
            // The four numbers are passed on in the order of the file, with no range check or
            // scaling here.
            def.SetFarbe(schluessel, TAlphaFarbe(f[0], f[1], f[2], f[3]));
        }
        else if (typ == "zeit")
            def.SetZeit(schluessel, TZeit::AusSekunden(XmlHelfer::LiesAttribut<float>(kind, "wert")));
        else
            QUARN_WIRF(FormatiereMeldung("Objekt-Eigenschaft \"%s\" ist von unbekanntem Typ \"%s\".",
                                         schluessel.c_str(), typ.c_str()),
                       "Logik::GrafikVerwaltung::LadeObjektDef");
    }
}
}
