// TEigenschaftenTest.cpp -- paths, typed values, copies and the binary and XML forms of property trees.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <tinyxml.h>
#include <vector>

#include "Kern/Quarn_Ausnahme.h"
#include "LogMitschnitt.h"
#include "Speicher/TEigenschaften.h"
#include "Speicher/TEigenschaften_Serialisierung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "SpeicherHilfe.h"
#include "TestOrdner.h"

namespace TS = TEigenschaften_Serialisierung;

namespace
{
std::vector<uint8_t> Binaer(const TEigenschaften& baum)
{
    TSpeicher s;
    TS::SchreibeBinaer(baum, s);
    return std::vector<uint8_t>(s.GetDaten(), s.GetDaten() + s.GetGroesse());
}

TEigenschaften AusBinaer(const std::vector<uint8_t>& bytes)
{
    TSpeicher s;
    s.SchreibeDaten(bytes.data(), uint32_t(bytes.size()));
    s.Zurueckspulen();
    TEigenschaften baum;
    TS::LiesBinaer(baum, s);
    EXPECT_EQ(s.GetPosition(), s.GetGroesse());
    return baum;
}

std::vector<std::string> Schluessel(const TEigenschaften& k)
{
    std::vector<std::string> namen;
    for (const auto& [name, kind] : k.GetKinder())
        namen.push_back(name);
    return namen;
}

std::string Meldung(const std::function<void()>& f)
{
    try
    {
        f();
    }
    catch (const Quarn_Ausnahme& a)
    {
        return a.meldung;
    }
    return "";
}
}

TEST(TEigenschaften, PfadeErzeugenUndFinden)
{
    TEigenschaften baum;
    TEigenschaften& c = baum.HoleKnoten("a.b.c");
    EXPECT_EQ(c.GetName(), "c");
    EXPECT_FALSE(c.HatWert());
    EXPECT_EQ(baum.FindeKnoten("a.b.c"), &c);
    EXPECT_EQ(baum.FindeKnoten("a.x"), nullptr);
    EXPECT_EQ(baum.FindeKnoten(""), &baum);
    EXPECT_EQ(&baum.HoleKnoten(""), &baum);
    EXPECT_EQ(baum.FindeKnoten("a.b.c."), &c); // a trailing dot adds nothing
    EXPECT_EQ(baum.FindeKnoten("a.b")->GetKinder().size(), 1u);

    TEigenschaften& leer = baum.HoleKnoten("a..b"); // an empty piece is a name
    EXPECT_EQ(Schluessel(*baum.FindeKnoten("a")), (std::vector<std::string>{"", "b"}));
    EXPECT_EQ(baum.FindeKnoten("a.")->FindeKnoten(".b"), &leer);
    EXPECT_EQ(baum.FindeKnoten("b"), nullptr);

    baum.Set<float>("x.y", 1.0f);
    baum.EntferneKind("a");
    baum.EntferneKind("fehlt");
    EXPECT_EQ(Schluessel(baum), std::vector<std::string>{"x"});
}

