// SpielerAnzeigeTest.cpp -- the player's corner of the HUD on the recording device: health arc with armour,
// low-health warning, hit flash, capped ammunition, weapon fades and the corners of the other players.
#include "HudTestHilfe.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "../../Logik/ProfilUmgebung.h"
#include "Hud/SpielerAnzeige.h"
#include "Objekte/SpielerObjekt.h"
#include "Skript/SkriptHelfer.h"
#include "Waffen/BasisWaffe.h"
#include "Welt/Welt.h"

namespace
{
class SpielerAnzeigeTest : public HudTest
{
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        profile.StarteVerwaltung();
    }
    void TearDown() override
    {
        welt.reset();
        profile.BeendeVerwaltung();
        HudTest::TearDown();
    }
    Logik::SpielerObjekt& NeuerSpieler()
    {
        welt = std::make_unique<Logik::Welt>();
        return *new Logik::SpielerObjekt(welt.get(), 0);
    }
    // A frame of the engine clock, then the display.
    void Frame(Spiel::SpielerAnzeige& a, const Logik::SpielerObjekt* s, float sekunden = 0.02f, int index = 0,
               bool voll = true, bool farbe = false)
    {
        Weiter(sekunden);
        a.Zeichne(index, s, voll, farbe, true);
    }

    ProfilUmgebung profile;
    std::unique_ptr<Logik::Welt> welt;
};

size_t MitAlpha(const std::vector<Logik::WurmInstanz>& boegen, float alpha)
{
    size_t n = 0;
    for (const Logik::WurmInstanz& b : boegen)
        n += std::abs(b.farben[0][3] - alpha) < 1e-4f;
    return n;
}
}

TEST_F(SpielerAnzeigeTest, RuestungsbogenBei135)
{
    Logik::SkriptHelfer::SetRuestungPraesenz(0x0F);
    Logik::SpielerObjekt& s = NeuerSpieler();
    ASSERT_EQ(s.GetMaxGesundheit(), 140.0f);
    s.SetGesundheit(135.0f);
    Spiel::SpielerAnzeige a;
    a.sichtbarkeit = 1.0f;
    a.gesundheitAnzeige = 135.0f;
    Vergiss();
    Frame(a, &s);
    // Five segments drawn empty in half strength, then segment 0 and extras 1 to 3 full and extra 4 half: 40
    // pieces each, 20 for the half.
    ASSERT_EQ(boegen.size(), 5u * 40u + 4u * 40u + 20u);
    EXPECT_EQ(MitAlpha(boegen, 0.5f), 200u);
    EXPECT_EQ(MitAlpha(boegen, 1.0f), 180u);
    // The last filled piece ends halfway through the fourth extra segment: 90 + 180 + 2 + 3 x 12 + 5 degrees.
    const Logik::WurmInstanz& letzter = boegen.back();
    const float w = (90.0f + 180.0f + 2.0f + 36.0f + 5.0f) * std::numbers::pi_v<float> / 180.0f;
    // Player 1's corner is the bottom right: both directions mirrored.
    EXPECT_NEAR(letzter.ecken[1][0], 1600.0f - 100.0f - std::cos(w) * 60.0f, 0.01f);
    EXPECT_NEAR(letzter.ecken[1][1], 900.0f - 100.0f - std::sin(w) * 60.0f, 0.01f);
    // The extra segments are the armour's graphic in 1.5 times the colour.
    EXPECT_FLOAT_EQ(letzter.farben[0][0], 1.5f);
    const Quarn_GfxAtlas::Eintrag* extra = Spiel::SpielAtlas->GetEintrag(Spiel::SpielerAnzeige::GrafikExtraWeiss);
    EXPECT_EQ(letzter.grafik[1], float(extra->y));
    EXPECT_FLOAT_EQ(letzter.grafik[2], float(extra->breite) / 40.0f);
}

TEST_F(SpielerAnzeigeTest, WarnungUnterEinemDrittelHoechstensAlleHalbeSekunde)
{
    Logik::SpielerObjekt& s = NeuerSpieler();
    Spiel::SpielerAnzeige a;
    // The last warning counts from the clock's start.
    Weiter(0.5f);
    struct Schritt
    {
        float gesundheit, sekunden;
        int index;
        bool voll;
        size_t warnungen;
    } const schritte[] = {
        {30, 0.02f, 0, true, 1}, {30, 0.3f, 0, true, 1}, {30, 0.25f, 0, true, 2}, {34, 1.0f, 0, true, 2},
        {34, 1.0f, 0, true, 2},  {10, 1.0f, 1, true, 2}, {10, 1.0f, 0, false, 2}, {10, 1.0f, 0, true, 3},
    };
    for (const Schritt& st : schritte)
    {
        s.SetGesundheit(st.gesundheit);
        Frame(a, &s, st.sekunden, st.index, st.voll);
        EXPECT_EQ(klaenge.size(), st.warnungen) << st.gesundheit << " " << st.index;
    }
    EXPECT_EQ(klaenge.back(), "slot25");
}

