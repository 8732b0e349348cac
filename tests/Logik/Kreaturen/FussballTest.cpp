// FussballTest.cpp -- the football: picked up by the first creature of another team in reach, carried in front,
// thrown by a carrying player, the thrower's pause before catching it again, rolling, bouncing and stopping.
#include <gtest/gtest.h>

#include <cmath>

#include "Kreaturen/FussballObjekt.h"
#include "Kreaturen/KreaturenTestHilfe.h"
#include "Objekte/SpielerObjekt.h"
#include "Spieler/SpielerEingabe.h"

using namespace Logik;
using namespace kreaturentest;

namespace
{
class FussballTest : public Gehege
{
protected:
    void SetUp() override
    {
        Gehege::SetUp();
        ObjektDef& d = KreaturDef("fussball", {"anim"});
        d.SetFloat("kollRadius", 0.25f);
        d.SetFloat("suchRadius", 0.6f);
        d.SetFloat("heftTempo", 10.0f);
        d.SetZeit("heftPause", TZeit::AusSekunden(1.0f));
        d.SetFloat("wurfTempo", 8.0f);
        d.SetFloat("minTempo", 0.5f);
        d.SetFloat("abprallStaerke", 0.5f);
        d.SetFloat("bremse", 0.5f);
        d.SetFloat("schubsStaerke", 0.1f);
        d.SetFloat("maxTempo", 6.0f);
        for (Logik::SpielerEingabe& e : gSpielerEingabe)
            e = SpielerEingabe{};
    }
    void TearDown() override
    {
        for (Logik::SpielerEingabe& e : gSpielerEingabe)
            e = SpielerEingabe{};
        Gehege::TearDown();
    }
    FussballObjekt* Ball(const TVektor& p)
    {
        auto* b = new FussballObjekt(&w.welt);
        b->SetPosition(p);
        return b;
    }
};

TEST_F(FussballTest, ACreatureOfAnotherTeamPicksItUpAndCarriesItInFront)
{
    FussballObjekt* ball = Ball(TVektor(10, 10, 0));
    EXPECT_EQ(ball->team, 6u);
    TestKreatur* traeger = Ziel(TVektor(10.5f, 10, 0), 0.4f);
    Lauf(1.0f / 60.0f);
    ASSERT_EQ(ball->GetVater(), traeger);
    LaufFuer(1.0f);
    EXPECT_NEAR(ball->GetSubPosition().x, 0.4f + 0.25f, 1e-3f);
    EXPECT_NEAR(ball->GetSubPosition().y, 0.0f, 1e-3f);
    // Carried, hits do nothing.
    EXPECT_EQ(ball->NimmSchaden(nullptr, ball->GetPosition(), 100.0f, TVektor(1, 0, 0), 0, false),
              SchadenReaktion_Stein);
    EXPECT_EQ(ball->Tempo, TVektor(0, 0, 0));
}

TEST_F(FussballTest, APlayerCarryingItCannotShootThrowsItWithFireAndWaitsBeforeCatchingItAgain)
{
    FussballObjekt* ball = Ball(TVektor(10, 10, 0));
    auto* spieler = new SpielerObjekt(&w.welt, 0);
    spieler->SetPosition(TVektor(10.4f, 10, 0));
    spieler->GetWaffe(0)->Vorhanden = true;
    spieler->SetAktWaffe(0);
    Lauf(1.0f / 60.0f);
    ASSERT_EQ(ball->GetVater(), spieler);
    EXPECT_EQ(spieler->GetModus(), uint32_t(Aktion_Drehen | Aktion_Laufen));
    EXPECT_EQ(spieler->GetAktWaffe(), SpielerObjekt::KeineWaffe);
    EXPECT_EQ(ball->traegerWaffe, 0);
    gSpielerEingabe[0].aktionen[SPIELER_SCHUSS] = AKTION_RUNTER | AKTION_GEHALTEN;
    Lauf(1.0f / 60.0f);
    gSpielerEingabe[0].aktionen[SPIELER_SCHUSS] = 0;
    EXPECT_EQ(ball->GetVater(), nullptr);
    EXPECT_EQ(spieler->GetModus(), uint32_t(Aktion_Alles));
    EXPECT_EQ(spieler->GetAktWaffe(), 0u);
    // Thrown at the end of its update, along the carrier's facing.
    EXPECT_NEAR(ball->Tempo.Laenge(), 8.0f, 1e-4f);
    // Its thrower cannot catch it at once; after the pause it can.
    ball->SetPosition(spieler->GetPosition());
    ball->Tempo = TVektor(0, 0, 0);
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(ball->GetVater(), nullptr);
    ASSERT_TRUE(LaufBis(1.5f, [&] { return ball->GetVater() == spieler; }));
}

TEST_F(FussballTest, ItBouncesOffAWallMirroredAndSlowedAndStopsBelowItsLeastSpeed)
{
    w.Wand(12, 5, 1, 10);
    FussballObjekt* ball = Ball(TVektor(11, 10, 0));
    ball->Tempo = TVektor(4, 4, 0);
    ASSERT_TRUE(LaufBis(1.0f, [&] { return ball->Tempo.x < 0.0f; }));
    // Mirrored at the wall: x turns, y stays, both slowed by half; no height.
    EXPECT_NEAR(ball->Tempo.y / -ball->Tempo.x, 1.0f, 1e-3f);
    EXPECT_LT(ball->Tempo.Laenge(), 4.0f * std::sqrt(2.0f) * 0.5f + 1e-3f);
    EXPECT_EQ(ball->Tempo.z, 0.0f);
    EXPECT_LT(ball->GetPosition().x, 12.0f);
    ball->Tempo = TVektor(0.4f, 0, 0);
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(ball->Tempo, TVektor(0, 0, 0));
    // A free ball is pushed by hits, no faster than "maxTempo".
    ball->NimmSchaden(nullptr, ball->GetPosition(), 1000.0f, TVektor(0, 1, 0), 0, false);
    EXPECT_NEAR(ball->Tempo.Laenge(), 6.0f, 1e-4f);
    EXPECT_EQ(ball->Gesundheit, 100.0f);
}
}
