// TileVerwaltungTest.cpp -- tile definitions from "Tiles.xml": indices, flags, scripts, masks, errors, point queries.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "TileTestUmgebung.h"
#include "Welt/Karte.h"

using namespace Logik;

namespace
{
bool Gesetzt(const PixelMaske& m, unsigned c, unsigned r) { return m.IstGesetzt(c, r); }

TEST(TileVerwaltung, LiestIndizesFlagsSkripteUndBoeden)
{
    TileTestUmgebung u;
    TileVerwaltung& tv = u.Lade(R"(<irgendwas>
  <tile><grafik bild="t.png" x="0" y="0"/></tile>
  <tile id="10"><grafik bild="t.png" x="1" y="0"/>
    <blockiertSicht/><blockiertLauf/><blockiertSchuss/><blockiertPraesenz/><blockiertSchmodder/>
    <blockiertExplosion/><schattenNurParallel/><blockiertLicht/><kannBrennen/></tile>
  <tile><grafik bild="t.png" x="1" y="0"/><zerstoerbar durchMonster="">  Zerbrich();
    Rauch( 2);</zerstoerbar><sammelbar/></tile>
  <fremd/>
  <tile><grafik bild="t.png" x="2" y="0"/><zerstoerbar/><sammelbar>Nimm();</sammelbar>
    <hervorhebung r="1" g="0.5" b="0" a="0.5"/><boden index="4"/><anim anzahl="4" dauer="0.75"/><schattenSkal/></tile>
  <tile><grafik bild="t.png" x="2" y="0"/><hervorhebung r="0" g="0" b="1" a="-0.5"/><schattenSkal skal="2.5"/></tile>
  <tile><grafik bild="t.png" x="2" y="0"/><schattenSkal skal="abc"/></tile>
  <fleck index="3"><grafik bild="f.png" x="0" y="0" br="16" ho="16"/></fleck>
  <boden><name text="gras"/><schritt sound="schritt_gras" anzahl="3" abstand="0.8"/><schaden menge="2.5" art="1"/>
    <skript>
  Heile( 1);
</skript></boden>
  <fleck index="1"><grafik bild="f.png" x="16" y="0" br="16" ho="8"/><boden index="2"/></fleck>
  <boden><name text="leer"/></boden>
</irgendwas>)");

    std::vector<uint32_t> belegt;
    for (auto it = tv.tiles.begin(); it != tv.tiles.end(); ++it)
        belegt.push_back(it.GetIndex());
    EXPECT_EQ(belegt, (std::vector<uint32_t>{0, 10, 11, 12, 13, 14}));

    EXPECT_EQ(tv.tiles[0].flags, 0u);
    EXPECT_EQ(tv.tiles[0].schattenSkal, 0.0f);
    EXPECT_EQ(tv.tiles[10].flags, 0x1u | 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x200 | 0x400 | 0x800);
    EXPECT_EQ(tv.tiles[10].bild, "t.png");
    EXPECT_EQ(tv.tiles[10].x, 1u);

    // The script keeps its indentation and line break; "sammelbar" without text sets nothing.
    EXPECT_EQ(tv.tiles[11].flags, uint32_t(zerstoerbar | durchMonster));
    EXPECT_EQ(tv.tiles[11].zerstoerSkript, "  Zerbrich();\n    Rauch( 2);");
    EXPECT_EQ(tv.tiles[11].sammelSkript, "");

    const TileDaten& t12 = tv.tiles[12];
    EXPECT_EQ(t12.flags, uint32_t(zerstoerbar | sammelbar));
    EXPECT_EQ(t12.zerstoerSkript, "");
    EXPECT_EQ(t12.sammelSkript, "Nimm();");
    EXPECT_EQ(t12.hervorhebung.r, 1.0f);
    EXPECT_EQ(t12.hervorhebung.g, 0.5f);
    EXPECT_EQ(t12.hervorhebung.a, -0.5f);
    EXPECT_EQ(t12.boden, 4);
    EXPECT_EQ(t12.animAnzahl, 4);
    EXPECT_EQ(t12.animDauer.ticks, int64_t(double(0.75f) * gZeitFrequenzD));
    EXPECT_EQ(t12.schattenSkal, 1.0f);
    EXPECT_EQ(tv.tiles[13].hervorhebung.a, -0.5f);
    EXPECT_EQ(tv.tiles[13].schattenSkal, 2.5f);
    EXPECT_EQ(tv.tiles[14].schattenSkal, 0.0f);

    // Decal kinds take the graphic ids after the last tile, in document order.
    ASSERT_NE(tv.GetFleckDaten(3), nullptr);
    ASSERT_NE(tv.GetFleckDaten(1), nullptr);
    EXPECT_EQ(tv.GetFleckDaten(2), nullptr);
    EXPECT_EQ(tv.GetFleckDaten(3)->grafik, 15u);
    EXPECT_EQ(tv.GetFleckDaten(3)->boden, 0);
    EXPECT_EQ(tv.GetFleckDaten(1)->grafik, 16u);
    EXPECT_EQ(tv.GetFleckDaten(1)->boden, 2);
    EXPECT_EQ(tv.farbAtlas->GetGrafikBreite(16), 16u);
    EXPECT_EQ(tv.farbAtlas->GetGrafikHoehe(16), 8u);
    EXPECT_EQ(tv.reliefAtlas->GetGrafikBreite(16), 16u);
    EXPECT_EQ(tv.farbAtlas->GetGrafikBreite(10), 64u);
    EXPECT_TRUE(tv.normalAtlas->IstGrafik(14));

    ASSERT_EQ(tv.boeden.size(), 2u);
    EXPECT_EQ(tv.boeden[0].name, "gras");
    EXPECT_EQ(tv.boeden[0].schrittSound, "schritt_gras");
    EXPECT_EQ(tv.boeden[0].schrittAnzahl, 3);
    EXPECT_EQ(tv.boeden[0].schrittAbstand, 0.8f);
    EXPECT_EQ(tv.boeden[0].schadenMenge, 2.5f);
    EXPECT_EQ(tv.boeden[0].schadenArt, 1);
    EXPECT_EQ(tv.boeden[0].skript, "\n  Heile( 1);\n");
    EXPECT_EQ(tv.boeden[1].name, "leer");
    EXPECT_EQ(tv.boeden[1].schrittSound, "");

    EXPECT_EQ(tv.GetAtlas(0), tv.farbAtlas.get());
    EXPECT_EQ(tv.GetAtlas(1), tv.normalAtlas.get());
    EXPECT_EQ(tv.GetAtlas(3), tv.reliefAtlas.get());
    EXPECT_EQ(tv.GetAtlas(2), nullptr);
    EXPECT_EQ(tv.GetAtlas(4), nullptr);
    EXPECT_EQ(tv.normalAtlas->flags, uint32_t(Quarn_GfxAtlas::FLAG_NORMALMAP));
}

TEST(TileVerwaltung, NeuLadenBautAllesNeuUndSpaeteresGewinnt)
{
    TileTestUmgebung u;
    TileVerwaltung& tv = u.Lade(R"(<t>
  <tile id="5"><grafik bild="t.png" x="1" y="0"/><blockiertLauf/></tile>
  <tile id="5"><grafik bild="t.png" x="0" y="0"/></tile>
</t>)");
    EXPECT_EQ(tv.tiles[5].flags, 0u);
    EXPECT_FALSE(Gesetzt(tv.masken[5], 32, 32));
    const TBereich pixel = tv.farbAtlas->GetGrafikdaten(5);
    ASSERT_NE(pixel.pixel, nullptr);
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(pixel.pixel)[0], 0u);

