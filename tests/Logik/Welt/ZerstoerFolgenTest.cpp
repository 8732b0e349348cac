// ZerstoerFolgenTest.cpp -- what explosions set off (effects, light, shake, blast wave) and tile destroy scripts.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>

#include "MonsterTestHilfe.h"
#include "SkriptTestHilfe.h"
#include "TileTestUmgebung.h"
#include "WeltTestHilfe.h"

using namespace Logik;
using namespace AngelScript;
using namespace WeltTest;

namespace
{
struct Licht
{
    float radius;
    TVektor position;
    TFarbe farbe;
    float dauer;
    bool schatten;
};

TEST(ZerstoerFolgen, GrosseUndKleineExplosionen)
{
    Welt welt;
    welt.karte.SetGroesse(10, 10);
    std::vector<std::string> effekte;
    std::vector<Licht> lichter;
    std::vector<std::pair<int, TAlphaFarbe>> angepasst;
    int wellen = 0;
    ZerstoerungsFolgen& f = welt.zerstoerung.folgen;
    f.starteEffekt = [&](const std::string& name, float x, float y) {
        EXPECT_EQ(x, 4.0f);
        EXPECT_EQ(y, 5.0f);
        effekte.push_back(name);
        return int(effekte.size());
    };
    f.passeEffektAn = [&](int id, const TVektor& groesse, const TAlphaFarbe& farbe) {
        EXPECT_EQ(groesse, TVektor(0.6f, 0.6f, 1.0f));
        angepasst.push_back({id, farbe});
    };
    f.starteLicht = [&](float r, const TVektor& p, const TFarbe& c, float d, bool s) {
        lichter.push_back({r, p, c, d, s});
    };
    f.druckwelle = [&](const TVektor& p, float r, float skal, const ExplosionsKegel& k) {
        EXPECT_EQ(p, TVektor(4, 5, 1));
        EXPECT_EQ(skal, 2.0f);
        EXPECT_EQ(k.aussen, 1.0f);
        EXPECT_GT(r, 0.0f);
        ++wellen;
    };

    welt.bildGewackel = 3.0f;
    welt.zerstoerung.MachExplosion(TVektor(4, 5, 1), 2.0f, 10, 2, 0, nullptr, ExplosionsKegel{0, 0.5f, 1.0f});
    EXPECT_EQ(effekte, (std::vector<std::string>{"exploGross", "exploGrossFunken", "exploGrossMetall", "druckwelle",
                                                 "schmExploFleck"}));
    ASSERT_EQ(lichter.size(), 1u);
    EXPECT_EQ(lichter[0].radius, 7.0f);
    EXPECT_EQ(lichter[0].position, TVektor(4, 5, 1.8f));
    EXPECT_EQ(lichter[0].farbe.g, 0.8f);
    EXPECT_EQ(lichter[0].dauer, 0.4f);
    EXPECT_TRUE(lichter[0].schatten);
    EXPECT_EQ(welt.bildGewackel, 15.0f); // a floor
    welt.zerstoerung.MachExplosion(TVektor(4, 5, 1), 3.5f, 10, 2, 0, nullptr, ExplosionsKegel{0, 0.5f, 1.0f});
    EXPECT_EQ(welt.bildGewackel, 20.0f);
    EXPECT_TRUE(angepasst.empty());

    effekte.clear();
    lichter.clear();
    welt.zerstoerung.MachExplosion(TVektor(4, 5, 1), 1.5f, 10, 2, 0, nullptr, ExplosionsKegel{0, 0.5f, 1.0f});
    EXPECT_EQ(effekte, (std::vector<std::string>{"exploKlein", "exploKleinFunken", "druckwelle", "schmExploFleck"}));
    ASSERT_EQ(angepasst.size(), 1u);
    EXPECT_EQ(angepasst[0].first, 3); // the blast-wave effect
    EXPECT_EQ(angepasst[0].second.a, 0.5f);
    ASSERT_EQ(lichter.size(), 1u);
    EXPECT_EQ(lichter[0].radius, 4.0f);
    EXPECT_EQ(lichter[0].dauer, 0.3f);
    EXPECT_EQ(welt.bildGewackel, 20.0f);
    EXPECT_EQ(wellen, 3);
}

// Destroy scripts of the generated form, compiled here into a test module with globals that record the call.
class ZerstoerSkriptTest : public SkriptTest
{
protected:
    void SetUp() override
    {
        SkriptTest::SetUp();
        // The creature type is registered with the game's script interface; a bare handle type serves here.
        SkriptVerwaltung::RegistriereKlasse("MonsterObjekt", 0, AngelScript::asOBJ_REF | AngelScript::asOBJ_NOCOUNT);
        tiles.Lade(R"(<tiles><tile id="0"><grafik bild="t.png" x="0" y="0"/></tile>
            <tile id="2"><grafik bild="t.png" x="1" y="0"/><zerstoerbar/></tile></tiles>)");
        welt = std::make_unique<Welt>();
        welt->karte.SetGroesse(4, 4);
    }
    void TearDown() override
    {
        welt.reset();
        SkriptTest::TearDown();
    }
    TileTestUmgebung tiles;
    std::unique_ptr<Welt> welt;
};

TEST_F(ZerstoerSkriptTest, SkriptBekommtZelleRichtungUndTaeter)
{
    const std::string kopf =
        "SchadenReaktion MachKaputt_2(uint x, uint y, uint layer, TVektor richtung, float schaden, MonsterObjekt@ t)\n";
    asIScriptFunction* f = Baue(R"(enum SchadenReaktion { Stein, Unbeschadet, Blut, Holz }
        uint gx, gy, gl; float gs, grx; bool gt;
        )" + kopf + R"({ gx = x; gy = y; gl = layer; gs = schaden; grx = richtung.x; gt = t !is null;
          return schaden > 5 ? Holz : Stein; }
        int Kaputt(uint x, uint y, uint layer, TVektor richtung, float schaden, MonsterObjekt@ t) { return 1 / int(schaden - schaden); })",
                                "SchadenReaktion MachKaputt_2(uint, uint, uint, TVektor, float, MonsterObjekt@)");
    ASSERT_NE(f, nullptr);
    tiles.verwaltung->tiles[2].machKaputt = f;
    asIScriptModule* modul = f->GetModule();
    auto Global = [&](const char* name) { return modul->GetAddressOfGlobalVar(modul->GetGlobalVarIndexByName(name)); };

