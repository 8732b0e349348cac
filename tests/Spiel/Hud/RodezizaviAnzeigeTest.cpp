// RodezizaviAnzeigeTest.cpp -- the golden gun's celebration: which parts are new, its sounds and length, the
// slow-down over time, the sparks, the parts flying in, and no celebration after a load or a lost part.
#include "HudTestHilfe.h"

#include "../../Logik/ProfilUmgebung.h"
#include "Hud/RodezizaviAnzeige.h"
#include "Skript/SkriptHelfer.h"

namespace
{
class RodezizaviTest : public HudTest
{
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        profile.StarteVerwaltung();
        anzeige = std::make_unique<Spiel::RodezizaviAnzeige>();
    }
    void TearDown() override
    {
        anzeige.reset();
        profile.BeendeVerwaltung();
        HudTest::TearDown();
    }
    void Frame(float sekunden)
    {
        Weiter(sekunden);
        Vergiss();
        anzeige->Zeichne();
    }
    // Runs the celebration up to the time since its start and answers the slow-down there.
    float Bis(float sekunden)
    {
        Frame(sekunden - (gGlobaleZeit.jetzt - anzeige->startZeit).Sekunden());
        return anzeige->verlangsamung;
    }

    ProfilUmgebung profile;
    std::unique_ptr<Spiel::RodezizaviAnzeige> anzeige;
};
}

TEST_F(RodezizaviTest, ErsterTeil)
{
    ASSERT_EQ(anzeige->atlas.GetGrafikBreite(0), 544u);
    Frame(0.02f);
    EXPECT_EQ(anzeige->gezeigteTeile, 0u);
    EXPECT_TRUE(klaenge.empty());
    Logik::SkriptHelfer::SetPistoleGolden(1);
    Frame(0.0f);
    EXPECT_EQ(anzeige->neueTeile, 1u);
    EXPECT_EQ(klaenge, std::vector<std::string>{"waffe_teil.ogg"});
    struct Schritt
    {
        float zeit, verlangsamung;
        bool funken;
    } const schritte[] = {{0.25f, 0.5f, false}, {1.0f, 1.0f, false}, {2.7f, 1.0f, false},
                          {2.9f, 1.0f, true},   {5.55f, 0.5f, true}, {5.8f, 0.0f, true}};
    for (const Schritt& s : schritte)
    {
        EXPECT_NEAR(Bis(s.zeit), s.verlangsamung, 1e-3f) << s.zeit;
        EXPECT_EQ(anzeige->funkenGestartet, s.funken) << s.zeit;
    }
    EXPECT_EQ(anzeige->neueTeile, 0u);
    EXPECT_EQ(klaenge.size(), 1u);
}

TEST_F(RodezizaviTest, TeilFliegtEin)
{
    Frame(0.02f);
    Logik::SkriptHelfer::SetPistoleGolden(0x05);
    Frame(0.0f);
    Logik::SkriptHelfer::SetPistoleGolden(0x07);
    Frame(0.0f);
    // Only the newest part is new; the others stand at their places at their own size.
    EXPECT_EQ(anzeige->neueTeile, 0x02u);
    Bis(2.4f);
    const auto listen = Gezeichnet(*geraet, anzeige->atlas);
    ASSERT_EQ(listen.size(), 2u);
    // First list: the gun and parts 0 and 2; second: part 1 flying in at k = 0.5, 2.3125 times its size.
    ASSERT_EQ(listen[0].size(), 3u);
    EXPECT_EQ(listen[0][0].breite, 544.0f);
    const auto& teil0 = listen[0][1];
    EXPECT_FLOAT_EQ(teil0.zielX, 800.0f + 72.0f + 53.0f - 272.0f);
    EXPECT_FLOAT_EQ(teil0.zielY, 450.0f + 238.0f + 45.5f - 176.5f);
    ASSERT_EQ(listen[1].size(), 1u);
    EXPECT_NEAR(listen[1][0].breite, 118.0f * 2.3125f, 1e-3f);
    EXPECT_NEAR(listen[1][0].a, 1.0f, 1e-4f);
    EXPECT_NEAR(listen[1][0].winkel, 1.0f - std::sqrt(0.5f), 1e-4f);
}

TEST_F(RodezizaviTest, AchterTeilVollendetDieWaffe)
{
    Logik::SkriptHelfer::SetPistoleGolden(0x7F);
    Frame(0.02f);
    Logik::SkriptHelfer::SetPistoleGolden(0xFF);
    Frame(0.0f);
    EXPECT_EQ(klaenge, std::vector<std::string>{"waffe_komplett.ogg"});
    EXPECT_EQ(anzeige->neueTeile, 0x80u);
    // 8.8 s instead of 5.8 s.
    EXPECT_FLOAT_EQ(Bis(8.55f), 0.5f);
    Bis(8.7f);
    EXPECT_GT(anzeige->neueTeile, 0u);
    Bis(8.8f);
    EXPECT_EQ(anzeige->neueTeile, 0u);
}

TEST_F(RodezizaviTest, SpaeteStufenDerVollendung)
{
    Logik::SkriptHelfer::SetPistoleGolden(0x7F);
    Frame(0.02f);
    Logik::SkriptHelfer::SetPistoleGolden(0xFF);
    Frame(0.0f);
    Bis(8.3f);
    const auto listen = Gezeichnet(*geraet, anzeige->atlas);
    ASSERT_EQ(listen.size(), 2u);
    // The bare gun faded out (alpha 0) at 0.9 of its size; the held parts 1.5 times, 1.8 bright.
    EXPECT_EQ(listen[0][0].a, 0.0f);
    EXPECT_FLOAT_EQ(listen[0][0].breite, 544.0f * 0.9f);
    EXPECT_FLOAT_EQ(listen[0][1].breite, float(anzeige->atlas.GetGrafikBreite(1)) * 1.5f);
    EXPECT_FLOAT_EQ(listen[0][1].r, 1.8f);
}

TEST_F(RodezizaviTest, AngleichenUndVerloreneTeileFeiernNicht)
{
    Logik::SkriptHelfer::SetPistoleGolden(0x0F);
    anzeige->Angleichen();
    Frame(0.02f);
    EXPECT_EQ(anzeige->neueTeile, 0u);
    Logik::SkriptHelfer::SetPistoleGolden(0x03);
    Frame(0.02f);
    EXPECT_EQ(anzeige->gezeigteTeile, 0x03u);
    EXPECT_EQ(anzeige->neueTeile, 0u);
    EXPECT_TRUE(klaenge.empty());
    // A part found during a celebration restarts it with only the newest bits.
    Logik::SkriptHelfer::SetPistoleGolden(0x07);
    Frame(0.02f);
    Bis(1.0f);
    Logik::SkriptHelfer::SetPistoleGolden(0x0F);
    Frame(0.0f);
    EXPECT_EQ(anzeige->neueTeile, 0x08u);
    EXPECT_EQ(anzeige->startZeit, gGlobaleZeit.jetzt);
}