    u.SchreibeXml(kTestTiles);
    InhalteLader::LadeTiles(tv, true);
    EXPECT_FALSE(tv.tiles.IstBelegt(5));
    EXPECT_FALSE(tv.masken.IstBelegt(5));
    EXPECT_FALSE(tv.farbAtlas->IstGrafik(5));
    EXPECT_TRUE(tv.tiles.IstBelegt(3));
    EXPECT_EQ(tv.boeden.size(), 4u);
    EXPECT_EQ(tv.quellBilder.size(), 2u); // "t.png" and "f.png", each read once
}

TEST(TileVerwaltung, MaskeSchwelleWachstumUndVolleMasken)
{
    TileTestUmgebung u;
    TileVerwaltung& tv = u.Lade(R"(<t>
  <tile><grafik bild="m.png" x="0" y="0"/></tile>
  <tile><grafik bild="t.png" x="0" y="0"/><blockiertPraesenz/></tile>
  <tile><grafik bild="t.png" x="2" y="0"/></tile>
</t>)");
    const PixelMaske& m = tv.masken[0];
    // 0x80000000 is clear, 0x80000001 and 0x81000000 solid; solid pixels grow by one all round.
    for (unsigned r = 8; r <= 12; ++r)
        for (unsigned c = 8; c <= 12; ++c)
            EXPECT_FALSE(Gesetzt(m, c, r)) << c << "," << r;
    for (unsigned mitte : {20u, 30u})
        for (unsigned r = mitte - 1; r <= mitte + 1; ++r)
            for (unsigned c = mitte - 1; c <= mitte + 1; ++c)
                EXPECT_TRUE(Gesetzt(m, c, r)) << c << "," << r;
    EXPECT_FALSE(Gesetzt(m, 22, 20));
    EXPECT_FALSE(Gesetzt(m, 20, 22));
    int anzahl = 0;
    for (uint64_t z : m.zeilen)
        anzahl += std::popcount(z);
    EXPECT_EQ(anzahl, 18);

    // blockiertPraesenz: solid everywhere, though the picture is clear.
    for (uint64_t z : tv.masken[1].zeilen)
        EXPECT_EQ(z, ~uint64_t(0));
    // Columns 0-31 solid, grown to 32; nothing wraps into column 63.
    for (uint64_t z : tv.masken[2].zeilen)
        EXPECT_EQ(z, (uint64_t(1) << 33) - 1);
}

