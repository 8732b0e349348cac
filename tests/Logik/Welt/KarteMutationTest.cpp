// KarteMutationTest.cpp -- broken 'KART' segments and "Tiles.xml" files: every prefix, flipped bytes, huge counts.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Speicher/TSpeicher.h"
#include "TileTestUmgebung.h"
#include "Welt/Karte.h"

using namespace Logik;

namespace
{
// A map that uses every part of the format: two decals with a slot free between them.
TSpeicher GuteKarte()
{
    Karte k;
    k.SetGroesse(3, 2);
    for (uint32_t i = 0; i < 6; ++i)
        k.zellen[i].tile[i % 8] = i + 1;
    k.name = "m";
    Fleck f;
    f.px = 1.5f;
    k.flecken.SetzeAn(0, f);
    k.flecken.SetzeAn(2, f);
    TSpeicher s;
    k.Speichere(s);
    s.Zurueckspulen();
    return s;
}

// Loads the bytes into a map that already holds something: either the load succeeds with a consistent
// map or it throws and the map keeps its old content.
void LadeVersuch(const uint8_t* daten, uint32_t groesse)
{
    TSpeicher s;
    s.SchreibeDaten(daten, groesse);
    s.Zurueckspulen();
    Karte k;
    k.SetGroesse(1, 1);
    k.name = "vorher";
    try
    {
        k.Lade(s);
        ASSERT_EQ(k.zellen.size(), size_t(k.breite) * k.hoehe);
        ASSERT_LE(s.GetPosition(), s.GetGroesse());
    }
    catch (const Quarn_Ausnahme&)
    {
        ASSERT_EQ(k.name, "vorher");
        ASSERT_EQ(k.zellen.size(), 1u);
    }
}

TEST(KarteMutation, PraefixeGekippteBytesUndRiesigeZahlen)
{
    TileTestUmgebung u;
    u.Lade(kTestTiles);
    const TSpeicher gut = GuteKarte();
    const std::vector<uint8_t> b(gut.GetDaten(), gut.GetDaten() + gut.GetGroesse());
    for (uint32_t n = 0; n < b.size(); ++n)
        LadeVersuch(b.data(), n);
    for (size_t i = 0; i < b.size(); ++i)
        for (uint8_t maske : {uint8_t(0x01), uint8_t(0x80), uint8_t(0xFF)})
        {
            std::vector<uint8_t> m = b;
            m[i] ^= maske;
            LadeVersuch(m.data(), uint32_t(m.size()));
        }
    // Every aligned word in turn replaced by the largest counts.
    for (size_t i = 0; i + 4 <= b.size(); i += 4)
        for (uint32_t wert : {0xFFFFFFFFu, 0x80000000u, 0x00100001u})
        {
            std::vector<uint8_t> m = b;
            const uint32_t be = __builtin_bswap32(wert);
            std::memcpy(&m[i], &be, 4);
            LadeVersuch(m.data(), uint32_t(m.size()));
        }
}

TEST(TileDefinitionenMutation, PraefixeUndGekippteBytes)
{
    TileTestUmgebung u;
    const std::string gut =
        R"(<t><tile id="2"><grafik bild="t.png" x="1" y="0"/><blockiertLauf/><zerstoerbar durchMonster="1">a();</zerstoerbar><anim anzahl="2" dauer="0.5"/></tile><fleck index="1"><grafik bild="f.png" x="0" y="0" br="16" ho="8"/></fleck><boden><name text="g"/></boden></t>)";
    TileVerwaltung& tv = u.Lade(gut);
    ASSERT_TRUE(tv.tiles.IstBelegt(2));
    auto Versuch = [&](const std::string& xml) {
        u.SchreibeXml(xml);
        try
        {
            InhalteLader::LadeTiles(tv, true);
        }
        catch (const Quarn_Ausnahme&)
        {
        }
        // Whatever was loaded before the first error is consistent.
        for (auto it = tv.tiles.begin(); it != tv.tiles.end(); ++it)
        {
            ASSERT_TRUE(tv.masken.IstBelegt(it.GetIndex()));
            ASSERT_TRUE(tv.farbAtlas->IstGrafik(it.GetIndex()));
        }
    };
    for (size_t n = 0; n < gut.size(); n += 3)
        Versuch(gut.substr(0, n));
    for (size_t i = 0; i < gut.size(); i += 2)
    {
        std::string m = gut;
        m[i] = char(m[i] ^ 0x20);
        Versuch(m);
    }
    for (const char* zahl : {"4294967295", "-1", "99999999999999999999", "1e30", "nan", "inf"})
    {
        std::string m = gut;
        for (const char* feld : {"id=\"2\"", "x=\"1\"", "br=\"16\"", "index=\"1\"", "dauer=\"0.5\"", "anzahl=\"2\""})
        {
            std::string neu = m;
            const size_t stelle = neu.find(feld);
            const size_t auf = neu.find('"', stelle) + 1;
            neu.replace(auf, neu.find('"', auf) - auf, zahl);
            Versuch(neu);
        }
    }
}
}
