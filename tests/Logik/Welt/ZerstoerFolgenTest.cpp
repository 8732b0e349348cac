// ZerstoerFolgenTest.cpp -- what explosions set off (effects, light, shake, blast wave) and tile destroy scripts.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <numbers>

#include "GrafikTestHilfe.h"
#include "Levelobjekte/LichtObjekt.h"
#include "Levelobjekte/WirkObjekt.h"
#include "MonsterTestHilfe.h"
#include "Partikel/PartikelWelt.h"
#include "SkriptTestHilfe.h"
#include "TileTestUmgebung.h"
#include "WeltTestHilfe.h"
#include "Zeichnen/ZeichenDurchgang.h"

using namespace Logik;
using namespace AngelScript;
using namespace WeltTest;

namespace
{
// The shipped particle definitions, read by the game's loader, and a world made as the modes make it: the world
// sends its explosions to its own particles and lights.
class ExplosionsFolgenTest : public GrafikTest
{
protected:
    // The base fixture goes first, then the definitions, then the world, so the particle
    // definitions are loaded before a world exists that could use them. A map of 10 by 10 keeps
    // the blasts at (4, 5) well inside.
    void SetUp() override
    {
        GrafikTest::SetUp();
        LadeBeispielDaten();
        welt = std::make_unique<Welt>();
        welt->karte.SetGroesse(10, 10);
    }
    void TearDown() override
    {
        // Released by hand before the base tears down: as a member the world would live on until
        // after TearDown and outlast what the base takes away.
        welt.reset();
        GrafikTest::TearDown();
    }
    // The definition names of the running effects, in id order.
    std::vector<std::string> Effekte()
    {
        // The manager maps names to ids; this turns the map round to get from an effect's id back
        // to its name. An id without a name reads as an empty string and so fails the list
        // comparison.
        std::map<int32_t, std::string> namen;
        for (const auto& [name, id] : PartikelVerwaltung::GetNamen())
            namen[id] = name;
        std::vector<std::string> liste;
        for (const Partikeleffekt& e : welt->partikelWelt.GetEffekte())
        {
            // Checked in passing for each effect: the point is that of the blasts, (4, 5), so the
            // helper suits only tests that explode there.
            EXPECT_EQ(e.position.x, 4.0f);
            EXPECT_EQ(e.position.y, 5.0f);
            liste.push_back(namen[int32_t(e.definitionId)]);
        }
        return liste;
    }
    // Picks the lights out of the world's objects by their dynamic type. The pointers own nothing
    // and go stale once a light is deleted, so the list is fetched anew after a change.
    std::vector<const LichtObjekt*> Lichter() const
    {
        std::vector<const LichtObjekt*> liste;
        for (const BasisObjekt* o : welt->GetObjekte())
            if (const auto* l = dynamic_cast<const LichtObjekt*>(o))
                liste.push_back(l);
        return liste;
    }
    std::unique_ptr<Welt> welt;
};

// Three blasts in one world: radius 2 and 3.5 count as large, 1.5 as small. The shake runs on from
// blast to blast, 3 to 15 to 20, and then stays at 20.
TEST_F(ExplosionsFolgenTest, GrosseUndKleineExplosionen)
{
    // The lookup gives a signed id; it is checked before the cast, which would turn a negative one
    // into a huge index.
    const int32_t leiche = PartikelVerwaltung::FindeDefinition("schmLeiche1");
    ASSERT_GE(leiche, 0);
    // A precondition of the push check below: a definition that cannot move would leave the smudge
    // at rest for another reason.
    ASSERT_TRUE(PartikelVerwaltung::GetDefinition(uint32_t(leiche))->mIstBeweglich);
    Logik::Partikel fleck;
    fleck.definitionId = uint32_t(leiche);
    fleck.position = TVektor(5.0f, 5.0f, 0.0f);
    fleck.lebenszeit = TZeit::AusSekunden(100.0f);
    welt->partikelWelt.AddPartikel(fleck);

    welt->bildGewackel = 3.0f;
    // Radius 2, damage 10, force 2, team 0 and no attacker, with a cone that points east along
    // angle 0.
    welt->zerstoerung.MachExplosion(TVektor(4, 5, 1), 2.0f, 10, 2, 0, nullptr, ExplosionsKegel{0, 0.5f, 1.0f});
    EXPECT_EQ(Effekte(), (std::vector<std::string>{"exploGross", "exploGrossFunken", "exploGrossMetall", "druckwelle",
                                                   "schmExploFleck"}));
    auto lichter = Lichter();
    ASSERT_EQ(lichter.size(), 1u);
    EXPECT_EQ(lichter[0]->radius, 7.0f);
    EXPECT_EQ(lichter[0]->GetPosition().x, 4.0f);
    EXPECT_EQ(lichter[0]->hoehe, 1.8f);
    EXPECT_EQ(lichter[0]->farbe.g, 0.8f);
    EXPECT_TRUE(lichter[0]->wirftSchatten);
    EXPECT_EQ(welt->bildGewackel, 15.0f); // a floor
    // The blast pushes the movable smudge one tile east of it away, eastwards.
    ASSERT_TRUE(welt->partikelWelt.GetFlecken().IstBelegt(0));
    // The smudge was added before the blast, so it sits in slot 0 whatever smudges the blast
    // itself leaves.
    const Logik::Partikel& geschoben = welt->partikelWelt.GetFlecken()[0];
    EXPECT_GT(geschoben.tempo.x, 0.0f);
    EXPECT_NEAR(geschoben.tempo.y, 0.0f, 1e-5f);
    welt->zerstoerung.MachExplosion(TVektor(4, 5, 1), 3.5f, 10, 2, 0, nullptr, ExplosionsKegel{0, 0.5f, 1.0f});
    // The wider blast lifts the shake from 15 to 20, so the value it is raised to depends on the
    // radius.
    EXPECT_EQ(welt->bildGewackel, 20.0f);
    for (const Partikeleffekt& e : welt->partikelWelt.GetEffekte())
        EXPECT_EQ(e.groesseSkalierung, TVektor(1.0f, 1.0f, 1.0f)) << "only small blasts shrink their wave";

    // Effects and lights of the large blasts are cleared, or the lists below would mix them with
    // those of the small one. Lichter() returns its own list, so deleting lights does not disturb
    // the loop.
    welt->partikelWelt.Leere();
    for (const LichtObjekt* l : Lichter())
        delete l;
    welt->zerstoerung.MachExplosion(TVektor(4, 5, 1), 1.5f, 10, 2, 0, nullptr, ExplosionsKegel{0, 0.5f, 1.0f});
    EXPECT_EQ(Effekte(), (std::vector<std::string>{"exploKlein", "exploKleinFunken", "druckwelle", "schmExploFleck"}));
    for (const Partikeleffekt& e : welt->partikelWelt.GetEffekte())
    {
        // Only the wave is altered in a small blast: 0.6 of its size in x and y and half its
        // opacity. The other effects keep a scale of 1.
        const bool welle = e.definitionId == uint32_t(PartikelVerwaltung::FindeDefinition("druckwelle"));
        EXPECT_EQ(e.groesseSkalierung, welle ? TVektor(0.6f, 0.6f, 1.0f) : TVektor(1.0f, 1.0f, 1.0f));
        EXPECT_EQ(e.farbSkalierung.a, welle ? 0.5f : 1.0f);
    }
    lichter = Lichter();
    ASSERT_EQ(lichter.size(), 1u);
    EXPECT_EQ(lichter[0]->radius, 4.0f);
    // The small blast leaves the 20 standing: a blast can raise the shake but does not lower it.
    EXPECT_EQ(welt->bildGewackel, 20.0f);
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
        // Tile 2 is the one that breaks; the tests hang their compiled script on its machKaputt.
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
    // The globals keep each argument for the test to read. Damage above 5 answers Holz, anything
    // less Stein, so 8 and 2 take the two branches. Kaputt divides by int(schaden - schaden),
    // which is 0, and so raises a script exception at run time.
    asIScriptFunction* f = Baue(R"(enum SchadenReaktion { Stein, Unbeschadet, Blut, Holz }
        uint gx, gy, gl; float gs, grx; bool gt;
        )" + kopf + R"({ gx = x; gy = y; gl = layer; gs = schaden; grx = richtung.x; gt = t !is null;
          return schaden > 5 ? Holz : Stein; }
        int Kaputt(uint x, uint y, uint layer, TVektor richtung, float schaden, MonsterObjekt@ t) { return 1 / int(schaden - schaden); })",
                                "SchadenReaktion MachKaputt_2(uint, uint, uint, TVektor, float, MonsterObjekt@)");
    ASSERT_NE(f, nullptr);
    tiles.verwaltung->tiles[2].machKaputt = f;
    asIScriptModule* modul = f->GetModule();
    // Gives the raw address of a script global; the cast at each use has to match the script's
    // type, uint to uint32_t for instance.
    auto Global = [&](const char* name) { return modul->GetAddressOfGlobalVar(modul->GetGlobalVarIndexByName(name)); };