TEST(TEigenschaften, TypisierteWerteUndVorgaben)
{
    TEigenschaften baum;
    EXPECT_EQ(baum.Get<float>("a.b", 2.0f), 2.0f);
    baum.HoleKnoten("a.b");
    EXPECT_EQ(baum.Get<float>("a.b", 2.0f), 2.0f); // a node without value answers the default
    baum.Set<float>("a.b", 1.0f);
    EXPECT_EQ(baum.Get<float>("a.b", 2.0f), 1.0f);
    EXPECT_EQ(baum.Get<unsigned>("a.b", 7u), 0x3F800000u); // 4-byte scalars read each other's bits
    EXPECT_EQ(baum.Get<std::string>("a.b", "vorgabe"), "vorgabe");
    EXPECT_EQ(baum.Get<TVektor>("a.b", TVektor(1, 2, 3)), TVektor(1, 2, 3));

    baum.Set<unsigned>("a.b", 0xFFFFFFFEu);
    EXPECT_STREQ(baum.FindeKnoten("a.b")->GetTypName(), "unsigned int");
    EXPECT_EQ(baum.GetKinder().size(), 1u);
    EXPECT_EQ(baum.Get<int>("a.b", 0), -2);

    baum.Set<std::string>("s", std::string(40, 'q'));
    baum.Set<std::string>("s", baum.Get<std::string>("s", "") + "!"); // the old value feeds the new one
    EXPECT_EQ(baum.Get<std::string>("s", ""), std::string(40, 'q') + "!");
    EXPECT_EQ(baum.Get<int>("s", 5), 5);
    baum.Set<TAlphaFarbe>("farbe", TAlphaFarbe(0.5f, 0.25f, 0, 1));
    EXPECT_EQ(baum.Get<TAlphaFarbe>("farbe", {}), TAlphaFarbe(0.5f, 0.25f, 0, 1));
    EXPECT_EQ(baum.Get<TVektor>("farbe", TVektor(9, 9, 9)), TVektor(9, 9, 9));
    EXPECT_EQ(baum.Get<float>("farbe", 3.0f), 3.0f);

    EXPECT_EQ(baum.GetKnoten<unsigned>("a.b"), 0xFFFFFFFEu);
    baum.GetKnoten<unsigned>("a.b") = 4;
    EXPECT_EQ(baum.Get<unsigned>("a.b", 0), 4u);
    for (const char* pfad : {"fehlt", "a", "s"})
        EXPECT_EQ(Meldung([&] { baum.GetKnoten<unsigned>(pfad); }), "Ungueltiger Pfad") << pfad;

    baum.SetVektor("pos", TVektor(1, 2, 3));
    EXPECT_FALSE(baum.FindeKnoten("pos")->HatWert());
    EXPECT_EQ(Schluessel(*baum.FindeKnoten("pos")), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(baum.Get<float>("pos.z", 0), 3.0f);
    EXPECT_STREQ(baum.FindeKnoten("pos.y")->GetTypName(), "float");
    baum.SetAlphaFarbe("licht", TAlphaFarbe(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(Schluessel(*baum.FindeKnoten("licht")), (std::vector<std::string>{"a", "b", "g", "r"}));
    EXPECT_EQ(baum.Get<float>("licht.a", 0), 0.4f);
}

TEST(TEigenschaften, Textformen)
{
    TEigenschaften b;
    struct Fall
    {
        TEigenschaften& knoten;
        const char* text;
    };
    const Fall faelle[] = {
        {b.Set<float>("f", 0.1f), "0.100000001"},
        {b.Set<float>("g", 1.0f), "1"},
        {b.Set<int>("i", -5), "-5"},
        {b.Set<unsigned>("u", 4000000000u), "4000000000"},
        {b.Set<std::string>("s", std::string("wort mit blank")), "wort mit blank"},
        {b.Set<TVektor>("v", TVektor(1, 2.5f, -3)), "1 2.5 -3\n"},
        {b.Set<TFarbe>("c", TFarbe(1, 0.5f, 0.123456789f)), "1 0.5 0.123457"},
        {b.Set<TAlphaFarbe>("a", TAlphaFarbe(0.5f, 0.25f, 0, 1)), "0.5 0.25 0 1"},
        {b.HoleKnoten("leer"), ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(f.knoten.WertAlsText(), f.text);
}

TEST(TEigenschaften, TiefeKopieBesitztIhreStrings)
{
    auto baum = std::make_unique<TEigenschaften>();
    baum->Set<std::string>("a.text", std::string(40, 'x'));
    baum->Set<float>("a.zahl", 2.0f);
    TEigenschaften kopie(*baum);
    TEigenschaften zuweisung;
    zuweisung.Set<std::string>("alt", std::string(50, 'y'));
    zuweisung = *baum;
    baum->Set<std::string>("a.text", std::string("neu"));
    EXPECT_EQ(kopie.Get<std::string>("a.text", ""), std::string(40, 'x'));
    baum.reset();
    EXPECT_EQ(zuweisung.Get<std::string>("a.text", ""), std::string(40, 'x'));
    EXPECT_EQ(zuweisung.FindeKnoten("alt"), nullptr);
    EXPECT_EQ(kopie.Get<float>("a.zahl", 0), 2.0f);

    zuweisung = zuweisung; // self-assignment changes nothing
    EXPECT_EQ(zuweisung.Get<std::string>("a.text", ""), std::string(40, 'x'));
    zuweisung = zuweisung.GetKinder().at("a"); // a node of its own subtree
    EXPECT_EQ(zuweisung.Get<std::string>("text", ""), std::string(40, 'x'));
    EXPECT_EQ(zuweisung.FindeKnoten("a"), nullptr);
    TEigenschaften verschoben(std::move(kopie));
    EXPECT_EQ(verschoben.Get<std::string>("a.text", ""), std::string(40, 'x'));
    kopie = std::move(verschoben.GetKinder().at("a"));
    EXPECT_EQ(kopie.Get<std::string>("text", ""), std::string(40, 'x'));
}

TEST(TEigenschaftenBinaer, LeererKnotenUndFloatKind)
{
    EXPECT_EQ(Binaer(TEigenschaften()),
              (std::vector<uint8_t>{0x45, 0x49, 0x47, 0x4E, 0x80, 0, 1, 0, 0,    0,    0,    0,   0,
                                    0,    0,    0x11, 0,    0,    0, 0, 0, 0x45, 0x69, 0x67, 0x6E}));
    TEigenschaften baum;
    baum.Set<float>("a", 1.0f);
    const std::vector<uint8_t> erwartet =
        {'E', 'I', 'G', 'N', 0x80, 0, 1,    0,    0, 0, 0, 0, 0,   0, 0,   0x40,           // root head, length 64
         0,   0,   0,   0,   1,                                                            // no value, one child
         'T', 'E', 'X', 'T', 0,    0, 0,    0,    0, 0, 0, 1, 'a',                         // key
         'E', 'I', 'G', 'N', 0x80, 0, 1,    0,    0, 0, 0, 0, 0,   0, 0,   0x1A,           // child head, length 26
         'f', 'l', 'o', 'a', 't',  0, 0x3F, 0x80, 0, 0, 0, 0, 0,   0, 'E', 'i',  'g', 'n', // child
         'E', 'i', 'g', 'n'};
    EXPECT_EQ(Binaer(baum), erwartet);
    EXPECT_EQ(AusBinaer(erwartet).Get<float>("a", 0), 1.0f);
}

TEST(TEigenschaftenBinaer, AlleTypenInSchluesselreihenfolgeUndZurueck)
{
    TEigenschaften baum;
    baum.Set<float>("ab", -0.5f);
    baum.Set<int>("a", -7);
    baum.Set<unsigned>("B", 0xF0000001u);
    baum.Set<std::string>("s.t", std::string("text\0mit null", 13));
    baum.Set<TVektor>("v", TVektor(1, 2, 3));
    baum.Set<TFarbe>("c", TFarbe(0.1f, 0.2f, 0.3f));
    baum.Set<TAlphaFarbe>("s", TAlphaFarbe(1, 0, 1, 0.5f));
    baum.SetVektor("p.q", TVektor(4, 5, 6));
    EXPECT_EQ(Schluessel(baum), (std::vector<std::string>{"B", "a", "ab", "c", "p", "s", "v"}));

    const std::vector<uint8_t> bytes = Binaer(baum);
    // Keys follow byte order: B before a before ab.
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_LT(text.find(std::string("\1B", 2)), text.find(std::string("\1a", 2)));
    EXPECT_LT(text.find(std::string("\1a", 2)), text.find(std::string("\2ab", 3)));

    const TEigenschaften zurueck = AusBinaer(bytes);
    EXPECT_EQ(Binaer(zurueck), bytes);
    EXPECT_EQ(zurueck.Get<int>("a", 0), -7);
    EXPECT_EQ(zurueck.Get<std::string>("s.t", ""), std::string("text\0mit null", 13));
    EXPECT_EQ(zurueck.Get<TFarbe>("c", {}), TFarbe(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(zurueck.Get<TAlphaFarbe>("s", {}), TAlphaFarbe(1, 0, 1, 0.5f));
    EXPECT_EQ(zurueck.Get<float>("p.q.y", 0), 5.0f);
    EXPECT_EQ(zurueck.FindeKnoten("s.t")->GetName(), "t");
}

TEST(TEigenschaftenBinaer, LesenFuegtInVorhandeneBaeumeEin)
{
    TEigenschaften quelle;
    quelle.Set<float>("a.x", 1.0f);
    quelle.Set<std::string>("b", std::string("neu"));
    TSpeicher s;
    {
        TSegmentSchreiber aussen(s, 0x50524F46, 1); // inside another record
        TS::SchreibeBinaer(quelle, aussen);
    }
    TEigenschaften ziel;
    ziel.Set<float>("a.y", 2.0f);
    ziel.Set<unsigned>("b", 3u);
    ziel.Set<float>("c", 4.0f);
    s.Zurueckspulen();
    {
        TSegmentLeser aussen(s, 0x50524F46, 1);
        TS::LiesBinaer(ziel, aussen);
    }
    EXPECT_EQ(s.GetPosition(), s.GetGroesse());
    EXPECT_EQ(ziel.Get<float>("a.x", 0), 1.0f);
    EXPECT_EQ(ziel.Get<float>("a.y", 0), 2.0f);
    EXPECT_EQ(ziel.Get<std::string>("b", ""), "neu");
    EXPECT_EQ(ziel.Get<float>("c", 0), 4.0f);
}

TEST(TEigenschaftenBinaer, KaputteDatenWerdenGemeldet)
{
    TEigenschaften baum;
    baum.Set<float>("a", 1.0f);
    baum.Set<float>("b", 2.0f);
    std::vector<uint8_t> bytes = Binaer(baum);
    LogMitschnitt log;

    // Unknown type name in the second child: the first child stays.
    std::vector<uint8_t> typ = bytes;
    const size_t stelle = std::string(typ.begin(), typ.end()).rfind("float");
    typ[stelle] = 'g';
    TEigenschaften teil;
    TSpeicher s;
    s.SchreibeDaten(typ.data(), uint32_t(typ.size()));
    s.Zurueckspulen();
    EXPECT_EQ(Meldung([&] { TS::LiesBinaer(teil, s); }), "Internal Terror Of the Mighty Fuckup Squad");
    EXPECT_TRUE(log.Enthaelt("TEigenschaften_Serialisierung::StandardBinaerLeser::operator ()"));
    EXPECT_EQ(teil.Get<float>("a", 0), 1.0f);
    EXPECT_EQ(teil.FindeKnoten("b")->HatWert(), false);

    // A child count that the segment cannot hold.
    std::vector<uint8_t> zahl = bytes;
    zahl[17] = 0xFF;
    EXPECT_EQ(Meldung([&] { AusBinaer(zahl); }),
              "TEigenschaften - Segment 'EIGN' hat ungültige Kinderzahl 4278190082.");

    // A type name without its terminator inside the segment.
    TSpeicher ohne;
    {
        TSegmentSchreiber w(ohne, 0x4549474E, 256);
        ohne.SchreibeDaten("float", 5);
    }
    ohne.Zurueckspulen();
    EXPECT_EQ(Meldung([&] { TS::LiesBinaer(teil, ohne); }), "TEigenschaften - Typname ohne Abschluss bei Position 16.");
}

// The writer and the reader share one bound: a tree as deep as the reader takes is written and read back whole; a
// deeper one is refused by the writer before its first byte, and the same depth in a file is refused by the reader.
TEST(TEigenschaftenBinaer, WasDerSchreiberSchreibtLiestDerLeserUndTieferesKeinerVonBeiden)
{
    LogMitschnitt log;
    const auto Kette = [](int tiefe) {
        TEigenschaften baum;
        std::string pfad = "k";
        for (int i = 1; i < tiefe; ++i)
            pfad += ".k";
        baum.Set<int>(pfad, tiefe);
        return std::make_pair(std::move(baum), pfad);
    };
    ASSERT_EQ(TS::MaxTiefe, 256);
    for (const int tiefe : {1, 255, 256, 257, 300, 3000})
    {
        const auto [baum, pfad] = Kette(tiefe);
        EXPECT_EQ(TS::Miss(baum).tiefe, size_t(tiefe));
        TSpeicher s;
        const std::string geschrieben = Meldung([&] { TS::SchreibeBinaer(baum, s); });
        if (tiefe > TS::MaxTiefe)
        {
            EXPECT_EQ(geschrieben, "TEigenschaften - Baum " + std::to_string(tiefe) +
                                       " Ebenen tief, lesbar sind 256; nicht geschrieben.");
            EXPECT_EQ(s.GetGroesse(), 0u) << tiefe;
            continue;
        }
        ASSERT_EQ(geschrieben, "") << tiefe;
        s.Zurueckspulen();
        TEigenschaften zurueck;
        EXPECT_EQ(Meldung([&] { TS::LiesBinaer(zurueck, s); }), "") << tiefe;
        EXPECT_EQ(zurueck.Get<int>(pfad, 0), tiefe);
    }
    // One level more than the writer takes, put together by hand: the root's one child holds the deepest tree.
    const auto [tiefster, pfad] = Kette(TS::MaxTiefe);
    TSpeicher s;
    {
        TSegmentSchreiber w(s, 0x4549474E, 256);
        s.SchreibeByte(0);
        s.SchreibeUInt(1);
        s.SchreibeString("k");
        TS::SchreibeBinaer(tiefster, s);
    }
    s.Zurueckspulen();
    TEigenschaften zurueck;
    EXPECT_NE(Meldung([&] { TS::LiesBinaer(zurueck, s); }).find("zu tief verschachtelt"), std::string::npos);
}

// What Miss tells of a tree is what the writer makes of it: its depth, its nodes and the bytes of its binary form.
TEST(TEigenschaftenBinaer, MissZaehltWasGeschriebenWird)
{
    TEigenschaften baum;
    EXPECT_EQ(TS::Miss(baum).bytes, Binaer(baum).size());
    EXPECT_EQ(TS::Miss(baum).knoten, 1u);
    baum.Set<float>("ab", -0.5f);
    baum.Set<int>("a", -7);
    baum.Set<unsigned>("B", 1u);
    baum.Set<std::string>("s.t.lang", std::string(1000, 'x'));
    baum.Set<TVektor>("v", TVektor(1, 2, 3));
    baum.Set<TFarbe>("c", TFarbe(0.1f, 0.2f, 0.3f));
    baum.Set<TAlphaFarbe>("s", TAlphaFarbe(1, 0, 1, 0.5f));
    baum.SetVektor("p.q", TVektor(4, 5, 6));
    baum.HoleKnoten(std::string(300, 'n') + ".leer");
    const TS::Umfang u = TS::Miss(baum);
    EXPECT_EQ(u.bytes, Binaer(baum).size());
    EXPECT_EQ(u.tiefe, 3u);
    // The root, B, a, ab, c, p, p.q with x, y, z, s, s.t, s.t.lang, v, and the long name with its empty child.
    EXPECT_EQ(u.knoten, 16u);
}

namespace
{
// Key and string bytes the tree holds: whatever a read keeps must have come out of the input once.
uint64_t GehalteneBytes(const TEigenschaften& k)
{
    uint64_t n = 0;
    if (const std::string* text = k.GetWert<std::string>())
        n += text->size();
    for (const auto& [name, kind] : k.GetKinder())
        n += name.size() + GehalteneBytes(kind);
    return n;
}

// Segment heads whose lengths are patched once the content is known.
uint32_t Kopf(TSpeicher& s)
{
    s.SchreibeUInt(EIGN);
    s.SchreibeUInt(0x80000100u);
    const uint32_t laengenPosition = s.GetPosition();
    s.SchreibeUInt64(0);
    return laengenPosition;
}

void SetzeEnde(TSpeicher& s, uint32_t laengenPosition, uint32_t ende)
{
    const uint32_t hier = s.GetPosition();
    s.SetPosition(laengenPosition);
    s.SchreibeUInt64(ende - laengenPosition);
    s.SetPosition(hier);
}

void SchreibeStringKopf(TSpeicher& s, uint32_t laenge)
{
    s.SchreibeDaten("TEXT", 4);
    s.SchreibeUInt64(laenge);
}

// n children under one root. Each child's string value is stored behind the child's own end, over all later
// children, up to one shared tail. A reader that went back to the child's end after the value would read every
// later child again: quadratic time, and with distinct keys quadratic memory.
//  innen: the value belongs to a grandchild whose segment reaches past the child (a child beyond its parent);
//  sonst: the value belongs to the child itself and runs past its end; all children share one key.
TSpeicher UeberlappendeKinder(uint32_t n, bool innen)
{
    TSpeicher s;
    const uint32_t wurzel = Kopf(s);
    s.SchreibeByte(0);
    s.SchreibeUInt(n);
    std::vector<uint32_t> laengenFelder, nutzlasten, kindLaengen;
    for (uint32_t i = 0; i < n; ++i)
    {
        char schluessel[8];
        std::snprintf(schluessel, sizeof schluessel, "k%05u", innen ? i : 0);
        s.SchreibeString(schluessel);
        const uint32_t kind = Kopf(s);
        if (innen)
        {
            s.SchreibeByte(0);
            s.SchreibeUInt(1);
            s.SchreibeString("g");
            kindLaengen.push_back(kind);
            laengenFelder.push_back(Kopf(s));
        }
        else
            laengenFelder.push_back(kind);
        s.SchreibeDaten("string", 7);
        SchreibeStringKopf(s, 0);
        nutzlasten.push_back(s.GetPosition());
        if (innen)
            SetzeEnde(s, kindLaengen.back(), s.GetPosition()); // the child ends where the value starts
        else
        {
            SetzeEnde(s, kind, s.GetPosition() + 4); // the next four bytes stand where the end mark belongs
            s.SchreibeUInt(0);
        }
    }
    const uint32_t schwanz = s.GetPosition();
    s.SchreibeUInt(0); // no grandchildren
    s.SchreibeUInt(SegmentEndmarke(EIGN));
    s.SchreibeUInt(0x0BADF00Du);
    for (uint32_t i = 0; i < n; ++i)
    {
        s.SetPosition(nutzlasten[i] - 8);
        s.SchreibeUInt64(schwanz - nutzlasten[i]);
        if (innen)
            SetzeEnde(s, laengenFelder[i], schwanz + 8);
    }
    s.SetPosition(s.GetGroesse());
    SetzeEnde(s, wurzel, s.GetGroesse());
    s.Zurueckspulen();
    return s;
}
}

TEST(TEigenschaftenBinaer, UeberlappendeSegmenteWerdenAbgewiesen)
{
    for (const bool innen : {true, false})
    {
        TSpeicher s = UeberlappendeKinder(1000, innen);
        TEigenschaften baum;
        LogMitschnitt log;
        const std::string meldung = Meldung([&] { TS::LiesBinaer(baum, s); });
        EXPECT_NE(meldung, "") << innen;
        EXPECT_LE(GehalteneBytes(baum), s.GetGroesse()) << innen;
        EXPECT_LE(baum.GetKinder().size(), 1u) << innen;
    }
}

TEST(TEigenschaftenXml, TypenKinderUndZusammenfuehrung)
{
    TestOrdner ordner;
    const auto pfad = ordner.pfad / "GuiKonfig.xml";
    std::ofstream(pfad) << R"(<?xml version="1.0" ?>
<wurzel>
    <konfig>
        <licht typ="TAlphaFarbe">1 0.5 0 1</licht>
        <pos typ="TVektor"> 1  2.5   -3 </pos>
        <name typ="string">Hallo Welt</name>
        <zahl typ="int">-12</zahl>
        <anzahl typ="unsigned int">7</anzahl>
        <farbe typ="TFarbe">0.25</farbe>
        <skal>1e3</skal>
    </konfig>
    <doppelt><a>1</a>2</doppelt>
    <doppelt>3<b>4</b></doppelt>
</wurzel>)";
    TEigenschaften baum;
    baum.Set<float>("vorher", 9.0f);
    TS::LadeEigenschaftenAusXml(baum, pfad);
    EXPECT_EQ(baum.Get<TAlphaFarbe>("konfig.licht", {}), TAlphaFarbe(1, 0.5f, 0, 1));
    EXPECT_EQ(baum.Get<TVektor>("konfig.pos", {}), TVektor(1, 2.5f, -3));
    EXPECT_EQ(baum.Get<std::string>("konfig.name", ""), "Hallo Welt");
    EXPECT_EQ(baum.Get<int>("konfig.zahl", 0), -12);
    EXPECT_EQ(baum.Get<unsigned>("konfig.anzahl", 0), 7u);
    EXPECT_STREQ(baum.FindeKnoten("konfig.farbe")->GetTypName(), "float"); // no TFarbe in the XML form
    EXPECT_EQ(baum.Get<float>("konfig.skal", 0), 1000.0f);
    EXPECT_EQ(baum.Get<float>("vorher", 0), 9.0f);
    // Repeated tags merge into one child; the second element's value wins, the first child's text is no value.
    EXPECT_EQ(Schluessel(*baum.FindeKnoten("doppelt")), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(baum.Get<float>("doppelt", 0), 3.0f);
    EXPECT_EQ(baum.Get<float>("doppelt.b", 0), 4.0f);
}

TEST(TEigenschaftenXml, FehlerWerdenAlsAusnahmeGemeldet)
{
    TestOrdner ordner;
    TEigenschaften baum;
    // The log names the file (and for a damaged one its line), as a start that ends on it must.
    LogMitschnitt log;
    EXPECT_EQ(Meldung([&] { TS::LadeEigenschaftenAusXml(baum, ordner.pfad / "fehlt.xml"); }), "Datei nicht geladen");
    ASSERT_EQ(log.zeilen.size(), 1u);
    EXPECT_NE(log.zeilen[0].find((ordner.pfad / "fehlt.xml").string()), std::string::npos) << log.zeilen[0];
    std::ofstream(ordner.pfad / "kaputt.xml") << "<a>\n<b x=\"1></a>";
    EXPECT_EQ(Meldung([&] { TS::LadeEigenschaftenAusXml(baum, ordner.pfad / "kaputt.xml"); }), "Datei nicht geladen");
    ASSERT_EQ(log.zeilen.size(), 2u);
    EXPECT_NE(log.zeilen[1].find("\"" + (ordner.pfad / "kaputt.xml").string() + "\", Zeile 2"), std::string::npos)
        << log.zeilen[1];
    std::ofstream(ordner.pfad / "leer.xml") << "";
    EXPECT_EQ(Meldung([&] { TS::LadeEigenschaftenAusXml(baum, ordner.pfad / "leer.xml"); }), "Datei nicht geladen");
    ASSERT_EQ(log.zeilen.size(), 3u);
    EXPECT_NE(log.zeilen[2].find((ordner.pfad / "leer.xml").string()), std::string::npos) << log.zeilen[2];

    struct Fall
    {
        const char* typ;
        const char* text;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"int", "12px",
         "Wert \"12px\" in Node \"x\" konnte nicht in Typ \"int\" konvertiert werden - bad lexical cast: "
         "source type value could not be interpreted as target"},
        {nullptr, "viel",
         "Wert \"viel\" in Node \"x\" konnte nicht in Typ \"float\" konvertiert werden - bad lexical "
         "cast: source type value could not be interpreted as target"},
        {"TVektor", "1 2",
         "Wert \"1 2\" in Node \"x\" konnte nicht in Typ \"TVektor\" konvertiert werden - bad lexical "
         "cast: source type value could not be interpreted as target"},
        {"unsigned int", "-1",
         "Wert \"-1\" in Node \"x\" konnte nicht in Typ \"unsigned int\" konvertiert werden - bad "
         "lexical cast: source type value could not be interpreted as target"},
        {"TAlphaFarbe", "1 2 3 4 5",
         "Wert \"1 2 3 4 5\" in Node \"x\" konnte nicht in Typ \"TAlphaFarbe\" konvertiert "
         "werden - bad lexical cast: source type value could not be interpreted as target"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Meldung([&] { TS::SetzeWertAusText(baum.HoleKnoten("x"), f.typ, f.text); }), f.meldung);

    std::ofstream(ordner.pfad / "wert.xml") << "<w><x typ=\"int\">1.5</x></w>";
    EXPECT_NE(Meldung([&] { TS::LadeEigenschaftenAusXml(baum, ordner.pfad / "wert.xml"); }), "");
}