TEST(TileVerwaltung, MaskeAusBereichen)
{
    uint32_t pixel[4 * 4] = {};
    pixel[1 * 4 + 3] = 0xFF000000u; // (3, 1)
    TBereich b;
    b.pixel = reinterpret_cast<uint8_t*>(pixel);
    b.breite = 4;
    b.hoehe = 4;
    b.pitch = 16;
    PixelMaske m;
    TileVerwaltung::ErzeugeMaske(b, m, false);
    // Outside the 4 x 4 region every pixel counts as solid; inside only the grown pixel (2..4, 0..2).
    EXPECT_TRUE(Gesetzt(m, 63, 63));
    EXPECT_TRUE(Gesetzt(m, 4, 0));
    EXPECT_TRUE(Gesetzt(m, 0, 4));
    EXPECT_TRUE(Gesetzt(m, 2, 0));
    EXPECT_TRUE(Gesetzt(m, 2, 2));
    EXPECT_FALSE(Gesetzt(m, 1, 1));
    EXPECT_FALSE(Gesetzt(m, 0, 0));
    // Row 3 is next to the solid region outside (row 4) and grows into it.
    EXPECT_TRUE(Gesetzt(m, 0, 3));
    EXPECT_FALSE(Gesetzt(m, 0, 2));

    b.format = PXFMT_DXT1;
    TileVerwaltung::ErzeugeMaske(b, m, false);
    for (uint64_t z : m.zeilen)
        EXPECT_EQ(z, ~uint64_t(0));
}

