// SpielerSzeneTest.cpp -- a headless scene: a player read from a 32 x 32 level walks a scripted input path into a
// wall, through a door, over poison and against the map border for ten seconds of world updates, drawn every
// frame on the recording null device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "KreaturTestWelt.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/SpielerObjekt.h"
#include "Speicher/TSpeicher.h"
#include "Spieler/SpielerEingabe.h"
#include "WeltTestHilfe.h"
#include "ZeichnenTestHilfe.h"

using namespace Logik;
using namespace kreaturtest;

namespace
{
constexpr uint32_t TUER = 8; // a door: an upper-layer tile that does not block walking
constexpr float Zoom = 0.5f;

// The level: floor everywhere, a wall across at x = 8 with a door in rows 15 to 17, poison in columns 12 and 13,
// and the player at (4, 16.5).
TSpeicher Level()
{
    TestWelt w(32, 32);
    w.Wand(8, 0, 1, 32);
    w.Fuelle(8, 15, 1, 3, 4, TUER);
    w.Fuelle(12, 0, 2, 32, 0, GIFT);
    auto* spieler = new SpielerObjekt(&w.welt);
    spieler->SetPosition(TVektor(4, 16.5f, 0));
    TSpeicher s;
    w.welt.Speichere(s);
    s.Zurueckspulen();
    return s;
}

class SpielerSzene : public ZeichnenTest
{
protected:
    void SetUp() override
    {
        ZeichnenTest::SetUp();
        for (SpielerEingabe& e : gSpielerEingabe)
            e = SpielerEingabe{};
        testTiles = std::make_unique<TestTiles>();
        TileDaten tuer;
        tuer.boden = B_GRAS;
        testTiles->tv->tiles.SetzeAn(TUER, tuer);
        testTiles->tv->masken.SetzeAn(TUER, testTiles->tv->masken[BODEN]);
        AnimSequenz& bild = grafik->sequenzen["figur"];
        bild.AddFrame(34, TZeit::AusSekunden(0.1f));
        ObjektDef& def = grafik->aktiveDefs["spieler_x"];
        def.SetFloat("laufTempo", 60.0f);
        for (const char* name : {"laufen", "seitlauf", "stehen"})
            def.SetSequenz(name, &bild);
    }
    void TearDown() override
    {
        for (SpielerEingabe& e : gSpielerEingabe)
            e = SpielerEingabe{};
        testTiles.reset();
        ZeichnenTest::TearDown();
    }

    std::unique_ptr<TestTiles> testTiles;
};

// The input path: up, right into the wall, down again, then right through the door to the far border.
TVektor Stick(float t)
{
    if (t < 0.7f)
        return TVektor(0, -1, 0);
    if (t < 2.7f)
        return TVektor(1, 0, 0);
    if (t < 3.4f)
        return TVektor(0, 1, 0);
    return TVektor(1, 0, 0);
}

TEST_F(SpielerSzene, TenSecondsIntoAWallThroughADoorAndOverPoison)
{
    WeltTest::TestUhr uhr;
    TSpeicher level = Level();
    Welt welt;
    welt.LadeAusSpeicher(level);
    auto* spieler = dynamic_cast<SpielerObjekt*>(welt.spieler[0]);
    ASSERT_NE(spieler, nullptr);
    ASSERT_EQ(spieler->GetPosition(), TVektor(4, 16.5f, 0));

    ZeichenDurchgang ansicht = Durchgang(ZeichenDurchgang::FARBE, 0, 0, 32, 32, Zoom);
    const TZeit start = welt.zeit.jetzt;
    float vorDerWand = 0.0f;
    for (int frame = 0; frame < 600; ++frame)
    {
        const float t = (welt.zeit.jetzt - start).Sekunden();
        const TVektor stick = Stick(t);
        gSpielerEingabe[0].bewegung = {stick.x, stick.y};
        gSpielerEingabe[0].ziel = stick * 3.0f;
        uhr.Weiter(1.0 / 60.0);
        welt.Bewege(ansicht);
        ASSERT_EQ(welt.spieler[0], spieler) << "frame " << frame;
        if (t < 3.4f)
            vorDerWand = std::max(vorDerWand, spieler->GetPosition().x);
        geraet->uploads.clear();
        welt.Zeichne(ansicht, 0xFFFFFFFFu);
    }

    EXPECT_NEAR((welt.zeit.jetzt - start).Sekunden(), 10.0f, 1.0f / 60.0f);
    // The wall held it one radius before x = 8, give or take the one step in which its probes enter the wall;
    // the door let it through; the border stops it one radius short.
    EXPECT_GT(vorDerWand, 7.6f);
    EXPECT_LT(vorDerWand, 7.65f + 4.5f / 60.0f);
    const TVektor p = spieler->GetPosition();
    EXPECT_GT(p.x, 31.55f);
    EXPECT_LE(p.x, 31.65f);
    EXPECT_NEAR(p.y, 16.5f, 0.1f);
    // Two tiles of poison at 10 per second, crossed at the walking speed the friction allows (about 4.5 tiles
    // per second): 20 / 4.5.
    EXPECT_NEAR(spieler->Gesundheit, 100.0f - 20.0f / 4.497f, 0.25f);

    // The last frame drew the player's sprite where it stands, turned along the way it walked.
    const auto listen = Gezeichnet(*geraet, *grafik->farbAtlas);
    ASSERT_FALSE(listen.empty());
    const auto& sprites = listen.back();
    const auto figur = std::find_if(sprites.begin(), sprites.end(), [&](const Quarn_GrafikInstanz& s) {
        return GrafikId(*grafik->farbAtlas, s) == 34;
    });
    ASSERT_NE(figur, sprites.end());
    EXPECT_NEAR(figur->zielX, p.x * 64.0f * Zoom, 0.01f);
    EXPECT_NEAR(figur->zielY, p.y * 64.0f * Zoom, 0.01f);
    EXPECT_NEAR(figur->breite, 12.0f * 0.85f * Zoom, 1e-4f);
    EXPECT_NEAR(figur->winkel, 0.0f, 1e-6f);
}
}