    // Only layer 5 of the cell holds a tile, so the 5 read back from gl shows that the script
    // hears the layer it was called for.
    welt->karte.GetZelle(2, 3).tile[5] = 2;
    TestMonster taeter(nullptr, TVektor(0, 0, 0));
    // The point (2.5, 3.5) lies in cell (2, 3). The angle pi becomes the direction (-1, 0), hence
    // grx near -1. The fifth argument, 8, is what reaches the script as damage, not the 1 before
    // it.
    EXPECT_TRUE(welt->zerstoerung.BeschaedigeTile(std::numbers::pi_v<float>, &taeter, TVektor(2.5f, 3.5f, 0), 1, 8, 0));
    EXPECT_EQ(*static_cast<uint32_t*>(Global("gx")), 2u);
    EXPECT_EQ(*static_cast<uint32_t*>(Global("gy")), 3u);
    EXPECT_EQ(*static_cast<uint32_t*>(Global("gl")), 5u);
    EXPECT_EQ(*static_cast<float*>(Global("gs")), 8.0f);
    EXPECT_NEAR(*static_cast<float*>(Global("grx")), -1.0f, 1e-6f);
    EXPECT_TRUE(*static_cast<bool*>(Global("gt")));
    // The script changed nothing, so the tile stays; a stone reaction is no reaction.
    EXPECT_EQ(welt->karte.GetZelle(2, 3).tile[5], 2u);
    // Damage 2 makes the script answer Stein, and the result turns false. With no attacker the
    // handle is null; gt was true before, so its change also proves that the script ran again.
    EXPECT_FALSE(welt->zerstoerung.BeschaedigeTile(0, nullptr, TVektor(2.5f, 3.5f, 0), 1, 2, 0));
    EXPECT_FALSE(*static_cast<bool*>(Global("gt")));

