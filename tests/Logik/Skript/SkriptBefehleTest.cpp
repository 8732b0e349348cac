// SkriptBefehleTest.cpp -- the console commands "obj", "zoom" and "zerstoerung" on a small current world.
#include <gtest/gtest.h>

#include "Konsole/Quarn_KonsolenBefehl.h"
#include "Skript/SkriptBefehle.h"
#include "SkriptWeltHilfe.h"
#include "TileTestUmgebung.h"
#include "Welt/MonsterTestHilfe.h"
#include "WeltTestHilfe.h"

using namespace Logik;
using namespace WeltTest;

namespace
{
// Runs three console commands through the global command register, as typed input would, and
// checks what each leaves in the log or the world. Each test builds a small world, calls Befehl
// with a name and its raw argument string, then compares whole log lines, camera signals or map
// cells. The commands reach the world through the global aktuelleWelt, not through a parameter.
class SkriptBefehleTest : public SkriptWeltTest
{
protected:
    void Befehl(const std::string& name, const std::string& argumente)
    {
        RegistriereSkriptBefehle();
        const auto& befehle = Quarn_KonsolenBefehl::Register();
        ASSERT_TRUE(befehle.count(name)) << name;
        // Cleared right before the call, so log.zeilen holds only what this one command wrote.
        log.zeilen.clear();
        befehle.at(name)->funktion(argumente);
    }
    // Outlives the world, whose objects write into it when they go.
    Protokoll p;
};

TEST_F(SkriptBefehleTest, ObjListetJedesObjektMitKlasseLageUndName)
{
    auto* kiste = new BasisObjekt(welt.get());
    // The values probe the rounding to one decimal: 2.04 prints as 2.0 and the exact tie 12.25 as
    // 12.2.
    kiste->SetPosition(TVektor(2.04f, 12.25f, 0));
    kiste->SetEigename("kiste");
    new TestMonster(welt.get(), TVektor(-5, 5.96f, 0));
    Befehl("obj", "egal");
    EXPECT_EQ(log.zeilen, (std::vector<std::string>{"ID 0000 - Logik::BasisObjekt - PosX 2.0, PosY 12.2 - \"kiste\"",
                                                    "ID 0001 - WeltTest::TestMonster - PosX -5.0, PosY 6.0 - \"\""}));
    Logik::aktuelleWelt = nullptr;
    Befehl("obj", "");
    EXPECT_TRUE(log.zeilen.empty());
}

TEST_F(SkriptBefehleTest, ZoomFokussiertSpielerEinsOderZeigtDieBenutzung)
{
    std::vector<std::string> fokus;
    welt->signale.FokusKamera.connect([&](unsigned id, const TVektor& p, float zoom) {
        fokus.push_back(std::to_string(id) + " " + std::to_string(int(p.x + p.y + p.z)) + " " + std::to_string(zoom));
    });
    // Takes id 0, so the player gets id 1 and the expected signal can't match a default of 0.
    new BasisObjekt(welt.get());
    welt->spieler[0] = new BasisObjekt(welt.get());
    for (const char* falsch : {"", "2 3", "zwei", "2,3"})
    {
        Befehl("zoom", falsch);
        EXPECT_EQ(log.zeilen, std::vector<std::string>{"Benutzung: zoom <skalierungsfaktor>"}) << falsch;
    }
    EXPECT_TRUE(fokus.empty());
    Befehl("zoom", "2");
    Befehl("zoom", " 0.5f ");
    EXPECT_TRUE(log.zeilen.empty());
    EXPECT_EQ(fokus, (std::vector<std::string>{"1 0 2.000000", "1 0 0.500000"}));
}

TEST_F(SkriptBefehleTest, ZerstoerungBeschaedigtJedesTileUndLaesstDieWeltHundertSchritteLaufen)
{
    TileTestUmgebung tiles;
    tiles.Lade(R"(<tiles><tile id="0"><grafik bild="t.png" x="0" y="0"/></tile>
        <tile id="1"><grafik bild="t.png" x="1" y="0"/></tile>
        <tile id="2"><grafik bild="t.png" x="1" y="0"/><zerstoerbar/></tile></tiles>)");
    welt->karte.SetGroesse(3, 2);
    for (uint32_t x = 0; x < 3; ++x)
        welt->karte.GetZelle(x, 1).tile[4] = 2;
    welt->karte.GetZelle(0, 0).tile[4] = 1;
    new ProtokollObjekt(welt.get(), &p, "o", Objekt_IstAllzeitAktiv);
    // The command must run its hundred steps although the world is paused, and leave it paused
    // afterwards.
    welt->SetPausiert(true);
    Befehl("zerstoerung", "");
    for (uint32_t x = 0; x < 3; ++x)
        EXPECT_EQ(welt->karte.GetZelle(x, 1).tile[4], 0u) << x;
    // Tile 1 has no zerstoerbar entry, so it survives the damage that empties row 1.
    EXPECT_EQ(welt->karte.GetZelle(0, 0).tile[4], 1u);
    EXPECT_EQ(std::count(p.begin(), p.end(), "o:bewege"), 100);
    EXPECT_TRUE(welt->IstPausiert());
}
}
