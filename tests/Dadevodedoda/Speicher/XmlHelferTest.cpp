// XmlHelferTest.cpp -- required typed attributes and their two failure messages.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "LogMitschnitt.h"
#include "Speicher/XmlHelfer.h"
#include "TestDatei.h"

namespace
{
// Shared tail of the message for a value that is present but does not convert. The tests compare
// the whole text, so a change of wording in LiesAttribut has to be repeated here.
const std::string Konvertierung = " konnte nicht in Zieltyp konvertiert werden - bad lexical cast: source type value "
                                  "could not be interpreted as target";

// Turns the exception of a failed read into its message. A read that succeeds gives "", which
// matches none of the expected messages, so a missing throw fails the caller's comparison. Any
// other exception type escapes and fails the test.
template <class T> std::string Fehler(const TiXmlElement& e, const char* name)
{
    try
    {
        XmlHelfer::LiesAttribut<T>(&e, name);
    }
    catch (const Quarn_Ausnahme& a)
    {
        EXPECT_EQ(a.funktion, "XmlHelfer::LiesAttribut");
        return a.meldung;
    }
    return "";
}
}

TEST(XmlHelfer, WerteUndFehler)
{
    TiXmlElement tile("tile");
    tile.SetAttribute("zahl", "12");
    tile.SetAttribute("float", "1e3");
    tile.SetAttribute("halb", "1.5");
    tile.SetAttribute("leer", "");
    tile.SetAttribute("blank", " 12");
    tile.SetAttribute("px", "12px");
    // 4294967295 is 2^32 - 1: it just fits a 32-bit unsigned and is too large for int, so the same
    // attribute serves as a good value and as a bad one.
    tile.SetAttribute("gross", "4294967295");
    tile.SetAttribute("minus", "-1");
    tile.SetAttribute("minusNull", "-0");

    EXPECT_EQ(XmlHelfer::LiesAttribut<int>(&tile, "zahl"), 12);
    EXPECT_EQ(XmlHelfer::LiesAttribut<unsigned>(&tile, "gross"), 4294967295u);
    EXPECT_EQ(XmlHelfer::LiesAttribut<float>(&tile, "float"), 1000.0f);
    EXPECT_EQ(XmlHelfer::LiesAttribut<float>(&tile, "halb"), 1.5f);
    // For strings an empty attribute counts as present, and a leading blank is kept.
    EXPECT_EQ(XmlHelfer::LiesAttribut<std::string>(&tile, "leer"), "");
    EXPECT_EQ(XmlHelfer::LiesAttribut<std::string>(&tile, "blank"), " 12");

    // An int must use up the whole text: a leading blank, a trailing unit, a fraction, an empty
    // text and a number out of range all end in the same message.
    for (const char* name : {"blank", "px", "halb", "leer", "gross"})
        EXPECT_EQ(Fehler<int>(tile, name), std::string("Attribut \"") + name + "\" in Node \"tile\"" + Konvertierung);
    EXPECT_EQ(Fehler<float>(tile, "px"), "Attribut \"px\" in Node \"tile\"" + Konvertierung);
    EXPECT_EQ(Fehler<unsigned>(tile, "halb"), "Attribut \"halb\" in Node \"tile\"" + Konvertierung);
    // A sign does not wrap into the unsigned range.
    for (const char* name : {"minus", "minusNull"})
        EXPECT_EQ(Fehler<unsigned>(tile, name),
                  std::string("Attribut \"") + name + "\" in Node \"tile\"" + Konvertierung);
    EXPECT_EQ(XmlHelfer::LiesAttribut<int>(&tile, "minus"), -1);
    // An absent attribute has its own message, the same for every type tried. For std::string it
    // is the only failure shown here, as "leer" above is a valid value.
    EXPECT_EQ(Fehler<int>(tile, "fehlt"), "Attribut \"fehlt\" erwartet in Element \"tile\".");
    EXPECT_EQ(Fehler<unsigned>(tile, "fehlt"), "Attribut \"fehlt\" erwartet in Element \"tile\".");
    EXPECT_EQ(Fehler<float>(tile, "fehlt"), "Attribut \"fehlt\" erwartet in Element \"tile\".");
    EXPECT_EQ(Fehler<std::string>(tile, "fehlt"), "Attribut \"fehlt\" erwartet in Element \"tile\".");
}

