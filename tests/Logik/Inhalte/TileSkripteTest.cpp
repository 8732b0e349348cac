// TileSkripteTest.cpp -- tile and ground scripts: the generated source, their compilation after each load, collecting.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include <angelscript.h>

#include "Inhalte/InhalteLader.h"
#include "LogMitschnitt.h"
#include "Logik.h"
#include "Skript/SkriptVerwaltung.h"
#include "TileTestUmgebung.h"
#include "Welt/Karte.h"
#include "Welt/Welt.h"

using namespace Logik;
using namespace AngelScript;

namespace
{
struct Sammlung
{
    uint32_t x, y, ebene;
};
std::vector<Sammlung> gGesammelt;
void Gesammelt(uint32_t x, uint32_t y, uint32_t ebene) { gGesammelt.push_back({x, y, ebene}); }

// The types the game's script interface gives these functions, as stand-ins: a reaction enum and two
// object handle types, plus a native that reports a collection.
void RegistriereStellvertreter()
{
    SkriptVerwaltung::RegistriereEnumTyp("SchadenReaktion");
    SkriptVerwaltung::RegistriereEnumWert("SchadenReaktion", "SchadenReaktion_Nichts", 0);
    SkriptVerwaltung::RegistriereEnumWert("SchadenReaktion", "SchadenReaktion_Holz", 3);
    SkriptVerwaltung::RegistriereKlasse("MonsterObjekt", 0, asOBJ_REF | asOBJ_NOCOUNT);
    SkriptVerwaltung::RegistriereKlasse("SpielerObjekt", 0, asOBJ_REF | asOBJ_NOCOUNT);
    SkriptVerwaltung::RegistriereGlobaleFunktion("void Gesammelt(uint, uint, uint)", asFUNCTION(Gesammelt));
}

// Tile 7 destroys without a final line feed, tile 8 is collected, ground 0 has a script, ground 1 none.
const char* kSkriptTiles = "<tiles>\n"
                           "  <tile id=\"0\"><grafik bild=\"t.png\" x=\"0\" y=\"0\"/></tile>\n"
                           "  <tile><grafik bild=\"t.png\" x=\"1\" y=\"0\"/></tile>\n"
                           "  <tile id=\"7\"><grafik bild=\"t.png\" x=\"1\" y=\"0\"/>"
                           "<zerstoerbar>return SchadenReaktion_Holz;</zerstoerbar></tile>\n"
                           "  <tile><grafik bild=\"t.png\" x=\"1\" y=\"0\"/><sammelbar>\nGesammelt(x, y, layer);\n"
                           "</sammelbar></tile>\n"
                           "  <boden><name text=\"gras\"/><skript>\nreturn 0.5;\n</skript></boden>\n"
                           "  <boden><name text=\"sand\"/></boden>\n"
                           "</tiles>";

const char* kQuelle =
    "SchadenReaktion MachKaputt_7(uint x, uint y, uint layer, TVektor richtung, float schaden, MonsterObjekt@ taeter)\n"
    "{\n"
    "return SchadenReaktion_Holz;}\n"
    "\n"
    "void SammleEin_8(uint x, uint y, uint layer, SpielerObjekt@ spieler)\n"
    "{\n"
    "\n"
    "Gesammelt(x, y, layer);\n"
    "}\n"
    "\n"
    "float BodenBeitritt_0(MonsterObjekt@ obj)\n"
    "{\n"
    "\n"
    "return 0.5;\n"
    "}\n"
    "\n";

class TileSkripteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SkriptVerwaltung::Init();
        RegistriereStellvertreter();
        gGesammelt.clear();
    }
    void TearDown() override
    {
        // Not left behind as the global manager for the next test's world.
        if (gTileVerwaltung == u.verwaltung.get())
            gTileVerwaltung = nullptr;
        u.verwaltung.reset();
        SkriptVerwaltung::Schluss();
    }
    std::vector<std::string> FehlerZeilen() const
    {
        std::vector<std::string> z;
        for (const auto& zeile : log.zeilen)
            if (zeile.rfind("Fehler beim Übersetzen der Tile-Skripte von ", 0) == 0)
                z.push_back(zeile);
        return z;
    }
    void ErwarteAlleNull(const TileVerwaltung& tv) const
    {
        for (const TileDaten& t : tv.tiles)
        {
            EXPECT_EQ(t.machKaputt, nullptr);
            EXPECT_EQ(t.sammleEin, nullptr);
        }
        for (const BodenDaten& b : tv.boeden)
            EXPECT_EQ(b.bodenBeitritt, nullptr);
    }

    LogMitschnitt log;
    TileTestUmgebung u;
};

