// BlockerTriggerTest.cpp -- blockers fading in and out, uncovered by players and drawn around their entrance; trigger
// areas that start their film when a player enters and again only after all have left.
#include <gtest/gtest.h>

#include <cmath>

#include "Film/FilmDef.h"
#include "Film/FilmModul.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Kreiszahl.h"
#include "LevelobjektTestHilfe.h"
#include "Levelobjekte/BlockerObjekt.h"
#include "Levelobjekte/TriggerObjekt.h"

using namespace Logik;
using namespace levelobjekttest;

namespace
{

class BlockerTest : public Levelstand
{
protected:
    void SetUp() override
    {
        Levelstand::SetUp();
        Grafik(0, 8, 8);
        Grafik(5, 16, 4);
        grafik.Def("blocker").SetSequenz("zugang", Sequenz("zugang_test", {5}));
    }
    void TearDown() override
    {
        zeigeblocker.SetBool(true);
        Levelstand::TearDown();
    }
    // A blocker over (2, 3) .. (8, 9), made at world time 0 + the clock's start.
    BlockerObjekt* Blocker()
    {
        auto* b = new BlockerObjekt(&w.welt);
        b->blockOben = TVektor(2, 3, 0);
        b->blockUnten = TVektor(8, 9, 0);
        return b;
    }
    std::vector<Quarn_GrafikInstanz> Zeichne(BlockerObjekt& b, int art = ZeichenDurchgang::UEBERLAGE)
    {
        LeereListe();
        ZeichenDurchgang d = Durchgang(art);
        b.Zeichne(d);
        return Liste();
    }
};

TEST_F(BlockerTest, AFadeReversedHalfWayContinuesFromItsDarkness)
{
    BlockerObjekt* b = Blocker();
    b->automatisch = false;
    b->aktivierungsFilm = "aufgedeckt";
    Lauf(0.1f);
    EXPECT_EQ(b->GetDunkelheit(), 1.0f);
    b->SetBlockerAktiv(false, 2.0f);
    EXPECT_TRUE(FilmVerlangt("aufgedeckt"));
    EXPECT_TRUE(b->aktivierungsFilm.empty());
    Lauf(0.5f);
    EXPECT_NEAR(b->GetDunkelheit(), 0.75f, 1e-4f);
    b->SetBlockerAktiv(true, 1.0f);
    EXPECT_NEAR(b->GetDunkelheit(), 0.75f, 1e-4f);
    Lauf(0.25f);
    EXPECT_NEAR(b->GetDunkelheit(), 1.0f, 1e-4f);
    // The same state again changes nothing; the film played once.
    b->SetBlockerAktiv(true, 5.0f);
    EXPECT_EQ(b->blendDauer, TZeit::AusSekunden(1.0f));
    b->SetBlockerAktiv(false, 0.0f);
    EXPECT_EQ(FilmStarts("aufgedeckt"), 1);
    // A fade of no length switches at once, and the next starts from the full darkness of that state.
    EXPECT_EQ(b->GetDunkelheit(), 0.0f);
    EXPECT_TRUE(Zeichne(*b).empty());
    b->SetBlockerAktiv(true, 2.0f);
    EXPECT_EQ(b->GetDunkelheit(), 0.0f);
    Lauf(1.0f);
    EXPECT_NEAR(b->GetDunkelheit(), 0.5f, 1e-4f);
}

TEST_F(BlockerTest, APlayerTouchingTheAreaUncoversIt)
{
    BlockerObjekt* b = Blocker();
    // Exactly its collision radius (0.35) left of the left edge: touching (closed bounds).
    TestSpieler spieler(&w.welt, TVektor(1.65f, 5, 0));
    zeigeblocker.SetBool(false);
    Lauf(0.1f);
    EXPECT_FALSE(b->IstBlockerAktiv());
    EXPECT_EQ(b->blendDauer, TZeit::AusSekunden(1.0f));
    EXPECT_TRUE(Zeichne(*b).empty());

    BlockerObjekt* anders = Blocker();
    anders->blockOben = TVektor(20, 20, 0);
    anders->blockUnten = TVektor(30, 30, 0);
    Lauf(0.1f);
    EXPECT_TRUE(anders->IstBlockerAktiv());
}

TEST_F(BlockerTest, TheAreaIsDrawnAroundTheEntrance)
{
    BlockerObjekt* b = Blocker();
    b->automatisch = false;
    Lauf(0.1f);
    // Without an entrance: one black block over the whole area.
    auto ganz = Zeichne(*b);
    ASSERT_EQ(ganz.size(), 1u);
    EXPECT_FLOAT_EQ(ganz[0].breite, 6 * 64 + 0.1f);
    EXPECT_FLOAT_EQ(ganz[0].hoehe, 6 * 64 + 0.1f);
    EXPECT_EQ(ganz[0].r, 0.0f);
    EXPECT_EQ(ganz[0].a, 1.0f);
    EXPECT_TRUE(Zeichne(*b, ZeichenDurchgang::FARBE).empty());

    // An entrance at the bottom edge and the left edge: top and right strips, then the entrance turned a
    // quarter with width and height exchanged (the bottom edge wins).
    b->zugangOben = TVektor(2, 7, 0);
    b->zugangUnten = TVektor(4, 9, 0);
    auto teile = Zeichne(*b);
    ASSERT_EQ(teile.size(), 3u);
    EXPECT_FLOAT_EQ(teile[0].hoehe, 4 * 64 + 0.1f);  // top strip 3 .. 7
    EXPECT_FLOAT_EQ(teile[1].breite, 4 * 64 + 0.1f); // right strip 4 .. 8
    EXPECT_FLOAT_EQ(teile[2].winkel, Pi / 2.0f);
    EXPECT_EQ(teile[2].quelleBreite, 16.0f);

    // An entrance on the right edge: strips above, left and below it, the entrance unturned.
    b->zugangOben = TVektor(6, 5, 0);
    b->zugangUnten = TVektor(8, 6, 0);
    teile = Zeichne(*b);
    ASSERT_EQ(teile.size(), 4u);
    EXPECT_EQ(teile[3].winkel, 0.0f);

    // An empty area is never drawn.
    b->blockUnten = TVektor(2, 9, 0);
    EXPECT_TRUE(Zeichne(*b).empty());
}

// Definitions loaded again (a reload, another set) bring their own entrance: a blocker made afterwards draws it,
// not the one the first blocker of the run found.
TEST_F(BlockerTest, ABlockerMadeAfterTheDefinitionsChangedDrawsTheirEntrance)
{
    auto Eingang = [&](BlockerObjekt& b) {
        b.automatisch = false;
        b.zugangOben = TVektor(2, 7, 0);
        b.zugangUnten = TVektor(4, 9, 0);
        const auto teile = Zeichne(b);
        return teile.size() == 3u ? teile[2].quelleBreite : -1.0f;
    };
    Lauf(0.1f);
    EXPECT_EQ(Eingang(*Blocker()), 16.0f);
    Grafik(6, 32, 4);
    grafik.Def("blocker").SetSequenz("zugang", Sequenz("zugang_neu", {6}));
    EXPECT_EQ(Eingang(*Blocker()), 32.0f);
}

class TriggerTest : public Levelstand
{
protected:
    TriggerObjekt* Trigger(bool einmalig)
    {
        auto* t = new TriggerObjekt(&w.welt);
        t->SetPosition(TVektor(10, 10, 0));
        t->ausdehnung = TVektor(2, 1, 0);
        t->film = "betreten";
        t->einmalig = einmalig;
        return t;
    }
};

TEST_F(TriggerTest, EntryStartsTheFilmAndItFiresAgainOnlyAfterAllHaveLeft)
{
    TriggerObjekt* t = Trigger(false);
    TestSpieler eins(&w.welt, TVektor(5, 10, 0), 0, 0.25f);
    TestSpieler zwei(&w.welt, TVektor(5, 12, 0), 1, 0.25f);
    Lauf(0.1f);
    EXPECT_FALSE(t->IstSpielerDrin());
    // At exactly w + r from the centre line: outside (strict bounds).
    eins.SetPosition(TVektor(7.75f, 10, 0));
    Lauf(0.1f);
    EXPECT_FALSE(t->IstSpielerDrin());
    eins.SetPosition(TVektor(8, 10, 0));
    Lauf(0.1f);
    EXPECT_TRUE(t->IstSpielerDrin());
    EXPECT_EQ(FilmStarts("betreten"), 1);
    zwei.SetPosition(TVektor(11, 10.5f, 0));
    eins.SetPosition(TVektor(5, 10, 0));
    Lauf(0.1f);
    EXPECT_EQ(FilmStarts("betreten"), 1);
    // Inside, the area is 0.4 larger: 1 + 0.25 + 0.4 = 1.65 above the centre is still in.
    zwei.SetPosition(TVektor(11, 11.6f, 0));
    Lauf(0.1f);
    EXPECT_TRUE(t->IstSpielerDrin());
    zwei.SetPosition(TVektor(11, 11.7f, 0));
    Lauf(0.1f);
    EXPECT_FALSE(t->IstSpielerDrin());
    zwei.SetPosition(TVektor(11, 10.5f, 0));
    Lauf(0.1f);
    EXPECT_EQ(FilmStarts("betreten"), 2);
}

TEST_F(TriggerTest, AOnceOnlyTriggerGoesATurnedOneTurnsItsAreaAndOneWithoutFilmOnlyWatches)
{
    TriggerObjekt* einmal = Trigger(true);
    const int id = einmal->GetId();
    TriggerObjekt* gedreht = Trigger(false);
    gedreht->SetPosition(TVektor(20, 10, 0));
    gedreht->SetWinkel(Pi / 2.0f);
    gedreht->film = "gedreht";
    TriggerObjekt* ohneFilm = Trigger(false);
    ohneFilm->SetPosition(TVektor(30, 10, 0));
    ohneFilm->film.clear();
    TestSpieler spieler(&w.welt, TVektor(10, 10, 0), 0, 0.25f);
    Lauf(0.1f);
    EXPECT_EQ(w.welt.GetObjekt(id), nullptr);
    EXPECT_TRUE(FilmVerlangt("betreten"));
    // Turned by 90 degrees the half width 2 lies along y.
    spieler.SetPosition(TVektor(21.5f, 10, 0));
    Lauf(0.1f);
    EXPECT_FALSE(gedreht->IstSpielerDrin());
    spieler.SetPosition(TVektor(20, 12, 0));
    Lauf(0.1f);
    EXPECT_TRUE(gedreht->IstSpielerDrin());
    // Without a film the trigger still tells scripts that a player stands in it (the level exits ask so), and
    // it stays, even when it fires once only.
    const int ohneFilmId = ohneFilm->GetId();
    ohneFilm->einmalig = true;
    spieler.SetPosition(TVektor(30, 10, 0));
    Lauf(0.1f);
    ASSERT_EQ(w.welt.GetObjekt(ohneFilmId), ohneFilm);
    EXPECT_TRUE(ohneFilm->IstSpielerDrin());
    EXPECT_EQ(FilmStarts(""), 0);
    spieler.SetPosition(TVektor(40, 10, 0));
    Lauf(0.1f);
    EXPECT_FALSE(ohneFilm->IstSpielerDrin());
}

TEST_F(TriggerTest, TheMarkerPulsesWhileItWaits)
{
    Grafik(3, 20, 20);
    Sequenz("kreisel", {3});
    TriggerObjekt* t = Trigger(false);
    LeereListe();
    ZeichenDurchgang d = Durchgang(ZeichenDurchgang::UEBERLAGE);
    t->Zeichne(d);
    EXPECT_TRUE(Liste().empty());
    t->SetSichtbar(true);
    t->Zeichne(d);
    ASSERT_EQ(Liste().size(), 1u);
    const float phase = std::fmod(w.welt.zeit.jetzt.Sekunden(), 1.5f) / 1.5f;
    EXPECT_NEAR(Liste()[0].breite, 20.0f * (1.0f + 0.12f * std::sin(2.0f * Pi * phase)), 1e-3f);
    // Hidden while the global film module runs a film; the world's flag, which a film clears when it lets the
    // world go on, does not decide.
    {
        Quarn_Zeit uhr;
        FilmModul global(uhr);
        FilmDef film("zwischen");
        film.AddSchritt("", "");
        gFilmModul = &global;
        global.StarteFilm(film, 0);
        LeereListe();
        t->Zeichne(d);
        EXPECT_TRUE(Liste().empty());
        global.Zuruecksetzen();
        w.welt.globalerFilm = true;
        t->Zeichne(d);
        EXPECT_EQ(Liste().size(), 1u);
        w.welt.globalerFilm = false;
        gFilmModul = nullptr;
    }
    // Not while a player is inside, nor outside the view widened by a tile.
    TestSpieler spieler(&w.welt, TVektor(10, 10, 0));
    Lauf(0.1f);
    LeereListe();
    t->Zeichne(d);
    ZeichenDurchgang fern = Durchgang(ZeichenDurchgang::UEBERLAGE, 0, 0, 8.9f, 8.9f);
    spieler.SetPosition(TVektor(30, 30, 0));
    Lauf(0.1f);
    t->Zeichne(fern);
    EXPECT_TRUE(Liste().empty());
}
}