    // A script that fails is logged with the tile and changes nothing.
    tiles.verwaltung->tiles[2].machKaputt = modul->GetFunctionByName("Kaputt");
    EXPECT_FALSE(welt->zerstoerung.BeschaedigeTile(0, nullptr, TVektor(2.5f, 3.5f, 0), 1, 8, 0));
    EXPECT_EQ(Zeilen("Ausführung des ZerstörSkripts für Tile 2 gescheitert.").size(), 1u);
    EXPECT_EQ(welt->karte.GetZelle(2, 3).tile[5], 2u);
    // The context has been handed back even after the exception; a leak would show here as a count
    // above 0.
    EXPECT_EQ(SkriptVerwaltung::AnzahlBenutzteKontexte(), 0u);
}

// A fire's delayed hit on its burning tile names the creature that set it, while that creature lives.
TEST_F(ZerstoerSkriptTest, AFiresTileHitNamesWhoSetIt)
{
    asIScriptFunction* f = Baue(R"(enum SchadenReaktion { Stein, Unbeschadet, Blut, Holz }
        int treffer; bool mitTaeter;
        SchadenReaktion MachKaputt_2(uint x, uint y, uint layer, TVektor richtung, float schaden, MonsterObjekt@ t)
        { ++treffer; mitTaeter = t !is null; return Stein; })",
                                "SchadenReaktion MachKaputt_2(uint, uint, uint, TVektor, float, MonsterObjekt@)");
    ASSERT_NE(f, nullptr);
    tiles.verwaltung->tiles[2].machKaputt = f;
    asIScriptModule* modul = f->GetModule();
    auto Global = [&](const char* name) { return modul->GetAddressOfGlobalVar(modul->GetGlobalVarIndexByName(name)); };
    welt->karte.GetZelle(2, 3).tile[5] = 2;
    const ZeichenDurchgang ansicht(1.0f, ZeichenDurchgang::FARBE, TVektor(2, 2, 0));

    // First with the creature alive, then with it deleted before the hit falls.
    for (bool lebt : {true, false})
    {
        SCOPED_TRACE(lebt);
        auto* brandstifter = new TestMonster(welt.get(), TVektor(0.5f, 0.5f, 0));
        auto* feuer = new WirkObjekt(welt.get(), TVektor(2.5f, 3.5f, 0), TZeit::AusSekunden(5.0f),
                                     TZeit::AusSekunden(0.5f), 0.1f);
        feuer->SetVerursacher(brandstifter, 1.0f);
        // The target is the cell the fire stands in. With a default time as the delay, the first
        // Bewege of a single tick already brings the hit.
        feuer->SetTileZiel(2, 3, TZeit());
        // Deleted after the fire was told of it, so the fire has to notice the loss and pass null
        // instead of a dead pointer.
        if (!lebt)
            delete brandstifter;
        *static_cast<int*>(Global("treffer")) = 0;
        feuer->Bewege(TZeit(1), ansicht);
        // The module's globals outlive a pass, which is why treffer was set back to 0. mitTaeter
        // is not reset: the first pass leaves it true and the second has to turn it false.
        EXPECT_EQ(*static_cast<int*>(Global("treffer")), 1);
        EXPECT_EQ(*static_cast<bool*>(Global("mitTaeter")), lebt);
        delete feuer;
        if (lebt)
            delete brandstifter;
    }
}
}