TEST_F(TileSkripteTest, QuelleUndFunktionenJeDefinition)
{
    TileVerwaltung& tv = u.Lade(kSkriptTiles);
    EXPECT_EQ(tv.ErzeugeSkriptQuelle().text, kQuelle);
    EXPECT_TRUE(FehlerZeilen().empty());

    ASSERT_NE(tv.tiles[7].machKaputt, nullptr);
    EXPECT_STREQ(tv.tiles[7].machKaputt->GetName(), "MachKaputt_7");
    EXPECT_EQ(tv.tiles[7].sammleEin, nullptr);
    ASSERT_NE(tv.tiles[8].sammleEin, nullptr);
    EXPECT_STREQ(tv.tiles[8].sammleEin->GetName(), "SammleEin_8");
    EXPECT_EQ(tv.tiles[1].machKaputt, nullptr);
    EXPECT_EQ(tv.tiles[1].sammleEin, nullptr);
    ASSERT_EQ(tv.boeden.size(), 2u);
    ASSERT_NE(tv.boeden[0].bodenBeitritt, nullptr);
    EXPECT_STREQ(tv.boeden[0].bodenBeitritt->GetName(), "BodenBeitritt_0");
    EXPECT_EQ(tv.boeden[1].bodenBeitritt, nullptr);

    // The functions run with the arguments the callers pass.
    asIScriptContext* k = SkriptVerwaltung::GibKontext();
    ASSERT_GE(k->Prepare(tv.tiles[7].machKaputt), 0);
    k->SetArgDWord(0, 1);
    k->SetArgDWord(1, 2);
    k->SetArgDWord(2, 4);
    TVektor richtung(1, 0, 0);
    k->SetArgObject(3, &richtung);
    k->SetArgFloat(4, 10.0f);
    k->SetArgObject(5, nullptr);
    ASSERT_EQ(k->Execute(), asEXECUTION_FINISHED);
    EXPECT_EQ(k->GetReturnDWord(), 3u);
    ASSERT_GE(k->Prepare(tv.boeden[0].bodenBeitritt), 0);
    k->SetArgObject(0, nullptr);
    ASSERT_EQ(k->Execute(), asEXECUTION_FINISHED);
    EXPECT_FLOAT_EQ(k->GetReturnFloat(), 0.5f);
    SkriptVerwaltung::GibKontextFrei(k);

    // Read back from the cache, the scripts are compiled as well, although a pooled context still holds a
    // function of the last build.
    InhalteLader::LadeTiles(tv, false);
    ASSERT_TRUE(std::filesystem::exists(u.ordner.pfad / "Tiles.defs"));
    EXPECT_NE(tv.tiles[7].machKaputt, nullptr) << ::testing::PrintToString(log.zeilen);
    EXPECT_NE(tv.tiles[8].sammleEin, nullptr);
    EXPECT_NE(tv.boeden[0].bodenBeitritt, nullptr);
}

TEST_F(TileSkripteTest, UebersetzungsfehlerLaesstAlleSkripteNull)
{
    TileVerwaltung& tv = u.Lade(kSkriptTiles);
    ASSERT_NE(tv.tiles[7].machKaputt, nullptr);
    // One broken text spoils the whole module; the load itself goes on.
    std::string kaputt = kSkriptTiles;
    kaputt.replace(kaputt.find("return 0.5;"), 11, "return 0.5 +;");
    u.SchreibeXml(kaputt);
    log.zeilen.clear();
    InhalteLader::LadeTiles(tv, true);
    const auto zeilen = FehlerZeilen();
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_NE(zeilen[0].find("Logik::SkriptVerwaltung::Kompiliere ("), std::string::npos) << zeilen[0];
    EXPECT_NE(zeilen[0].find("): Script compilation error. See log for details"), std::string::npos) << zeilen[0];
    EXPECT_TRUE(tv.tiles.IstBelegt(8));
    ErwarteAlleNull(tv);
    // The next good load brings them all back.
    u.SchreibeXml(kSkriptTiles);
    InhalteLader::LadeTiles(tv, true);
    EXPECT_NE(tv.tiles[7].machKaputt, nullptr);
    EXPECT_NE(tv.boeden[0].bodenBeitritt, nullptr);
}

TEST_F(TileSkripteTest, OhneSkripttexteEinLeeresModul)
{
    // Nothing generated; the empty module still compiles without a complaint.
    TileVerwaltung& tv = u.Lade(kTestTiles);
    EXPECT_EQ(tv.ErzeugeSkriptQuelle().text, "");
    EXPECT_TRUE(FehlerZeilen().empty()) << ::testing::PrintToString(log.zeilen);
    ErwarteAlleNull(tv);
}

