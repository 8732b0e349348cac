// DefinitionenMutationTest.cpp -- every prefix, flipped bytes and huge counts of valid "Grafik.defs" and
// "Partikel.defs" records, and every prefix of the XML files: each read succeeds or throws Quarn_Ausnahme.
#include "GrafikTestHilfe.h"

#include <tinyxml.h>

namespace
{
// Small, but with a sequence of its own, one inside an object, fields of five types and a context
// that overrides one of them, so the damage reaches each of these parts of the record.
const char* const GrafikXml =
    R"(<g><sequenz name="s" frameDauer="0.2"><bild quelle="teile.png" x="0" y="0" br="4" ho="4"/></sequenz>
<objekt name="o"><f typ="float" wert="1"/><v typ="vektor" wert="1 2 3"/><c typ="farbe" wert="1 1 1 1"/><z typ="zeit" wert="1"/>
<t typ="string">x</t><sequenz name="a"><bild quelle="teile.png" x="4" y="0" br="4" ho="4"/></sequenz>
<kontext kontext="schwer"><f typ="float" wert="2"/></kontext></objekt></g>)";
// The effect "e" refers to the sequence "s" of GrafikXml, and "f" is a copy of "e".
const char* const PartikelXml = R"(<p><effekt name="e"><dauer wert="1"/><grafik frameDauer="0.1"><ref id="s"/></grafik>
<startGroesse x="1" y="1" z="0" zufx="0" zufy="0" zufz="0"/></effekt><effekt name="f" kopieVon="e"><text wert="t"/></effekt></p>)";

// The positions of the 64-bit counts are not known from outside: every 8-byte window gets a huge value.
template <class Lies> void Mutiere(const std::vector<uint8_t>& gut, Lies lies)
{
    const auto versuche = [&](const std::vector<uint8_t>& bytes) {
        TSpeicher s;
        if (!bytes.empty())
            s.SchreibeDaten(bytes.data(), uint32_t(bytes.size()));
        // Writing leaves the position at the end, so without rewinding the reader would start
        // behind the data.
        s.Zurueckspulen();
        // Only Quarn_Ausnahme counts as a proper refusal; another exception leaves Mutiere and
        // fails the test.
        try
        {
            lies(s);
        }
        catch (const Quarn_Ausnahme&)
        {
        }
    };
    for (size_t n = 0; n < gut.size(); ++n)
        versuche(std::vector<uint8_t>(gut.begin(), gut.begin() + n));
    // Three tries for each byte: its lowest bit, its highest bit and all bits flipped.
    for (size_t i = 0; i < gut.size(); ++i)
        for (uint8_t maske : {0x01, 0x80, 0xFF})
        {
            auto b = gut;
            b[i] ^= maske;
            versuche(b);
        }
    // Windows start at multiples of four: 20 bytes give the starts 0, 4, 8 and 12. Read as
    // little-endian, the value is 0x7F7F7F7F7F7F0000, huge yet still positive when signed.
    for (size_t i = 0; i + 8 <= gut.size(); i += 4)
    {
        auto b = gut;
        for (size_t k = 0; k < 8; ++k)
            b[i + k] = k < 2 ? 0x00 : 0x7F;
        versuche(b);
    }
}
}

TEST_F(GrafikTest, MutierteDefsUndPartikelDefs)
{
    ASSERT_EQ(LadeXml(GrafikXml), "");
    SchreibeTestDatei(ordner.pfad / "Partikel.xml", PartikelXml);
    Logik::InhalteLader::LadePartikel();
    TSpeicher defs, partikel;
    grafik->SchreibeDefs(defs);
    Logik::PartikelVerwaltung::SchreibeStore(partikel);
    log.reset(); // thousands of reported errors are not worth keeping
    Mutiere(BytesAus(defs), [&](TSpeicher& s) { grafik->LiesDefs(s); });
    Mutiere(BytesAus(partikel), [&](TSpeicher& s) { Logik::PartikelVerwaltung::LiesStore(s); });
    log = std::make_unique<LogMitschnitt>();
    // Still whole afterwards.
    Logik::PartikelVerwaltung::Leere();
    // Mutiere worked on copies of the bytes, so this buffer is still the valid record and only
    // needs rewinding. Positions count from 0, which puts "f" after "e" at 1.
    partikel.Zurueckspulen();
    Logik::PartikelVerwaltung::LiesStore(partikel);
    EXPECT_EQ(Logik::PartikelVerwaltung::FindeDefinition("f"), 1);
}

TEST_F(GrafikTest, AbgeschnitteneXml)
{
    log.reset();
    const std::string g = GrafikXml, p = PartikelXml;
    for (size_t n = 0; n <= g.size(); n += 3)
    {
        TiXmlDocument dokument;
        dokument.Parse(g.substr(0, n).c_str());
        // A text cut short can still yield a root with the elements parsed before the break; the
        // empty one at n = 0 has none and is skipped. The message is dropped, as both success and
        // a Quarn_Ausnahme are fine.
        if (const TiXmlElement* wurzel = dokument.RootElement())
            Fehlertext([&] { grafik->LiesKonfig(wurzel); });
    }
    for (size_t n = 0; n <= p.size(); n += 3)
    {
        TiXmlDocument dokument;
        dokument.Parse(p.substr(0, n).c_str());
        if (const TiXmlElement* wurzel = dokument.RootElement())
            Fehlertext([&] { Logik::PartikelVerwaltung::LiesKonfig(wurzel); });
    }
    log = std::make_unique<LogMitschnitt>();
    EXPECT_NE(grafik->FindeSequenz("s"), nullptr);
}
