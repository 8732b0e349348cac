// PunkteAnzeigeTest.cpp -- the HUD's score on the recording device: the seven digits, the money and its recent
// gains, what is recorded without drawing, and the combo's fade.
#include "HudTestHilfe.h"

#include "../../Logik/ProfilUmgebung.h"
#include "Hud/PunkteAnzeige.h"
#include "Skript/SkriptHelfer.h"

namespace
{
class PunkteAnzeigeTest : public HudTest
{
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        profile.StarteVerwaltung();
    }
    void TearDown() override
    {
        profile.BeendeVerwaltung();
        HudTest::TearDown();
    }
    // A frame of the engine clock with the money set before, then the display; what the font wrote.
    std::string Frame(Spiel::PunkteAnzeige& a, const Logik::Punktestand& stand, uint32_t geld, float sekunden = 0.02f)
    {
        Logik::SkriptHelfer::SetGeld(geld);
        Weiter(sekunden);
        Vergiss();
        a.Zeichne(stand, true, true);
        return Geschrieben();
    }
    static Logik::Punktestand Stand(int32_t punkte)
    {
        Logik::Punktestand s;
        s.punkte = punkte;
        return s;
    }

    ProfilUmgebung profile;
};
}

TEST_F(PunkteAnzeigeTest, SiebenStellenUndGeldHoechstens9999)
{
    Spiel::PunkteAnzeige a;
    std::string text = Frame(a, Stand(1234), 12000);
    EXPECT_EQ(text.find("0001234"), 0u) << text;
    EXPECT_NE(text.find("$9999"), std::string::npos) << text;
    text = Frame(a, Stand(12345678), 5);
    EXPECT_EQ(text.find("12345678"), 0u) << text;
    EXPECT_NE(text.find("$5"), std::string::npos) << text;
    // The background, centred at its place.
    ASSERT_EQ(Sprites(Spiel::PunkteAnzeige::GrafikHinten).size(), 1u);
    EXPECT_EQ(Sprites(Spiel::PunkteAnzeige::GrafikHinten)[0].drehpunkt, 0.5f);
}

TEST_F(PunkteAnzeigeTest, GeldGewinneDerLetztenFuenfSekunden)
{
    Spiel::PunkteAnzeige a;
    // The first frame records the money without a gain.
    Frame(a, Stand(0), 100);
    EXPECT_TRUE(a.geldGewinne.empty());
    Frame(a, Stand(0), 120);
    Frame(a, Stand(0), 170);
    std::string text = Frame(a, Stand(0), 175);
    EXPECT_EQ(a.geldGewinne, (std::vector<uint32_t>{20, 50, 5}));
    EXPECT_NE(text.find("$175+$20+$50+$5"), std::string::npos) << text;
    // A fourth drops the oldest, which slides out while the new one comes in.
    Frame(a, Stand(0), 275);
    EXPECT_EQ(a.geldGewinne, (std::vector<uint32_t>{50, 5, 100}));
    // A loss adds nothing but restarts the swell and the window.
    const TZeit vorher = a.geldZeit;
    Frame(a, Stand(0), 200, 1.0f);
    EXPECT_EQ(a.geldGewinne.size(), 3u);
    EXPECT_GT(a.geldZeit, vorher);
    Frame(a, Stand(0), 200, 4.0f);
    EXPECT_EQ(a.geldGewinne.size(), 3u);
    text = Frame(a, Stand(0), 200, 1.1f);
    EXPECT_TRUE(a.geldGewinne.empty());
    EXPECT_EQ(text.find("+$"), std::string::npos) << text;
}

TEST_F(PunkteAnzeigeTest, OhneHudWirdAufgezeichnetAberNichtsGezeichnet)
{
    Spiel::PunkteAnzeige a;
    Frame(a, Stand(3), 10);
    zeigeHUD.SetBool(false);
    const std::string text = Frame(a, Stand(77), 30);
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(Sprites().empty());
    EXPECT_EQ(a.punkte, 77u);
    EXPECT_EQ(a.geld, 30u);
    EXPECT_EQ(a.geldGewinne, std::vector<uint32_t>{20});
    // Not visible (a film runs): the same.
    zeigeHUD.SetBool(true);
    Weiter(0.02f);
    Vergiss();
    a.Zeichne(Stand(80), true, false);
    EXPECT_TRUE(Geschrieben().empty());
    EXPECT_EQ(a.punkte, 80u);
}

TEST_F(PunkteAnzeigeTest, KomboMitMultiplikatorUndAusblenden)
{
    hud->SetFarbe("punkteKomboFarbe", TAlphaFarbe(1.0f, 0.8f, 0.2f, 1.0f));
    hud->SetFarbe("punkteKomboBonus", TAlphaFarbe(0.0f, -0.2f, 0.1f, 0.0f));
    Spiel::PunkteAnzeige a;
    Logik::Punktestand kombo = Stand(300);
    kombo.kombiAnzahl = 3;
    kombo.kombiWert = 300;
    kombo.letztePunkte = {100, 50, 150};
    kombo.anzahlLetzte = 3;
    kombo.multiplikator = 3;
    std::string text;
    for (int i = 0; i < 60; ++i)
        text = Frame(a, kombo, 0);
    EXPECT_EQ(a.komboAlpha, 1.0f);
    EXPECT_NE(text.find("+100+50+150x3"), std::string::npos) << text;
    // The multiplier's colour grows by the bonus per step above 1.
    std::vector<Quarn_GrafikInstanz> x;
    for (const auto& liste : Gezeichnet(*geraet, schrift->atlas))
        for (const Quarn_GrafikInstanz& glyphe : liste)
            if (GrafikId(schrift->atlas, glyphe, 128) == 'x')
                x.push_back(glyphe);
    ASSERT_EQ(x.size(), 1u);
    EXPECT_FLOAT_EQ(x[0].g, 0.4f);
    EXPECT_FLOAT_EQ(x[0].b, 0.4f);

    // Over: the last values fade out within about a second.
    const Logik::Punktestand vorbei = Stand(300);
    int frames = 0;
    while (a.komboAlpha > 0.0f && frames < 200)
    {
        text = Frame(a, vorbei, 0);
        ++frames;
    }
    EXPECT_GT(frames, 30);
    EXPECT_LT(frames, 60);
    EXPECT_EQ(a.kombo.multiplikator, 3);
    EXPECT_EQ(text.find("x3"), std::string::npos) << text;
}