TEST(TileVerwaltung, Ladefehler)
{
    TileTestUmgebung u;
    const std::string pfad = Logik::gDatenVerzeichnis + "Tiles.xml";
    const std::string daten = Logik::gDatenVerzeichnis;
    SchreibeTestBild(u.ordner.pfad / "n.png", 64, 64, [](uint32_t, uint32_t) { return 0u; });
    struct Fall
    {
        const char* xml;
        std::string meldung;
    } faelle[] = {
        {"<t>\n\n  <tile id=\"4\"><blockiertLauf/></tile></t>",
         "Tile setting at " + pfad + ":3 misses graphics source"},
        {"<t><tile><grafik bild=\"t.png\" y=\"0\"/></tile></t>", "Attribut \"x\" erwartet in Element \"grafik\"."},
        {"<t><tile><grafik bild=\"t.png\" x=\"3\" y=\"0\"/></tile></t>",
         "Tile source area at index 0 exceeds picture size of t.png"},
        {"<t><tile><grafik bild=\"t.png\" x=\"0\" y=\"1\"/></tile></t>",
         "Tile source area at index 0 exceeds picture size of t.png"},
        {"<t><tile><grafik bild=\"t.png\" x=\"0\" y=\"0\"/><hervorhebung r=\"1\" g=\"1\" b=\"1\"/></tile></t>",
         "Attribut \"a\" erwartet in Element \"hervorhebung\"."},
        {"<t><tile><grafik bild=\"t.png\" x=\"0\" y=\"0\"/><anim anzahl=\"2\"/></tile></t>",
         "Attribut \"dauer\" erwartet in Element \"anim\"."},
        {"<t><tile><grafik bild=\"t.png\" x=\"0\" y=\"0\"/><boden/></tile></t>",
         "Attribut \"index\" erwartet in Element \"boden\"."},
        {"<t><tile><grafik bild=\"fehlt.png\" x=\"0\" y=\"0\"/></tile></t>",
         "Graphics file \"" + daten + "fehlt.png\" not found or readable"},
        {"<t><tile><grafik bild=\"n.png\" x=\"0\" y=\"0\"/></tile></t>",
         "Graphics file \"" + daten + "n_nm.png\" not found or readable"},
        {"<t>\n<fleck index=\"0\"/></t>", "Fleck hat keine Quellgrafik bei " + pfad + ":2"},
        {"<t><fleck><grafik bild=\"f.png\" x=\"0\" y=\"0\" br=\"4\" ho=\"4\"/></fleck></t>",
         "Attribut \"index\" erwartet in Element \"fleck\"."},
        {"<t><fleck index=\"2\"><grafik bild=\"f.png\" x=\"1\" y=\"0\" br=\"32\" ho=\"16\"/></fleck></t>",
         "Fleckgrafik 2 ragt über Bildgröße von f.png hinaus"},
        {"<t><fleck index=\"2\"><grafik bild=\"f.png\" x=\"0\" y=\"0\" br=\"32\" ho=\"17\"/></fleck></t>",
         "Fleckgrafik 2 ragt über Bildgröße von f.png hinaus"},
        {"<t><fleck index=\"2\"><grafik bild=\"f.png\" x=\"0\" y=\"4294967295\" br=\"32\" ho=\"16\"/></fleck></t>",
         "Fleckgrafik 2 ragt über Bildgröße von f.png hinaus"},
        {"<t><boden><name text=\"a\"/><schritt sound=\"s\" anzahl=\"1\"/></boden></t>",
         "Attribut \"abstand\" erwartet in Element \"schritt\"."},
        {"<t><boden><name text=\"a\"/><schaden art=\"1\"/></boden></t>",
         "Attribut \"menge\" erwartet in Element \"schaden\"."},
        {"<t>\n<boden/></t>", "Boden at " + pfad + ":2 misses its name"},
        {"<t><tile id=\"x1\"><grafik bild=\"t.png\" x=\"0\" y=\"0\"/></tile></t>",
         "Tile id \"x1\" at " + pfad + ":1 is not a decimal index below 65536"},
        {"<t><tile id=\"65536\"><grafik bild=\"t.png\" x=\"0\" y=\"0\"/></tile></t>",
         "Tile id \"65536\" at " + pfad + ":1 is not a decimal index below 65536"},
        {"<t><tile><grafik bild=\"ohnepunkt\" x=\"0\" y=\"0\"/></tile></t>",
         "Graphics file name \"ohnepunkt\" has no extension for its \"_nm\" and \"_rl\" variants"},
        {"<!-- nichts -->", "Tile settings \"" + pfad + "\" contained no root"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(u.Fehler(f.xml), f.meldung) << f.xml;

    // TinyXML's own description of the parse error, and of a file that is not there.
    EXPECT_EQ(u.Fehler("<t><tile></t>"),
              "Failed to open Tile settings in \"" + pfad + "\" for reason \"Error reading end tag.\"");
    std::filesystem::remove(u.ordner.pfad / "Tiles.xml");
    try
    {
        TileVerwaltung v;
        InhalteLader::LadeTiles(v, false);
        ADD_FAILURE();
    }
    catch (const Quarn_Ausnahme& a)
    {
        EXPECT_EQ(a.meldung, "Failed to open Tile settings in \"" + pfad + "\" for reason \"Failed to open file\"");
        EXPECT_EQ(a.funktion, "Logik::TileVerwaltung::Laden");
    }
    const std::string konvertiert = u.Fehler("<t><tile><grafik bild=\"t.png\" x=\"a\" y=\"0\"/></tile></t>");
    EXPECT_EQ(konvertiert.rfind("Attribut \"x\" in Node \"grafik\" konnte nicht in Zieltyp konvertiert werden - ", 0),
              0u)
        << konvertiert;
}

TEST(TileVerwaltung, PunkttestUndAbprallWinkel)
{
    TileTestUmgebung u;
    TileVerwaltung& tv = u.Lade(kTestTiles);
    Karte k;
    k.SetGroesse(5, 3);
    k.GetZelle(1, 1).tile[5] = 3; // solid in columns 0-32
    k.GetZelle(1, 1).tile[6] = 1; // solid, but blocks nothing
    k.GetZelle(3, 1).tile[4] = 2;
    k.GetZelle(4, 1).tile[7] = 77; // no such tile: the empty one

    struct Fall
    {
        float x, y;
        unsigned maske, ebene;
    } faelle[] = {
        {1.25f, 1.5f, blockiertLauf, 5},
        {1.75f, 1.5f, blockiertLauf, 0},
        {1.25f, 1.5f, blockiertSicht, 0},
        {3.5f, 1.5f, blockiertSicht, 4},
        {3.99f, 1.01f, blockiertSchuss, 4},
        {4.5f, 1.5f, ~0u, 0},
        {-0.5f, 1.5f, ~0u, 0},
        {5.0f, 1.5f, ~0u, 0},
        {3.5f, 3.0f, ~0u, 0},
        {NAN, 1.5f, ~0u, 0},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(tv.TestePunkt(k, TVektor(f.x, f.y, 0), f.maske), f.ebene) << f.x << "," << f.y;

    const float pi = std::numbers::pi_v<float>;
    // Wall pixels only to the right push to the left. The half wall's right edge (column 32) pushes right: at
    // its lower end right and down, at its upper end right and up, which "nothing blocks" (0) cannot answer.
    EXPECT_FLOAT_EQ(tv.GetAbprallWinkel(k, TVektor(3.0f - 3.0f / 64, 1.5f, 0)), pi);
    EXPECT_FLOAT_EQ(tv.GetAbprallWinkel(k, TVektor(1.0f + 37.0f / 64, 2.0f + 3.0f / 64, 0)), pi / 4);
    EXPECT_FLOAT_EQ(tv.GetAbprallWinkel(k, TVektor(1.0f + 37.0f / 64, 1.0f - 3.0f / 64, 0)), -pi / 4);
    // Eight pixels beyond the edge it is out of reach.
    EXPECT_EQ(tv.GetAbprallWinkel(k, TVektor(1.0f + 41.0f / 64, 2.0f + 3.0f / 64, 0)), 0.0f);
    EXPECT_EQ(tv.GetAbprallWinkel(k, TVektor(2.5f, 1.5f, 0)), 0.0f); // nothing near
    EXPECT_EQ(tv.GetAbprallWinkel(k, TVektor(3.5f, 1.5f, 0)), 0.0f); // surrounded evenly
    // Below the wall's top edge only the rows above pull: pushed down (+y, angle pi/2).
    EXPECT_FLOAT_EQ(tv.GetAbprallWinkel(k, TVektor(3.5f, 2.0f + 3.0f / 64, 0)), pi / 2);
    // Diagonal: the corner pixels lie up and to the left.
    EXPECT_FLOAT_EQ(tv.GetAbprallWinkel(k, TVektor(4.0f + 3.0f / 64, 2.0f + 3.0f / 64, 0)), pi / 4);
    EXPECT_EQ(tv.GetAbprallWinkel(k, TVektor(1e9f, 1.5f, 0)), 0.0f);
}
}

namespace
{
// The game's own "Tiles.xml" loads, and its pillar and crate pictures give the masks and bounce angles
// their shapes promise.
TEST(TileVerwaltung, BeispielDatenDesSpiels)
{
    // A copy, because every load from the XML writes the caches beside it.
    TestOrdner ordner;
    for (const auto& eintrag : std::filesystem::directory_iterator(std::filesystem::path(TELLWICK_QUELLE) / "Daten"))
        if (eintrag.path().extension() == ".png" || eintrag.path().filename() == "Tiles.xml")
            std::filesystem::copy_file(eintrag.path(), ordner.pfad / eintrag.path().filename());
    const std::string alt = Logik::gDatenVerzeichnis;
    Logik::gDatenVerzeichnis = ordner.pfad.string() + "/";
    {
        TileVerwaltung ausXml;
        InhalteLader::LadeTiles(ausXml, false);
        // The second start reads the caches and must know what the first one read.
        TileVerwaltung tv;
        InhalteLader::LadeTiles(tv, false);
        Logik::gDatenVerzeichnis = alt;
        EXPECT_FALSE(ausXml.quellBilder.empty());
        EXPECT_TRUE(tv.quellBilder.empty());
        EXPECT_EQ(tv.tiles[5].flags, uint32_t(blockiertLauf | blockiertSchuss | blockiertLicht | kannBrennen |
                                              zerstoerbar | durchMonster));
        EXPECT_NE(tv.tiles[5].zerstoerSkript.find("return SchadenReaktion_Holz;\n"), std::string::npos);
        EXPECT_EQ(tv.tiles[6].flags, uint32_t(sammelbar));
        EXPECT_EQ(tv.tiles[10].animAnzahl, 2);
        EXPECT_EQ(tv.tiles[20].flags, uint32_t(schattenNurParallel | blockiertLicht));
        // The decal kinds' graphic ids follow the last tile element's index (607) in document order.
        EXPECT_EQ(tv.GetFleckDaten(1)->grafik, 609u);
        EXPECT_EQ(tv.tiles[12].flags & (zerstoerbar | durchMonster), uint32_t(zerstoerbar));
        EXPECT_TRUE(tv.tiles[12].zerstoerSkript.empty());
        EXPECT_EQ(tv.boeden.size(), 5u);
        EXPECT_EQ(tv.boeden[3].skript, "\n    return 0.5;\n    ");

        // The pillar (tile 4): a disc of radius 24 around the cell centre, grown by one pixel.
        const PixelMaske& saeule = tv.masken[4];
        EXPECT_TRUE(saeule.IstGesetzt(32, 32));
        EXPECT_TRUE(saeule.IstGesetzt(32, 8));
        EXPECT_FALSE(saeule.IstGesetzt(32, 4));
        EXPECT_FALSE(saeule.IstGesetzt(4, 4));
        Karte k;
        k.SetGroesse(3, 3);
        k.GetZelle(1, 1).tile[4] = 4;
        const float pi = std::numbers::pi_v<float>;
        // Just outside the disc on its left, right, top and bottom the pillar pushes straight away.
        EXPECT_NEAR(tv.GetAbprallWinkel(k, TVektor(1.5f - 28.0f / 64, 1.5f, 0)), pi, 1e-5f);
        EXPECT_NEAR(tv.GetAbprallWinkel(k, TVektor(1.5f + 28.0f / 64, 1.5f, 0)), 0.0f, 1e-5f);
        // Beside that point the disc pushes away from its centre, so the angle turns with the point.
        const float unten = tv.GetAbprallWinkel(k, TVektor(1.5f + 28.0f / 64, 1.5f + 4.0f / 64, 0));
        EXPECT_GT(unten, 0.0f);
        EXPECT_LT(unten, pi / 4);
        EXPECT_FLOAT_EQ(tv.GetAbprallWinkel(k, TVektor(1.5f + 28.0f / 64, 1.5f - 4.0f / 64, 0)), -unten);
        EXPECT_NEAR(tv.GetAbprallWinkel(k, TVektor(1.5f, 1.5f - 28.0f / 64, 0)), -pi / 2, 1e-5f);
        EXPECT_NEAR(tv.GetAbprallWinkel(k, TVektor(1.5f, 1.5f + 28.0f / 64, 0)), pi / 2, 1e-5f);
        // On the diagonal it pushes along the diagonal.
        const float d = 20.0f / 64;
        EXPECT_NEAR(tv.GetAbprallWinkel(k, TVektor(1.5f + d, 1.5f + d, 0)), pi / 4, 1e-5f);
        EXPECT_EQ(tv.TestePunkt(k, TVektor(1.5f, 1.5f, 0), blockiertLauf), 4u);
        EXPECT_EQ(tv.TestePunkt(k, TVektor(1.05f, 1.05f, 0), blockiertLauf), 0u);
    }
    Logik::gDatenVerzeichnis = alt;
}
}
