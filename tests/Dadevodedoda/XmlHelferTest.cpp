// XmlHelferTest.cpp -- required typed attributes and their two failure messages.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include "Quarn_Ausnahme.h"
#include "XmlHelfer.h"

namespace
{
// Follows the attribute and node names when a value is there but cannot be converted; compared
// word for word.
const std::string Konvertierung = " konnte nicht in Zieltyp konvertiert werden - bad lexical cast: source type value "
                                  "could not be interpreted as target";

// Gives the message of the exception LiesAttribut throws, or "" if it throws none. T has to be
// named at the call, as no argument reveals it.
template <class T>
std::string Fehler(const TiXmlElement& e, const char* name)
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
    // The element stands alone, without a document around it; LiesAttribut needs only the element
    // and its name for the messages.
    TiXmlElement tile("tile");
    tile.SetAttribute("zahl", "12");
    tile.SetAttribute("float", "1e3");
    tile.SetAttribute("halb", "1.5");
    tile.SetAttribute("leer", "");
    tile.SetAttribute("blank", " 12");
    tile.SetAttribute("px", "12px");
    tile.SetAttribute("gross", "4294967295");

    EXPECT_EQ(XmlHelfer::LiesAttribut<int>(&tile, "zahl"), 12);
    // The largest 32-bit unsigned value is read here and refused as int further down.
    EXPECT_EQ(XmlHelfer::LiesAttribut<unsigned>(&tile, "gross"), 4294967295u);
    EXPECT_EQ(XmlHelfer::LiesAttribut<float>(&tile, "float"), 1000.0f);
    EXPECT_EQ(XmlHelfer::LiesAttribut<float>(&tile, "halb"), 1.5f);
    EXPECT_EQ(XmlHelfer::LiesAttribut<std::string>(&tile, "leer"), "");
    EXPECT_EQ(XmlHelfer::LiesAttribut<std::string>(&tile, "blank"), " 12");

    // None of these is read in part: "12px" does not become 12, nor does "1.5" become 1.
    for (const char* name : {"blank", "px", "halb", "leer", "gross"})
        EXPECT_EQ(Fehler<int>(tile, name), std::string("Attribut \"") + name + "\" in Node \"tile\"" + Konvertierung);
    EXPECT_EQ(Fehler<float>(tile, "px"), "Attribut \"px\" in Node \"tile\"" + Konvertierung);
    EXPECT_EQ(Fehler<unsigned>(tile, "halb"), "Attribut \"halb\" in Node \"tile\"" + Konvertierung);
    // Absence is reported before any conversion matters, so the text does not depend on the type.
    EXPECT_EQ(Fehler<int>(tile, "fehlt"), "Attribut \"fehlt\" erwartet in Element \"tile\".");
    EXPECT_EQ(Fehler<unsigned>(tile, "fehlt"), "Attribut \"fehlt\" erwartet in Element \"tile\".");
    EXPECT_EQ(Fehler<float>(tile, "fehlt"), "Attribut \"fehlt\" erwartet in Element \"tile\".");
    EXPECT_EQ(Fehler<std::string>(tile, "fehlt"), "Attribut \"fehlt\" erwartet in Element \"tile\".");
}