// The red flash weighs the damage through the player's own damage operation: a full hit starts it at 0.4 and it
// fades by 1 a second, a smaller one starts it lower, and a trickle of damage every frame (harmful ground) keeps it
// faint instead of washing the screen at 0.4 for as long as it lasts.
TEST_F(SpielerAnzeigeTest, RoterBlitzWiegtDenSchaden)
{
    struct Fall
    {
        float menge, seit, alpha; // alpha -1: no flash
        float zweiterNach = -1.0f; // a second hit of the same damage this long after the first; -1: none
    };
    const Fall faelle[] = {
        {Logik::SpielerObjekt::VollerTreffer, 0.1f, 0.3f},
        {3.0f * Logik::SpielerObjekt::VollerTreffer, 0.1f, 0.3f},
        {0.5f * Logik::SpielerObjekt::VollerTreffer, 0.0f, 0.2f},
        {0.5f * Logik::SpielerObjekt::VollerTreffer, 0.1f, 0.1f},
        {Logik::SpielerObjekt::VollerTreffer, 0.5f, -1.0f},
        // Two half hits close together add up, less what the first has faded: 0.4 x (0.5 - 0.05 / 0.4 + 0.5).
        {0.5f * Logik::SpielerObjekt::VollerTreffer, 0.0f, 0.35f, 0.05f},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(testing::Message() << f.menge << " damage, again after " << f.zweiterNach << " s, " << f.seit
                                        << " s later");
        Logik::SpielerObjekt& s = NeuerSpieler();
        s.SetGesundheit(1000.0f);
        welt->zeit.Weiter(TZeit::AusSekunden(5.0f));
        Spiel::SpielerAnzeige a;
        s.NimmSchaden(nullptr, TVektor(), f.menge, TVektor(), 0, false);
        if (f.zweiterNach >= 0.0f)
        {
            welt->zeit.Weiter(TZeit::AusSekunden(f.zweiterNach));
            s.NimmSchaden(nullptr, TVektor(), f.menge, TVektor(), 0, false);
        }
        welt->zeit.Weiter(TZeit::AusSekunden(f.seit));
        Vergiss();
        Frame(a, &s);
        const auto blitz = Sprites(Spiel::SpielerAnzeige::GrafikBlitz);
        if (f.alpha < 0.0f)
        {
            EXPECT_TRUE(blitz.empty());
            continue;
        }
        ASSERT_EQ(blitz.size(), 1u);
        EXPECT_EQ(blitz[0].breite, 1600.0f);
        EXPECT_EQ(blitz[0].hoehe, 900.0f);
        EXPECT_EQ(blitz[0].zielX, 800.0f);
        EXPECT_NEAR(blitz[0].a, f.alpha, 1e-3f);
        EXPECT_EQ(blitz[0].g, 0.0f);
    }

    // Two damage a second in frames of 0.02 s and of 0.05 s of the world, for two seconds each.
    for (float schritt : {0.02f, 0.05f})
    {
        SCOPED_TRACE(testing::Message() << "trickle in steps of " << schritt << " s");
        Logik::SpielerObjekt& s = NeuerSpieler();
        s.SetGesundheit(1000.0f);
        welt->zeit.Weiter(TZeit::AusSekunden(5.0f));
        Spiel::SpielerAnzeige a;
        float hoechstens = 0.0f;
        int gezeichnet = 0;
        for (int i = 0; i < int(2.0f / schritt); ++i)
        {
            welt->zeit.Weiter(TZeit::AusSekunden(schritt));
            s.NimmSchaden(nullptr, TVektor(), 2.0f * schritt, TVektor(), 0, false);
            Vergiss();
            Frame(a, &s, schritt);
            for (const Quarn_GrafikInstanz& b : Sprites(Spiel::SpielerAnzeige::GrafikBlitz))
            {
                hoechstens = std::max(hoechstens, b.a);
                ++gezeichnet;
            }
        }
        EXPECT_NEAR(s.GetGesundheit(), 996.0f, 0.01f);
        EXPECT_GT(gezeichnet, 0) << "the trickle showed no flash at all";
        EXPECT_LT(hoechstens, 0.02f) << "a trickle of damage washes the screen red";
    }
}

