// PartikelVerwaltungXml.cpp -- reading "Partikel.xml": effects with templates and optional parameter groups.
#include "Inhalte/PartikelVerwaltung.h"

#include <tinyxml.h>

#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Logik.h"
#include "Speicher/XmlHelfer.h"

namespace Logik
{
namespace
{
// Handed to the exceptions as the place of the error, the same for each function here.
constexpr const char* Funktion = "Logik::PartikelVerwaltung::Laden";

float F(const TiXmlElement* e, const char* attribut) { return XmlHelfer::LiesAttribut<float>(e, attribut); }

// The attribute names are parameters because an element carries two vectors: "x", "y", "z" for the
// value and "zufx", "zufy", "zufz" for its spread. Farbe does the same for colours.
TVektor Vektor(const TiXmlElement* e, const char* x, const char* y, const char* z)
{
    return TVektor(F(e, x), F(e, y), F(e, z));
}

TAlphaFarbe Farbe(const TiXmlElement* e, const char* r, const char* g, const char* b, const char* a)
{
    return TAlphaFarbe(F(e, r), F(e, g), F(e, b), F(e, a));
}

// Replaces the animation as a whole: frames, frame time and repeat flag that came from a template
// are all overwritten, not added to.
void LiesGrafik(const TiXmlElement* e, Partikeleffektdefinition& d)
{
    d.mAnimFrameLaenge = F(e, "frameDauer");
    // The attribute counts by being there, whatever its value says.
    d.mWiederholt = e->Attribute("wiederholt") != nullptr;
    d.mAnimFrames.clear();
    GrafikVerwaltung* grafik = gGrafikVerwaltung;
    if (!grafik)
        QUARN_WIRF("Partikelgrafiken brauchen die Grafikverwaltung", Funktion);
    // A "ref" takes precedence, and "bild" children beside it are not read. Only the graphic ids
    // are taken from the sequence; the frame time remains the "frameDauer" read above. The
    // sequence must already be known, so the graphics are loaded before the particles.
    if (const TiXmlElement* ref = e->FirstChildElement("ref"))
    {
        const std::string name = XmlHelfer::LiesAttribut<std::string>(ref, "id");
        const AnimSequenz* sequenz = grafik->FindeSequenz(name);
        if (!sequenz)
            QUARN_WIRF(FormatiereMeldung("Partikeldefinition: verwiesene AnimSequenz \"%s\" nicht definiert.",
                                         name.c_str()),
                       Funktion);
        for (const AnimSequenz::Frame& frame : sequenz->frames)
            d.mAnimFrames.push_back(frame.grafik);
    }
    else
        for (const TiXmlElement* bild = e->FirstChildElement("bild"); bild; bild = bild->NextSiblingElement("bild"))
            d.mAnimFrames.push_back(grafik->LadeGrafik(LiesGrafikQuelle(bild)));
    // Reached by a "grafik" element without pictures and by a reference to an empty sequence. An
    // effect with no "grafik" element at all does not come through here.
    if (d.mAnimFrames.empty())
        QUARN_WIRF("Keine Partikel-Animframes definiert", Funktion);
}
}

// Adds to whatever the store holds, so the caller empties it first.
void PartikelVerwaltung::LadeXml()
{
    const std::string pfad = gDatenVerzeichnis + "Partikel.xml";
    TiXmlDocument dokument;
    // Loading can fail without a parser error being set; the fixed text then stands in for the
    // reason.
    if (!XmlHelfer::LadeDokument(dokument, pfad))
        QUARN_WIRF(FormatiereMeldung("Failed to open Tile settings in \"%s\" for reason \"%s\"", pfad.c_str(),
                                     dokument.Error() ? dokument.ErrorDesc() : "Failed to open file"),
                   Funktion);
    const TiXmlElement* wurzel = dokument.RootElement();
    if (!wurzel)
        QUARN_WIRF(FormatiereMeldung("Partikeldatei \"%s\" enthaelt nix", pfad.c_str()), Funktion);
    LiesKonfig(wurzel);
}

// The effects are read in file order, which decides both their ids and which templates are known.
// An unknown element is logged and skipped, and the rest is still read.
void PartikelVerwaltung::LiesKonfig(const TiXmlElement* wurzel)
{
    for (const TiXmlElement* kind = wurzel->FirstChildElement(); kind; kind = kind->NextSiblingElement())
    {
        const std::string art = kind->Value();
        if (art == "effekt")
            LadeEffekt(kind);
        else
            gKonsole.Print("?PartikelVerwaltung::Laden(): Datei enthält unbekanntes Element \"%s\".", art.c_str());
    }
}

void PartikelVerwaltung::LadeEffekt(const TiXmlElement* element)
{
    // The slot is taken before anything is read, so the id is settled early: in an empty store the
    // first effect gets 0, the next 1.
    const uint32_t id = Store().Einfuegen(Partikeleffektdefinition());
    // Nothing below inserts into the store, so the reference stays valid.
    Partikeleffektdefinition& d = Store()[id];

    if (const char* vorlage = element->Attribute("kopieVon"))
    {
        // The look-up sees the effects read so far, so a template has to stand further up in the
        // file. The effect's own name is entered only below and cannot be found here, unless an
        // earlier effect had the same one.
        const int32_t v = FindeDefinition(vorlage);
        if (v < 0 || !Store().IstBelegt(uint32_t(v)))
            QUARN_WIRF(FormatiereMeldung("Partikeldefinition: Vorlage \"%s\" nicht gefunden.", vorlage), Funktion);
        const Partikeleffektdefinition kopie = Store()[uint32_t(v)];
        d = kopie;
    }
    const char* name = element->Attribute("name");
    // Required with a template as well, because the copy has just brought the template's name
    // along.
    if (!name)
        QUARN_WIRF(FormatiereMeldung("Partikeldefinition auf Zeile %d gibt keinen Namen an", element->Row()), Funktion);
    d.name = name;
    // A repeated name passes to the later effect; the earlier one keeps its slot.
    Namen()[d.name] = int32_t(id);

    // Finds the first child of that name. Where there is none, the field keeps the template's
    // value or else the default: without "dauer", a copy of an effect lasting 3 seconds lasts 3,
    // and an effect without a template lasts 1.
    const auto kind = [&](const char* n) { return element->FirstChildElement(n); };
    if (const TiXmlElement* e = kind("dauer"))
        d.mEffektLaenge = F(e, "wert");
    if (const TiXmlElement* e = kind("neuePartikelProSekunde"))
        d.mNeuePartikelProSek = XmlHelfer::LiesAttribut<unsigned>(e, "wert");
    // Can only switch the flag on; a copy of a distorting effect goes on distorting.
    if (kind("istVerzerrung"))
        d.mIstVerzerrung = true;
    // With this element present, "lebenszeit" and "streifen" are not looked at. Without it
    // mIstSchmotter is left alone, so a copy keeps its template's setting.
    const TiXmlElement* schmotter = kind("schmotter");
    if (schmotter)
    {
        d.mIstSchmotter = true;
        d.mIstBeweglich = schmotter->Attribute("beweglich") != nullptr;
    }
    else
    {
        if (const TiXmlElement* e = kind("lebenszeit"))
        {
            d.mLebenszeit = F(e, "wert");
            d.mLebenszeitZufall = F(e, "zufall");
        }
        const TiXmlElement* streifen = kind("streifen");
        // Set in both directions, unlike the flags above: a copy of a streak effect is a streak
        // only if it has the element itself.
        d.mIstStreifen = streifen != nullptr;
        if (streifen)
            d.mStreifenLaenge = F(streifen, "laenge");
    }
    if (const TiXmlElement* e = kind("text"))
        d.mPartikelText = XmlHelfer::LiesAttribut<std::string>(e, "wert");
    if (const TiXmlElement* e = kind("grafik"))
        LiesGrafik(e, d);
    if (const TiXmlElement* e = kind("startPosZufall"))
        d.mStartPosZufall = Vektor(e, "x", "y", "z");
    // Value and spread are read together, so giving this element replaces both inherited vectors.
    // With x at 2 and zufx at 0.5 the start size in x lies between 1.5 and 2.5. The elements below
    // with "zuf" attributes follow the same pattern.
    if (const TiXmlElement* e = kind("startGroesse"))
    {
        d.mStartgroesse = Vektor(e, "x", "y", "z");
        d.mStartgroesseZufall = Vektor(e, "zufx", "zufy", "zufz");
    }
    if (const TiXmlElement* e = kind("endGroesse"))
    {
        d.mEndgroesse = Vektor(e, "x", "y", "z");
        d.mEndgroesseZufall = Vektor(e, "zufx", "zufy", "zufz");
    }
    if (const TiXmlElement* e = kind("startFarbe"))
    {
        d.mStartfarbe = Farbe(e, "r", "g", "b", "a");
        d.mStartfarbeZufall = Farbe(e, "zufr", "zufg", "zufb", "zufa");
    }
    if (const TiXmlElement* e = kind("endFarbe"))
    {
        d.mEndfarbe = Farbe(e, "r", "g", "b", "a");
        d.mEndfarbeZufall = Farbe(e, "zufr", "zufg", "zufb", "zufa");
    }
    if (const TiXmlElement* e = kind("geschwindigkeit"))
    {
        d.mGeschwindigkeit = Vektor(e, "x", "y", "z");
        d.mGeschwindigkeitZufall = Vektor(e, "zufx", "zufy", "zufz");
    }
    if (const TiXmlElement* e = kind("beschleunigung"))
    {
        d.mBeschleunigung = Vektor(e, "x", "y", "z");
        d.mBeschleunigungZufall = Vektor(e, "zufx", "zufy", "zufz");
    }
    if (const TiXmlElement* e = kind("bremse"))
        d.mBremsfaktor = F(e, "wert");
    // Without the element the index stays -1, unless a template gave another; the same holds for
    // "bodenTyp".
    if (const TiXmlElement* e = kind("bodenTile"))
        d.mBodenTile = XmlHelfer::LiesAttribut<int>(e, "index");
    if (const TiXmlElement* e = kind("bodenTyp"))
        d.mBodenTyp = XmlHelfer::LiesAttribut<int>(e, "index");
    if (const TiXmlElement* e = kind("geschwVonStartOffset"))
        d.mGeschwVonStartOffset = F(e, "wert");
    if (const TiXmlElement* e = kind("beschlVonStartOffset"))
        d.mBeschlVonStartOffset = F(e, "wert");
    // One element carries both fade times, so a copy that gives it replaces the two together.
    if (const TiXmlElement* e = kind("blendzeit"))
    {
        d.mEinblendzeit = F(e, "einblenden");
        d.mAusblendzeit = F(e, "ausblenden");
    }
}
}
