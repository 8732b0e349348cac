// MultiFussballTest.cpp -- football on a generated level: choosing sides, the countdown and its reset, the ball at
// its place, goals and the next ball, the pause, the end by goals or time and the match started again, the ball a
// dead carrier drops, and a level without both sides.
#include "ModiTestHilfe.h"

#include "../Hud/HudSchriften.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Hud/HudHilfe.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Kreaturen/FussballObjekt.h"
#include "LogMitschnitt.h"
#include "Menus/MenuDienste.h"
#include "Modi/MultiFussballModus.h"
#include "Waffen/BasisWaffe.h"

using Spiel::FussballEinstellungen;
using Spiel::MultiFussballModus;

namespace
{
class FussballTest : public ModiTest::ModiTest
{
protected:
    void SetUp() override
    {
        ModiTest::SetUp();
        ::ModiTest::LevelPlan plan;
        plan.breite = 30;
        plan.spieler = {TVektor(14, 5, 0), TVektor(20, 5, 0)};
        plan.objekte = {{"spawn_l1", TVektor(5, 5, 0)},
                        {"spawn_r1", TVektor(25, 5, 0)},
                        {"sp_ball", TVektor(15, 6, 0)}};
        SchreibeModusLevel("fb_test.lvl", plan);
        einstellungen.levelDatei = "fb_test.lvl";
        einstellungen.mitteVon = 13.0f;
        einstellungen.mitteBis = 17.0f;
        einstellungen.torUnten = {TVektor(0, 4, 0), TVektor(28, 4, 0)};
        einstellungen.torOben = {TVektor(2, 8, 0), TVektor(30, 8, 0)};
    }
    Logik::SpielerObjekt* S(MultiFussballModus& f, int i) { return Spiel::ModusSpieler(f.GetWelt(), i); }
    FussballEinstellungen einstellungen;
};
}

TEST_F(FussballTest, SeitenAnstossToreUndNeuerBall)
{
    MultiFussballModus& f = Starte<MultiFussballModus>(einstellungen);
    ASSERT_NE(f.GetWelt(), nullptr);
    Frame();
    // Player 1 stands in the middle strip: undecided.
    EXPECT_EQ(f.phase, MultiFussballModus::Seitenwahl);
    EXPECT_EQ(f.seite, (std::array<int32_t, 4>{2, 1, 2, 2}));
    S(f, 0)->SetPosition(TVektor(10, 5, 0));
    Frame();
    EXPECT_EQ(f.phase, MultiFussballModus::Anstoss);
    EXPECT_EQ(S(f, 0)->GetTeam(), 0u);
    EXPECT_EQ(S(f, 1)->GetTeam(), 1u);
    // Stepping back in restarts the choice.
    S(f, 1)->SetPosition(TVektor(16, 5, 0));
    Frame();
    EXPECT_EQ(f.phase, MultiFussballModus::Seitenwahl);
    S(f, 1)->SetPosition(TVektor(20, 5, 0));
    Frame();
    ASSERT_EQ(f.phase, MultiFussballModus::Anstoss);
    const float anstoss = f.zeitpunkt.Sekunden();
    BisWeltzeit(*f.GetWelt(), anstoss + 2.9f);
    EXPECT_EQ(f.GetWelt()->FindeObjekt("ball"), nullptr);
    BisWeltzeit(*f.GetWelt(), anstoss + 3.1f);
    EXPECT_EQ(f.phase, MultiFussballModus::Spiel);
    Logik::BasisObjekt* ball = f.GetWelt()->FindeObjekt("ball");
    ASSERT_NE(dynamic_cast<Logik::FussballObjekt*>(ball), nullptr);
    EXPECT_NEAR(ball->GetPosition().x, 15.0f, 0.5f);
    // Equipped at the kick-off: 10, 50, 8, 13, 50, 50 rounds.
    EXPECT_EQ(S(f, 0)->GetWaffe(2)->Muni, 50u);
    EXPECT_EQ(S(f, 0)->GetWaffe(3)->Muni, 8u);

    // Into goal 1 (corners count): one goal, the ball goes, a new one 4 s later.
    ball->SetPosition(TVektor(30, 8, 0));
    Frame();
    EXPECT_EQ(f.tore, (std::array<uint32_t, 2>{0, 1}));
    const float tor = f.GetWelt()->zeit.jetzt.Sekunden();
    Frames(3);
    EXPECT_EQ(f.GetWelt()->FindeObjekt("ball"), nullptr);
    EXPECT_EQ(f.tore[1], 1u);
    BisWeltzeit(*f.GetWelt(), tor + 4.1f);
    EXPECT_NE(f.GetWelt()->FindeObjekt("ball"), nullptr);
}