TEST_F(SpielerAnzeigeTest, WaffenwechselBlendetInZweiZehntelnUndMunitionHoechstens9999)
{
    Logik::SpielerObjekt& s = NeuerSpieler();
    for (unsigned w : {0u, 1u, 2u})
        s.GetWaffe(w)->Vorhanden = true;
    s.GetWaffe(1)->Muni = 12345;
    s.GetWaffe(2)->Muni = 7;
    s.SetAktWaffe(1);
    Spiel::SpielerAnzeige a;
    for (int i = 0; i < 20; ++i)
        Frame(a, &s, 0.05f);
    EXPECT_EQ(a.slotAktiv[2], 1.0f);
    EXPECT_EQ(a.slotSichtbarkeit[3], 1.0f);
    EXPECT_EQ(a.munition[2], 12345);
    Vergiss();
    Frame(a, &s, 0.0f);
    const std::string text = Geschrieben();
    EXPECT_NE(text.find("9999"), std::string::npos) << text;
    EXPECT_EQ(text.find("12345"), std::string::npos) << text;
    // Selected shotgun (slot 2) in the middle of the arc, the frame over it in the bar.
    EXPECT_EQ(Sprites(Spiel::SpielerAnzeige::GrafikWaffe0 + 2).size(), 2u);
    EXPECT_EQ(Sprites(Spiel::SpielerAnzeige::GrafikRahmen).size(), 1u);

    s.SetAktWaffe(2);
    for (int i = 0; i < 3; ++i)
        Frame(a, &s, 0.05f);
    EXPECT_GT(a.slotAktiv[2], 0.0f);
    EXPECT_LT(a.slotAktiv[3], 1.0f);
    Frame(a, &s, 0.05f);
    EXPECT_EQ(a.slotAktiv[2], 0.0f);
    EXPECT_EQ(a.slotAktiv[3], 1.0f);
    // No weapon selects no slot, and the flare never is the selected one.
    s.SetAktWaffe(Logik::SpielerObjekt::KeineWaffe);
    for (int i = 0; i < 5; ++i)
        Frame(a, &s, 0.05f);
    for (float aktiv : a.slotAktiv)
        EXPECT_EQ(aktiv, 0.0f);
}

TEST_F(SpielerAnzeigeTest, DritterSpielerObenLinksGespiegeltUndGruen)
{
    Logik::SpielerObjekt& s = NeuerSpieler();
    s.SetGesundheit(50.0f);
    Spiel::SpielerAnzeige a;
    a.gesundheitAnzeige = 50.0f;
    for (int i = 0; i < 20; ++i)
        Frame(a, &s, 0.05f, 2, false, true);
    Vergiss();
    Frame(a, &s, 0.0f, 2, false, true);
    const auto hinten = Sprites(Spiel::SpielerAnzeige::GrafikHinten);
    ASSERT_EQ(hinten.size(), 1u);
    // Three quarters of the size away from the top-left corner; the panel mirrored left to right.
    EXPECT_FLOAT_EQ(hinten[0].zielX, 110.0f * 0.75f);
    EXPECT_FLOAT_EQ(hinten[0].zielY, 120.0f * 0.75f);
    EXPECT_FLOAT_EQ(hinten[0].breite, -196.0f * 0.75f);
    EXPECT_FLOAT_EQ(hinten[0].hoehe, 132.0f * 0.75f);
    // The filled arc in 0.6 times player 3's green, from the tinted graphic; no weapon bar in a small display.
    ASSERT_FALSE(boegen.empty());
    const Logik::WurmInstanz& b = boegen.back();
    EXPECT_FLOAT_EQ(b.farben[0][0], 0.18f);
    EXPECT_FLOAT_EQ(b.farben[0][1], 0.48f);
    EXPECT_FLOAT_EQ(b.farben[0][2], 0.12f);
    EXPECT_EQ(b.grafik[1], float(Spiel::SpielAtlas->GetEintrag(Spiel::SpielerAnzeige::GrafikBogenGetoent)->y));
    EXPECT_TRUE(Sprites(Spiel::SpielerAnzeige::GrafikRahmen).empty());
}

TEST_F(SpielerAnzeigeTest, OhneHudNurDerBlitzUndOhneDauerSofort)
{
    Logik::SpielerObjekt& s = NeuerSpieler();
    s.SetGesundheit(100.0f);
    s.NimmSchaden(nullptr, TVektor(), Logik::SpielerObjekt::VollerTreffer, TVektor(), 0, false);
    s.SetGesundheit(2.0f);
    hud->SetZeit("waffeSchaltDauer", TZeit());
    Spiel::SpielerAnzeige a;
    zeigeHUD.SetBool(false);
    Vergiss();
    Frame(a, &s);
    // A fade over no time is done at once, without dividing by zero; the shown health rises by 100 a second.
    EXPECT_EQ(a.sichtbarkeit, 1.0f);
    EXPECT_FLOAT_EQ(a.gesundheitAnzeige, 2.0f);
    const auto alle = Sprites();
    ASSERT_EQ(alle.size(), 1u);
    EXPECT_EQ(GrafikId(*Spiel::SpielAtlas, alle[0], 32), int(Spiel::SpielerAnzeige::GrafikBlitz));
    EXPECT_TRUE(boegen.empty());
    // Without a player everything fades out.
    zeigeHUD.SetBool(true);
    Frame(a, nullptr);
    EXPECT_EQ(a.sichtbarkeit, 0.0f);
    EXPECT_EQ(a.gesundheitAnzeige, 0.0f);
}
