// SchiesseStrahlTest.cpp -- instant-hit shots: hits through a touching creature, own team passing, tiles, the
// rescaled fraction; the trail's pieces, delays and fading; beams drawn from three frames.
#include <gtest/gtest.h>

#include <cmath>

#include "Inhalte/PartikelVerwaltung.h"
#include "Inhalte/TileFlags.h"
#include "Partikel/PartikelWelt.h"
#include "Waffen/SchiesseStrahl.h"
#include "Waffen/Strahl.h"
#include "WaffenTestHilfe.h"
#include "Zeichnen/ZeichenDurchgang.h"

using namespace Logik;
using namespace waffentest;

namespace
{
using SchussTest = Schiessstand;

// The trail pieces of one definition, in start order.
std::vector<const Partikeleffekt*> Stuecke(Welt& welt, const std::string& name)
{
    std::vector<const Partikeleffekt*> aus;
    const Partikeleffektdefinition* d =
        PartikelVerwaltung::GetDefinition(uint32_t(PartikelVerwaltung::FindeDefinition(name)));
    for (const Partikeleffekt& e : welt.partikelWelt.GetEffekte())
        if (e.definition == d)
            aus.push_back(&e);
    return aus;
}

TEST_F(SchussTest, ACreatureTouchingTheMuzzleIsHitAndFriendsArePassed)
{
    TestKreatur* schuetze = Schuetze(TVektor(5, 5, 0));
    TestKreatur* freund = Schuetze(TVektor(7, 5, 0));
    // Pressed against the muzzle at x 6: it reaches from 0.45 tiles behind it to 0.15 beyond.
    TestKreatur* dicht = Ziel(TVektor(5.85f, 5, 0), 0.3f);
    const Treffer r = SchiesseStrahl(schuetze, TVektor(6, 5, 0), TVektor(20, 0, 0), 7.0f, 2.0f, -1, {});
    EXPECT_EQ(r.objekt, dicht);
    ASSERT_EQ(dicht->schaeden.size(), 1u);
    EXPECT_EQ(dicht->schaeden[0].taeter, schuetze);
    EXPECT_FLOAT_EQ(dicht->schaeden[0].menge, 7.0f);
    EXPECT_TRUE(dicht->schaeden[0].mitBluten);
    EXPECT_NEAR(dicht->Tempo.x, 0.0f, 1e-6f); // the push goes through NimmSchaden, not the velocity here
    // Hit 0.45 tiles behind the muzzle: measured over 20 tiles from half a tile behind, the fraction places
    // start + vector x fraction half a tile beyond the hit point.
    EXPECT_NEAR(dicht->schaeden[0].wo.x, 5.55f, 1e-4f);
    EXPECT_NEAR(r.anteil, 0.05f / 20.0f, 1e-5f);
    EXPECT_TRUE(freund->schaeden.empty());

    // Skipped by id, the shot goes on past it (and past the friend) to the end of its reach.
    const Treffer weiter =
        SchiesseStrahl(schuetze, TVektor(6, 5, 0), TVektor(20, 0, 0), 7.0f, 2.0f, dicht->GetId(), {});
    EXPECT_EQ(weiter.anteil, 1.0f);
    EXPECT_EQ(weiter.objekt, nullptr);
    EXPECT_EQ(dicht->schaeden.size(), 1u);
}

TEST_F(SchussTest, TilesTakeFourTimesThePushAndZeroShotsDoNothing)
{
    // A destructible wall without a script vanishes when damaged.
    w.tiles.tv->tiles[kreaturtest::WAND].flags |= zerstoerbar;
    w.Wand(10, 0, 1, 10);
    TestKreatur* schuetze = Schuetze(TVektor(5, 5, 0));
    const Treffer r = SchiesseStrahl(schuetze, TVektor(6, 5, 0), TVektor(20, 0, 0), 3.0f, 1.0f, -1, {});
    EXPECT_EQ(r.objekt, nullptr);
    EXPECT_NEAR(r.anteil, 4.5f / 20.0f, 1e-3f);
    EXPECT_EQ(Effekte("trefferWand"), 1);
    EXPECT_EQ(w.welt.karte.GetZelle(10, 5).tile[4], 0u);

    const int vorher = Effekte("schussweg");
    const Treffer nichts = SchiesseStrahl(schuetze, TVektor(6, 5, 0), TVektor(0.005f, 0, 0), 3.0f, 1.0f, -1, {});
    EXPECT_EQ(nichts.anteil, 1.0f);
    EXPECT_EQ(Effekte("schussweg"), vorher);
}

TEST_F(SchussTest, TrailPiecesUnrollFromTheMuzzleAndFade)
{
    SchusswegStil stil;
    stil.effektIndex = 2;
    stil.schussFarbe = TAlphaFarbe(1, 0.5f, 0.25f, 1);
    stil.zerrFarbe = TAlphaFarbe(0, 0, 0, 0.5f);
    stil.zeitSkalierung = 0.5f;
    const TZeit jetzt = w.welt.zeit.jetzt;
    ErzeugeSchussweg(&w.welt, TVektor(0, 5, 0), TVektor(20, 5, 0), stil);
    const auto spur = Stuecke(w.welt, "schussweg");
    ASSERT_EQ(spur.size(), 20u);
    EXPECT_EQ(Stuecke(w.welt, "schussweg_zerr2").size(), 20u);
    EXPECT_EQ(Stuecke(w.welt, "schussweg_leucht").size(), 20u);
    EXPECT_TRUE(Stuecke(w.welt, "schussweg_zerr0").empty());
    EXPECT_NEAR((spur[0]->start - jetzt).Sekunden(), 0.005f, 1e-6f);
    EXPECT_NEAR((spur[19]->start - spur[0]->start).Sekunden(), 0.19f, 1e-6f);
    EXPECT_NEAR((spur[19]->letzteEmission - jetzt).Sekunden(), 0.195f, 1e-6f);
    EXPECT_NEAR(spur[19]->position.x, 19.5f, 1e-5f);
    EXPECT_NEAR(spur[19]->farbSkalierung.r, 0.05f, 1e-6f);
    EXPECT_NEAR(spur[19]->farbSkalierung.g, 0.025f, 1e-6f);
    EXPECT_NEAR(spur[0]->groesseSkalierung.x, 1.0f, 1e-6f);
    EXPECT_EQ(spur[0]->zeitSkalierung, 0.5f);
    EXPECT_NEAR(Stuecke(w.welt, "schussweg_zerr2")[19]->farbSkalierung.a, 0.025f, 1e-6f);

    // A short shot still lays one piece, as long as the shot.
    ErzeugeSchussweg(&w.welt, TVektor(0, 7, 0), TVektor(0.3f, 7, 0), {});
    const auto kurz = Stuecke(w.welt, "schussweg");
    ASSERT_EQ(kurz.size(), 21u);
    EXPECT_NEAR(kurz.back()->groesseSkalierung.x, 0.3f, 1e-6f);
}

TEST_F(SchussTest, MissingTrailDefinitionsAndBrokenWidthsLeavePiecesOut)
{
    SchusswegStil stil;
    stil.schussGroesse = 0.0f;
    ErzeugeSchussweg(&w.welt, TVektor(0, 5, 0), TVektor(20, 5, 0), stil);
    EXPECT_EQ(Stuecke(w.welt, "schussweg").size(), 1u);
    stil.schussGroesse = 1.0e-9f;
    ErzeugeSchussweg(&w.welt, TVektor(0, 5, 0), TVektor(20, 5, 0), stil);
    EXPECT_EQ(Stuecke(w.welt, "schussweg").size(), 1001u);
}

TEST_F(SchussTest, BeamsAreStartCapMiddlePiecesAndEndCap)
{
    BeamSequenz("strahl", 32);
    ZeichenDurchgang d(2.0f, ZeichenDurchgang::UEBERLAGE, TVektor(0, 0, 0));
    d.linksOben = TVektor(0, 0, 0);
    Quarn_ZeichenAtlas& atlas = *grafik.grafik->farbAtlas;
    struct Fall
    {
        float laenge, faktor;
        size_t sprites;
    };
    for (const Fall& f : {Fall{0.5f, 1.0f, 3u}, Fall{2.0f, 1.0f, 6u}, Fall{2.0f, 2.0f, 4u}, Fall{0.005f, 1.0f, 0u},
                          Fall{2.0f, 0.0f, 3u}})
    {
        atlas.liste.instanzen.clear();
        ZeichneStrahl(d, &atlas, "strahl", TVektor(1, 1, 0), TVektor(0, f.laenge, 0), TAlphaFarbe(1, 1, 1, 1),
                      f.faktor);
        ASSERT_EQ(atlas.liste.instanzen.size(), f.sprites) << f.laenge << " " << f.faktor;
    }
    // Pieces of 64 x 2 / 4 = 32 pixels at zoom 2, 8 x 1 pixels high; the start cap half a piece before the start.
    atlas.liste.instanzen.clear();
    ZeichneStrahl(d, &atlas, "strahl", TVektor(1, 1, 0), TVektor(2, 0, 0), TAlphaFarbe(1, 1, 1, 1), 1.0f);
    const auto& s = atlas.liste.instanzen;
    ASSERT_EQ(s.size(), 6u);
    EXPECT_FLOAT_EQ(s[0].breite, 64.0f);
    EXPECT_FLOAT_EQ(s[0].hoehe, 16.0f);
    EXPECT_FLOAT_EQ(s[0].zielX, (1.0f - 0.25f) * 128.0f);
    EXPECT_FLOAT_EQ(s[1].zielX, 1.25f * 128.0f);
    EXPECT_FLOAT_EQ(s[5].zielX, 3.25f * 128.0f);
    // A sequence without three frames draws nothing; an unknown one falls back to the default sequence (one frame).
    grafik.Sequenz("zwei", 2);
    atlas.liste.instanzen.clear();
    ZeichneStrahl(d, &atlas, "zwei", TVektor(1, 1, 0), TVektor(2, 0, 0), TAlphaFarbe(1, 1, 1, 1), 1.0f);
    ZeichneStrahl(d, &atlas, "unbekannt", TVektor(1, 1, 0), TVektor(2, 0, 0), TAlphaFarbe(1, 1, 1, 1), 1.0f);
    EXPECT_TRUE(atlas.liste.instanzen.empty());
}
}