    welt->karte.GetZelle(2, 3).tile[5] = 2;
    TestMonster taeter(nullptr, TVektor(0, 0, 0));
    EXPECT_TRUE(welt->zerstoerung.BeschaedigeTile(std::numbers::pi_v<float>, &taeter, TVektor(2.5f, 3.5f, 0), 1, 8, 0));
    EXPECT_EQ(*static_cast<uint32_t*>(Global("gx")), 2u);
    EXPECT_EQ(*static_cast<uint32_t*>(Global("gy")), 3u);
    EXPECT_EQ(*static_cast<uint32_t*>(Global("gl")), 5u);
    EXPECT_EQ(*static_cast<float*>(Global("gs")), 8.0f);
    EXPECT_NEAR(*static_cast<float*>(Global("grx")), -1.0f, 1e-6f);
    EXPECT_TRUE(*static_cast<bool*>(Global("gt")));
    // The script changed nothing, so the tile stays; a stone reaction is no reaction.
    EXPECT_EQ(welt->karte.GetZelle(2, 3).tile[5], 2u);
    EXPECT_FALSE(welt->zerstoerung.BeschaedigeTile(0, nullptr, TVektor(2.5f, 3.5f, 0), 1, 2, 0));
    EXPECT_FALSE(*static_cast<bool*>(Global("gt")));

    // A script that fails is logged with the tile and changes nothing.
    tiles.verwaltung->tiles[2].machKaputt = modul->GetFunctionByName("Kaputt");
    EXPECT_FALSE(welt->zerstoerung.BeschaedigeTile(0, nullptr, TVektor(2.5f, 3.5f, 0), 1, 8, 0));
    EXPECT_EQ(Zeilen("Ausführung des ZerstörSkripts für Tile 2 gescheitert.").size(), 1u);
    EXPECT_EQ(welt->karte.GetZelle(2, 3).tile[5], 2u);
    EXPECT_EQ(SkriptVerwaltung::AnzahlBenutzteKontexte(), 0u);
}
}