TEST_F(TileSkripteTest, SammelbareTilesLaufenEinmal)
{
    TileVerwaltung& tv = u.Lade(kSkriptTiles);
    Karte karte;
    karte.SetGroesse(4, 3);
    karte.GetZelle(2, 1).tile[5] = 8;
    karte.GetZelle(3, 1).tile[5] = 7;
    EXPECT_TRUE(tv.SammleEin(karte, 2, 1, 5, nullptr));
    EXPECT_EQ(karte.GetZelle(2, 1).tile[5], 0u);
    ASSERT_EQ(gGesammelt.size(), 1u);
    EXPECT_EQ(gGesammelt[0].x, 2u);
    EXPECT_EQ(gGesammelt[0].y, 1u);
    EXPECT_EQ(gGesammelt[0].ebene, 5u);
    // The tile is gone: a second attempt collects nothing and runs nothing.
    EXPECT_FALSE(tv.SammleEin(karte, 2, 1, 5, nullptr));
    EXPECT_EQ(gGesammelt.size(), 1u);
    // A tile that is not collectable stays; cells and layers outside the map are refused.
    EXPECT_FALSE(tv.SammleEin(karte, 3, 1, 5, nullptr));
    EXPECT_EQ(karte.GetZelle(3, 1).tile[5], 7u);
    EXPECT_FALSE(tv.SammleEin(karte, 4, 1, 5, nullptr));
    EXPECT_FALSE(tv.SammleEin(karte, 2, 1, 8, nullptr));
    EXPECT_EQ(gGesammelt.size(), 1u);
}

TEST(TileSkripteOhneEngine, BleibenNullOhneMeldung)
{
    LogMitschnitt log;
    TileTestUmgebung u;
    TileVerwaltung& tv = u.Lade(kSkriptTiles);
    EXPECT_EQ(tv.tiles[7].machKaputt, nullptr);
    EXPECT_EQ(tv.boeden[0].bodenBeitritt, nullptr);
    for (const auto& z : log.zeilen)
        EXPECT_EQ(z.find("Tile-Skripte"), std::string::npos) << z;
}

// A collect or destroy script that never returns is stopped once, with the line naming Tiles.xml, and switched off:
// collecting and hitting go on without holding the game again.
TEST_F(TileSkripteTest, EndlosSchleifeWirdEinmalAbgebrochenUndNenntDieDatei)
{
    std::string endlos = kSkriptTiles;
    const std::string sammeln = "\nGesammelt(x, y, layer);\n";
    endlos.replace(endlos.find(sammeln), sammeln.size(), "\nwhile (true) {}\n");
    const std::string kaputt = "return SchadenReaktion_Holz;</zerstoerbar>";
    endlos.replace(endlos.find(kaputt), kaputt.size(), "while (true) {} return SchadenReaktion_Holz;</zerstoerbar>");
    TileVerwaltung& tv = u.Lade(endlos);
    ASSERT_NE(tv.tiles[8].sammleEin, nullptr) << ::testing::PrintToString(log.zeilen);
    ASSERT_NE(tv.tiles[7].machKaputt, nullptr);
    tv.tiles[7].flags |= zerstoerbar;
    Welt welt;
    welt.karte.SetGroesse(4, 3);
    for (uint32_t x = 0; x < 3; ++x)
    {
        welt.karte.GetZelle(x, 1).tile[5] = 8;
        welt.karte.GetZelle(x, 2).tile[5] = 7;
    }
    const auto Abbrueche = [&](const std::string& funktionsZeile) {
        int n = 0;
        for (const std::string& z : log.zeilen)
            if (z.find("!Skript in Sektion tiles, Skript ") != std::string::npos)
            {
                ++n;
                EXPECT_NE(z.find(funktionsZeile + ", Datei: \"" + gDatenVerzeichnis + "Tiles.xml\") "),
                          std::string::npos)
                    << z;
                EXPECT_NE(z.find("abgebrochen: es kehrt nicht zurück"), std::string::npos) << z;
            }
        return n;
    };
    for (const char* art : {"sammeln", "zerstoeren"})
    {
        SCOPED_TRACE(art);
        log.zeilen.clear();
        for (uint32_t x = 0; x < 3; ++x)
        {
            if (art[0] == 's')
            {
                EXPECT_TRUE(tv.SammleEin(welt.karte, x, 1, 5, nullptr));
                EXPECT_EQ(welt.karte.GetZelle(x, 1).tile[5], 0u);
            }
            else
                welt.zerstoerung.BeschaedigeTile(0.0f, nullptr, TVektor(float(x) + 0.5f, 2.5f, 0), 1, 8, 0);
        }
        // The line within the tile's script, not of the module its scripts are built in.
        EXPECT_EQ(Abbrueche(art[0] == 's' ? "SammleEin_8 (Z: 2 im Skript" : "MachKaputt_7 (Z: 1 im Skript"), 1)
            << ::testing::PrintToString(log.zeilen);
        EXPECT_EQ(log.zeilen.size(), 2u) << ::testing::PrintToString(log.zeilen);
    }
    EXPECT_TRUE(log.Enthaelt("Ausführung des ZerstörSkripts für Tile 7 gescheitert."));
}
}