namespace
{
// Writes all opening texts, then all closing ones: depth 2 gives "<a><a></a></a>". With an empty
// schliessen the openings stand in a row, which is flat for "<b/>" and unclosed for "<a>".
std::string Verschachtelt(int tiefe, const std::string& oeffnen = "<a>", const std::string& schliessen = "</a>")
{
    std::string text;
    for (int i = 0; i < tiefe; ++i)
        text += oeffnen;
    for (int i = 0; i < tiefe; ++i)
        text += schliessen;
    return text;
}

// Uses a fresh document per call, so no case sees what an earlier one left behind.
bool Parse(const std::string& text)
{
    TiXmlDocument dokument;
    return XmlHelfer::ParseDokument(dokument, text.data(), text.size());
}

// Logged when the document comes as text; a document from a file is named by its path instead.
const std::string ZuTief = "!XmlHelfer - Dokument tiefer als 256 Ebenen verschachtelt, nicht geladen.";
}

// TinyXML parses (and frees) elements recursively: a deep enough document overflows the stack, so it is refused
// before TinyXML sees it.
TEST(XmlHelfer, ZuTiefVerschachtelteDokumenteWerdenAbgewiesen)
{
    LogMitschnitt log;
    // 256 levels are the last depth accepted, and without a log line; one more is refused with
    // exactly one.
    EXPECT_TRUE(Parse(Verschachtelt(256)));
    EXPECT_TRUE(log.zeilen.empty());
    EXPECT_FALSE(Parse(Verschachtelt(257)));
    ASSERT_EQ(log.zeilen.size(), 1u);
    EXPECT_EQ(log.zeilen[0], ZuTief);

    struct Fall
    {
        std::string text;
        bool geladen;
    };
    const Fall faelle[] = {
        {Verschachtelt(1000000), false},
        // Empty elements, comments, declarations and quoted attribute values do not nest.
        {"<a>" + Verschachtelt(5000, "<b/>", "") + "</a>", true},
        {"<?xml version=\"1.0\" ?><a>" + Verschachtelt(300, "<!-- <b> -->", "") + "</a>", true},
        {"<a>" + Verschachtelt(300, "<![CDATA[<b>]]>", "") + "</a>", true},
        {"<a>" + Verschachtelt(300, "<b x=\"<c>\" y='<d>'></b>", "") + "</a>", true},
        // A quoted "/>" does not end an element.
        {Verschachtelt(300, "<a x=\"/>\">", "</a>"), false},
        {Verschachtelt(300, "<a x='/>'>", "</a>"), false},
        {Verschachtelt(100000, "<a>", ""), false}, // never closed
    };
    for (const Fall& f : faelle)
    {
        // The log keeps growing, so it is emptied to make entry 0 belong to this case.
        log.zeilen.clear();
        EXPECT_EQ(Parse(f.text), f.geladen) << f.text.substr(0, 60);
        // Both directions are checked: a refusal must log the line first, and a document that
        // loads must not. The cut to 60 characters keeps a failure from printing the text, which
        // for a million levels is 7,000,000 characters.
        EXPECT_EQ(!log.zeilen.empty() && log.zeilen[0] == ZuTief, !f.geladen) << f.text.substr(0, 60);
    }
}

TEST(XmlHelfer, ZuTiefeDateienWerdenNichtGeladen)
{
    LogMitschnitt log;
    const auto pfad = log.ordner.pfad / "tief.xml";
    SchreibeTestDatei(pfad, Verschachtelt(1000000));
    TiXmlDocument dokument;
    EXPECT_FALSE(XmlHelfer::LadeDokument(dokument, pfad));
    EXPECT_FALSE(XmlHelfer::LadeDokumentOhneVerdichtung(dokument, pfad));
    // Condensing is one static switch for all of TinyXML. A refused load must leave it on as well,
    // or later documents would be parsed with other whitespace rules.
    EXPECT_TRUE(TiXmlBase::IsWhiteSpaceCondensed());
    const std::string zeile =
        "!XmlHelfer - \"" + pfad.string() + "\" tiefer als 256 Ebenen verschachtelt, nicht geladen.";
    ASSERT_EQ(log.zeilen.size(), 2u);
    EXPECT_EQ(log.zeilen[0], zeile);
    EXPECT_EQ(log.zeilen[1], zeile);

    // The configuration goes the same way and keeps its defaults.
    const bool vorher = zeigefps.boolWert;
    // The variable stands before the deep part and is set to the opposite of its present value. If
    // it is unchanged afterwards, nothing of the file was applied, not even the part ahead of the
    // nesting.
    SchreibeTestDatei(log.ordner.pfad / "spiel.cfg", "<config><var name=\"zeigefps\" wert=\"" +
                                                         std::string(vorher ? "nein" : "ja") + "\"/>" +
                                                         Verschachtelt(1000000) + "</config>");
    log.zeilen.clear();
    gKonsole.LadeKonfig(log.ordner.pfad, "spiel.cfg");
    EXPECT_EQ(zeigefps.boolWert, vorher);
    ASSERT_FALSE(log.zeilen.empty());
    EXPECT_NE(log.zeilen[0].find("tiefer als 256 Ebenen verschachtelt"), std::string::npos);
}