// Escape shows the pause page (the mode is inactive under it); without a page the same key ends the pause.
TEST_F(FussballTest, EscapePausiertMitSeiteOderOhne)
{
    for (const bool mitSeite : {true, false})
    {
        SCOPED_TRACE(mitSeite);
        if (!mitSeite)
            Spiel::Dienste().fussballPause = nullptr;
        MultiFussballModus& f = Starte<MultiFussballModus>(einstellungen);
        Frame(0.02, Druecke(Logik::SPIELER_ABBRUCH));
        EXPECT_TRUE(f.pausiert);
        EXPECT_TRUE(f.GetWelt()->IstPausiert());
        EXPECT_EQ(besitzer->seiten, mitSeite ? std::vector<std::string>{"FussballPause"} : std::vector<std::string>{});
        Frame();
        Frame(0.02, Druecke(Logik::SPIELER_ABBRUCH));
        EXPECT_EQ(f.pausiert, mitSeite);
        EXPECT_EQ(besitzer->seiten.size(), mitSeite ? 1u : 0u);
    }
}

// The match ends when a side reaches the goal limit, or when the match time from the kick-off is up: the mode
// pauses itself with its result page; the time spent choosing sides does not count. A new match starts afresh.
TEST_F(FussballTest, TorLimitOderSpielzeitBeendenDasSpiel)
{
    struct Fall
    {
        const char* name;
        uint32_t torLimit;
        float spielZeit;
    };
    for (const Fall& fall : {Fall{"zwei Tore", 2, 0.0f}, Fall{"zehn Sekunden", 0, 10.0f}})
    {
        SCOPED_TRACE(fall.name);
        einstellungen.torLimit = fall.torLimit;
        einstellungen.spielZeit = TZeit::AusSekunden(fall.spielZeit);
        MultiFussballModus& f = Starte<MultiFussballModus>(einstellungen);
        Logik::Welt* welt = f.GetWelt();
        EXPECT_FLOAT_EQ(f.Restzeit().Sekunden(), fall.spielZeit);
        // Player 1 stays in the middle strip for longer than the match time: no kick-off, no end.
        BisWeltzeit(*welt, 12.0f);
        ASSERT_EQ(f.phase, MultiFussballModus::Seitenwahl);
        S(f, 0)->SetPosition(TVektor(10, 5, 0));
        BisWeltzeit(*welt, welt->zeit.jetzt.Sekunden() + 3.1f);
        ASSERT_EQ(f.phase, MultiFussballModus::Spiel);
        const float anpfiff = f.zeitpunkt.Sekunden();
        if (fall.torLimit)
        {
            EXPECT_EQ(f.Restzeit().ticks, 0);
            // Two goals in the right goal: the left side's.
            for (uint32_t tor = 1; tor <= 2; ++tor)
            {
                EXPECT_FALSE(f.spielEnde);
                Logik::BasisObjekt* ball = welt->FindeObjekt("ball");
                for (int i = 0; i < 300 && !ball; ++i, ball = welt->FindeObjekt("ball"))
                    OnlineFrame();
                ASSERT_NE(ball, nullptr);
                ball->SetPosition(TVektor(29, 6, 0));
                Frame();
                EXPECT_EQ(f.ToreVon(0), tor);
            }
            EXPECT_EQ(f.ToreVon(1), 0u);
        }
        else
        {
            BisWeltzeit(*welt, anpfiff + 4.0f);
            EXPECT_NEAR(f.Restzeit().Sekunden(), 6.0f, 0.05f);
            BisWeltzeit(*welt, anpfiff + 9.97f);
            EXPECT_FALSE(f.spielEnde);
            // The first frame after the time.
            BisWeltzeit(*welt, anpfiff + 10.01f);
        }
        EXPECT_TRUE(f.spielEnde);
        EXPECT_TRUE(f.pausiert);
        EXPECT_TRUE(welt->IstPausiert());
        EXPECT_EQ(besitzer->seiten, std::vector<std::string>{"FussballErgebnis"});

        // Again, as the result page does it before it goes: a fresh world, nothing counted, the sides to choose,
        // running, and Escape pauses it.
        ASSERT_TRUE(f.StarteLevel());
        besitzer->SchliesseSeite();
        EXPECT_EQ(f.GetWelt()->FindeObjekt("ball"), nullptr);
        EXPECT_EQ(f.tore, (std::array<uint32_t, 2>{0, 0}));
        EXPECT_EQ(f.phase, MultiFussballModus::Seitenwahl);
        EXPECT_FALSE(f.spielEnde || f.pausiert || f.GetWelt()->IstPausiert());
        Frame(0.02, Druecke(Logik::SPIELER_ABBRUCH));
        EXPECT_EQ(besitzer->seiten.back(), "FussballPause");
    }
}

