// KampagneWartendeLaeufeTest.cpp -- a story level that owes its scripts' time: what the player picks up is his at
// once, and what has happened while its scripts wait is in the quick save and goes into the next level.
#include "KampagneTestHilfe.h"

#include "../../Logik/Objekte/KreaturTestWelt.h"
#include "Inhalte/TileFlags.h"
#include "Inhalte/TileVerwaltung.h"
#include "VerdraengteUhr.h"

using namespace KampagneTest;
using Spiel::KampagneModus;

namespace
{
VerdraengteUhr* gWarteUhr = nullptr;
void VerbraucheWarteMs(int ms) { gWarteUhr->Verbrauche(ms * (Quarn_SystemDienste::ZaehlerFrequenz / 1000)); }

constexpr uint32_t Kiste = 9;

class WartendeLaeufeTest : public KampagneTest::SchuldTest
{
protected:
    void SetUp() override
    {
        SchuldTest::SetUp();
        gWarteUhr = &uhr2;
        ASSERT_GE(Logik::SkriptVerwaltung::GetEngine()->RegisterGlobalFunction("void Verbrauche(int)",
                                                                               AngelScript::asFUNCTION(
                                                                                   VerbraucheWarteMs),
                                                                               AngelScript::asCALL_CDECL),
                  0);
        // Money on the floor, and a crate whose break script pays a coin, as the game's tiles do.
        tiles.tv->tiles[kreaturtest::SAMMEL].sammelSkript = "SetGeld(GetGeld() + 20);";
        Logik::TileDaten kiste;
        kiste.flags = Logik::zerstoerbar | Logik::blockiertSchuss;
        kiste.zerstoerSkript = "SetTile(x, y, layer, 0);\n  SetGeld(GetGeld() + 1);\n  return SchadenReaktion_Holz;";
        tiles.tv->tiles.SetzeAn(Kiste, kiste);
        tiles.tv->KompiliereSkripte();
        ASSERT_NE(tiles.tv->tiles[Kiste].machKaputt, nullptr);
        // Level 0: the player, a script that spends 200 ms of the thread every two seconds, the one that changes to
        // level 1, and crates; level 1: the player.
        SchreibeLevel(0, [](Logik::Welt& w) {
            Spieler(w, TVektor(5.5f, 5.5f, 0));
            (new Logik::BasisObjekt(&w, Logik::Objekt_IstAllzeitAktiv))
                ->SetDauerSkript("Verbrauche(200);\n  return 2.0f;");
            WechselSkript(w, 1);
            w.karte.GetZelle(9, 3).tile[4] = Kiste;
            w.karte.GetZelle(11, 3).tile[4] = Kiste;
        });
        SchreibeLevel(1, [](Logik::Welt& w) { Spieler(w, TVektor(5.5f, 5.5f, 0)); });
    }
    void TearDown() override
    {
        gWarteUhr = nullptr;
        SchuldTest::TearDown();
    }
    uint32_t Feld(uint32_t x, uint32_t y, uint32_t ebene) { return Welt().karte.GetZelle(x, y).tile[ebene]; }

    VerdraengteUhr uhr2;
    kreaturtest::TestTiles tiles;
};
}

// The level owes time: the money the player walks over is his at once, a crate shot meanwhile waits. The quick save
// holds both (the crate broke before it was written), the quick load brings both back, and a crate shot while the
// level owes time again breaks before the level ends by its exit.
TEST_F(WartendeLaeufeTest, WasGeschahIstImSpielstandUndImNaechstenLevel)
{
    KampagneModus& k = StarteStory();
    Logik::SkriptHelfer::SetGeld(100);
    ASSERT_NO_FATAL_FAILURE(BisZurSchuld());
    Schuss(9, 3);
    ASSERT_EQ(Feld(9, 3, 4), Kiste);
    ASSERT_GE(Welt().skriptTor.AnzahlWartende(), 1u);
    Welt().karte.GetZelle(5, 5).tile[5] = kreaturtest::SAMMEL;
    Frame();
    EXPECT_EQ(Feld(5, 5, 5), 0u);
    EXPECT_EQ(Logik::SkriptHelfer::GetGeld(), 120u) << "at once";
    ASSERT_LT(Welt().skriptTor.Budget().Guthaben(), 0);
    ASSERT_EQ(Feld(9, 3, 4), Kiste);

    Frame(0.02, Druecke(Logik::SPIELER_SPEICHERN));
    EXPECT_EQ(Logik::SkriptHelfer::GetGeld(), 121u);
    EXPECT_EQ(Feld(9, 3, 4), 0u);
    Logik::SkriptHelfer::SetGeld(0);
    Frame(0.02, Druecke(Logik::SPIELER_LADEN));
    EXPECT_EQ(Logik::SkriptHelfer::GetGeld(), 121u) << "after the quick load";
    EXPECT_EQ(Feld(5, 5, 5), 0u);
    EXPECT_EQ(Feld(9, 3, 4), 0u);
    EXPECT_EQ(Feld(11, 3, 4), Kiste);

    // The loaded level stands under the resume markers, then runs and owes time again.
    ASSERT_NO_FATAL_FAILURE(BisZurSchuld());
    Schuss(11, 3);
    ASSERT_EQ(Feld(11, 3, 4), Kiste);
    k.WechsleWelt(1, true);
    Frame();
    EXPECT_EQ(k.levelNr, 1u);
    EXPECT_EQ(Logik::SkriptHelfer::GetGeld(), 122u) << "after the level ended";
}