TEST_F(FussballTest, TodPlantAuftrittAufSeinerSeite)
{
    MultiFussballModus& f = Starte<MultiFussballModus>(einstellungen);
    S(f, 0)->SetPosition(TVektor(10, 5, 0));
    Frames(2);
    Toete(S(f, 1), S(f, 0));
    ASSERT_EQ(f.auftritte.liste.size(), 1u);
    EXPECT_EQ(f.auftritte.liste[0].position.x, 25.0f);
    BisWeltzeit(*f.GetWelt(), f.auftritte.liste[0].erscheint.Sekunden() + 0.1f);
    ASSERT_NE(S(f, 1), nullptr);
    EXPECT_GT(S(f, 1)->geschuetztBis.ticks, f.GetWelt()->zeit.jetzt.ticks);
}

TEST_F(FussballTest, OhneBeideSeitenVerweigert)
{
    ::ModiTest::LevelPlan plan;
    plan.objekte = {{"spawn_l1", TVektor(5, 5, 0)}};
    SchreibeModusLevel("fb_halb.lvl", plan);
    einstellungen.levelDatei = "fb_halb.lvl";
    LogMitschnitt log;
    MultiFussballModus& f = Starte<MultiFussballModus>(einstellungen);
    EXPECT_EQ(f.GetWelt(), nullptr);
    EXPECT_TRUE(log.Enthaelt("nicht beide Seiten"));
    Frames(2);
    f.Zeichne();
}

// The score at the top in the middle stands below the frame counter there, at every window size; without the counter
// it keeps its place near the top.
TEST(FussballStand, StehtUnterDemBildzaehler)
{
    GeteilteTestSchriften schriften;
    const Quarn_Darstellungsmodus vorher = gScreen.modus;
    const bool vorherFps = zeigefps.boolWert;
    for (const auto& [b, h] : {std::pair{960, 540}, std::pair{1280, 720}, std::pair{1920, 1080}})
    {
        SCOPED_TRACE(b);
        gScreen.modus = {b, h, 0, 0};
        zeigefps.SetBool(true);
        const float zaehler = Spiel::ZaehlerUnterkante();
        EXPECT_GE(zaehler, Spiel::ZaehlerOben + 10.0f) << "the counter has no height";
        EXPECT_GT(Spiel::MultiFussballModus::StandOben(), zaehler);
        zeigefps.SetBool(false);
        EXPECT_EQ(Spiel::ZaehlerUnterkante(), 0.0f);
        EXPECT_FLOAT_EQ(Spiel::MultiFussballModus::StandOben(), 0.02f * float(h));
    }
    zeigefps.SetBool(vorherFps);
    gScreen.modus = vorher;
}
