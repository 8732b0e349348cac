// MenuAnimationTest.cpp -- the menu look's arithmetic: focus flicker, strip tiling, widget visibility, the
// GUI's opacity over page fades and the idle glow; and the renderer's shapes as queued sprites.
#include <gtest/gtest.h>

#include <cmath>

#include "GuiButton.h"
#include "GuiOberflaeche.h"
#include "GuiSeite.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_Zeit.h"
#include "LogMitschnitt.h"
#include "Logik.h"
#include "Menus/FunkyGuiZeichner.h"
#include "Menus/MenuAnimation.h"
#include "TestOrdner.h"

using namespace Spiel;

namespace
{
TZeit S(float sekunden) { return TZeit::AusSekunden(sekunden); }

TEST(MenuAnimation, FokusFlackertZweimalUndFedertAus)
{
    struct
    {
        float seit;
        float soll;
    } const gewinn[] = {{0.0f, 0.0f}, {0.0375f, 1.0f}, {0.075f, 0.25f}, {0.1125f, 1.0f}, {0.3f, 1.0f}, {2.0f, 1.0f}};
    for (const auto& g : gewinn)
        EXPECT_NEAR(MenuAnimation::Hervorhebung(S(10.0f + g.seit), S(10.0f), S(0.0f), true), g.soll, 1e-4f) << g.seit;
    // Lost 0.3 s after gaining it: a bouncing fade, gone after 0.3 s; never focused at all: nothing.
    const TZeit gewonnen = S(10.0f), verloren = S(10.3f);
    EXPECT_NEAR(MenuAnimation::Hervorhebung(S(10.3f), gewonnen, verloren, false), 1.0f, 1e-4f);
    EXPECT_NEAR(MenuAnimation::Hervorhebung(S(10.3375f), gewonnen, verloren, false), 0.0f, 1e-4f);
    EXPECT_NEAR(MenuAnimation::Hervorhebung(S(10.375f), gewonnen, verloren, false), 0.75f, 1e-4f);
    EXPECT_EQ(MenuAnimation::Hervorhebung(S(10.6f), gewonnen, verloren, false), 0.0f);
    EXPECT_EQ(MenuAnimation::Hervorhebung(S(10.0f), TZeit(), TZeit(), false), 0.0f);
    EXPECT_NEAR(MenuAnimation::SanfteHervorhebung(S(10.15f), gewonnen, TZeit(), true), 0.5f, 1e-4f);
}

TEST(MenuAnimation, LeistenFuellenIhreLaengeGenau)
{
    struct
    {
        float l, a, m, e;
        int mitte;
        float faktor;
    } const faelle[] = {
        {260, 100, 50, 100, 1, 260.0f / 250.0f}, // one middle piece, stretched to fill exactly
        {400, 100, 50, 100, 4, 1.0f},
        {150, 100, 50, 100, 0, 0.75f}, // shorter than its caps: no middle, squeezed
        {40, 10, 20, 10, 1, 1.0f},
        {10, 0, 0, 0, 0, 0.0f}, // no pieces at all
    };
    for (const auto& f : faelle)
    {
        const MenuAnimation::Teilung t = MenuAnimation::TeileLeiste(f.l, f.a, f.m, f.e);
        EXPECT_EQ(t.mitte, f.mitte) << f.l;
        EXPECT_FLOAT_EQ(t.faktor, f.faktor) << f.l;
    }
}

TEST(MenuAnimation, DeckkraftFolgtDenSeiten)
{
    gGlobaleZeit.VerwirfTimer();
    Gui::Oberflaeche ober(L"");
    // No theme: a transition is 0.2 s.
    const TZeit start = gGlobaleZeit.jetzt;
    auto* seite = new Gui::Seite();
    ober.AddKind(seite);
    auto m = [&](float seit) { return MenuAnimation::Deckkraft(ober, start + S(seit)); };
    // A new page: fully transparent for one transition, then fading in over the next.
    EXPECT_EQ(m(0.0f), 0.0f);
    EXPECT_EQ(m(0.2f), 0.0f);
    EXPECT_NEAR(m(0.3f), 0.5f, 1e-4f);
    EXPECT_EQ(m(0.5f), 1.0f);
    // Its widgets appear one transition after the page.
    auto* knopf = new Gui::Button("x");
    seite->AddKind(knopf);
    EXPECT_EQ(MenuAnimation::Sichtbarkeit(*knopf, start + S(0.1f)), 0.0f);
    EXPECT_EQ(MenuAnimation::Sichtbarkeit(*knopf, start + S(0.25f)), 1.0f);
    // Closing fades the GUI out over one transition; its widgets go with the end of it.
    gGlobaleZeit.Weiter(S(1.0f));
    const TZeit zu = gGlobaleZeit.jetzt;
    seite->SetSichtbar(false);
    EXPECT_EQ(MenuAnimation::Deckkraft(ober, zu), 1.0f);
    EXPECT_NEAR(MenuAnimation::Deckkraft(ober, zu + S(0.05f)), 0.75f, 1e-4f);
    EXPECT_EQ(MenuAnimation::Deckkraft(ober, zu + S(0.3f)), 0.0f);
    EXPECT_EQ(MenuAnimation::Sichtbarkeit(*knopf, zu + S(0.1f)), 1.0f);
    EXPECT_EQ(MenuAnimation::Sichtbarkeit(*knopf, zu + S(0.2f)), 0.0f);
    gGlobaleZeit.VerwirfTimer();
}

TEST(MenuAnimation, LeerlaufGlanz)
{
    // Rises over 3 s, falls to nothing within half a second.
    EXPECT_EQ(MenuAnimation::GlanzStaerke(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(MenuAnimation::GlanzStaerke(1.5f), 10.0f);
    EXPECT_FLOAT_EQ(MenuAnimation::GlanzStaerke(3.0f), 20.0f);
    EXPECT_FLOAT_EQ(MenuAnimation::GlanzStaerke(3.25f), 10.0f);
    EXPECT_EQ(MenuAnimation::GlanzStaerke(3.5f), 0.0f);
    // Before the glow the opacity is the GUI's, dimmed a little while it flares.
    EXPECT_NEAR(MenuAnimation::Glanz(-4.0f, 0.0f, 0.5f).deckkraft, 0.5f * (1.0f - 0.2f * std::sqrt(0.00001f)), 1e-6f);
    EXPECT_LT(MenuAnimation::Glanz(3.6f, 0.0f, 1.0f).deckkraft, 0.9f);
    // The next glow starts 13 to 22 s later.
    EXPECT_EQ(MenuAnimation::NaechsterGlanz(S(1.0f), 0), S(14.0f));
    EXPECT_EQ(MenuAnimation::NaechsterGlanz(S(1.0f), 32767), S(23.0f));
}

// The renderer over the shipped GUI picture, queuing without a draw context.
class ZeichnerFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vorherDaten = Logik::gDatenVerzeichnis;
        Logik::gDatenVerzeichnis = std::string(TELLWICK_QUELLE) + "/Daten/";
        zeichner = std::make_unique<FunkyGuiZeichner>();
    }
    void TearDown() override
    {
        zeichner.reset();
        Logik::gDatenVerzeichnis = vorherDaten;
    }
    std::vector<Quarn_GrafikInstanz>& Sprites() { return zeichner->GetAtlas().liste.instanzen; }

    std::string vorherDaten;
    std::unique_ptr<FunkyGuiZeichner> zeichner;
};

TEST_F(ZeichnerFormTest, NeunteiligerRahmenFuelltSeinRechteck)
{
    Sprites().clear();
    zeichner->ZeichneRahmen(10.0f, 20.0f, 400.0f, 260.0f, TAlphaFarbe(0.05f, 0.05f, 0.05f, 1.0f));
    // Rows of 100, 50 and 100: one middle row, stretched by 260 / 250; 6 pieces across each row.
    ASSERT_EQ(Sprites().size(), 3u * 6u);
    float unten = 0.0f;
    for (size_t zeile = 0; zeile < 3; ++zeile)
    {
        float rechts = 10.0f;
        for (size_t i = 0; i < 6; ++i)
        {
            const Quarn_GrafikInstanz& s = Sprites()[zeile * 6 + i];
            EXPECT_FLOAT_EQ(s.zielX, rechts);
            rechts += s.breite;
            EXPECT_FLOAT_EQ(s.r, 0.05f);
        }
        EXPECT_FLOAT_EQ(rechts, 410.0f);
        unten = Sprites()[zeile * 6].zielY + Sprites()[zeile * 6].hoehe;
    }
    EXPECT_FLOAT_EQ(Sprites()[0].hoehe, 104.0f);
    EXPECT_FLOAT_EQ(Sprites()[6].zielY, 124.0f);
    EXPECT_FLOAT_EQ(unten, 280.0f);
}

TEST_F(ZeichnerFormTest, KastenUndEckenNachZustand)
{
    gGlobaleZeit.VerwirfTimer();
    // Long after the clock's start: an element that never had the focus shows no fading corners.
    gGlobaleZeit.Weiter(S(1.0f));
    Gui::Button knopf("x");
    knopf.SetPosition(TVektor(100.0f, 50.0f, 0.0f), false);
    knopf.SetGroesse(TVektor(200.0f, 40.0f, 0.0f), false);
    knopf.SetAktiv(false);
    Sprites().clear();
    zeichner->ZeichneKasten(knopf, false);
    zeichner->ZeichneFokusEcken(knopf);
    // A disabled box: darker, half transparent fill and a darker border; no corners without focus.
    ASSERT_EQ(Sprites().size(), 5u);
    EXPECT_FLOAT_EQ(Sprites()[0].r, 0.0627f);
    EXPECT_FLOAT_EQ(Sprites()[0].a, 0.6275f);
    EXPECT_FLOAT_EQ(Sprites()[1].r, 0.1882f);
    EXPECT_FLOAT_EQ(Sprites()[4].zielX, 297.0f);
    EXPECT_FLOAT_EQ(Sprites()[4].hoehe, 34.0f);
    // Focused for a while: the full highlight, and four corner bars, the far two pointing back.
    knopf.fokus = true;
    knopf.fokusGewonnenZeit = gGlobaleZeit.jetzt - S(1.0f);
    Sprites().clear();
    zeichner->ZeichneKasten(knopf, true);
    zeichner->ZeichneFokusEcken(knopf);
    ASSERT_EQ(Sprites().size(), 9u);
    EXPECT_FLOAT_EQ(Sprites()[0].r, 0.251f);
    EXPECT_FLOAT_EQ(Sprites()[1].r, 0.4235f);
    EXPECT_FLOAT_EQ(Sprites()[5].breite, 25.0f);
    EXPECT_FLOAT_EQ(Sprites()[8].zielX, 300.0f);
    EXPECT_FLOAT_EQ(Sprites()[8].hoehe, -25.0f);
}

// The shipped pictures fit the upper half of the atlas, so that its texture leaves the lower half out; each keeps
// its picture's size.
TEST_F(ZeichnerFormTest, MenuGrafikenLiegenInDerOberenAtlashaelfte)
{
    Quarn_ZeichenAtlas& atlas = zeichner->GetAtlas();
    ASSERT_EQ(atlas.bild.hoehe, 2048u);
    EXPECT_EQ(atlas.GetGrafikBreite(FunkyGuiZeichner::GRAFIK_HINTERGRUND), 1440u);
    EXPECT_EQ(atlas.GetGrafikHoehe(FunkyGuiZeichner::GRAFIK_SILHOUETTE), 900u);
    for (auto it = atlas.grafiken.begin(); it != atlas.grafiken.end(); ++it)
        EXPECT_LE(it->y + it->hoehe, 1023u) << "graphic " << it.GetIndex();
}

TEST(FunkyGuiZeichner, FehlendeBilder)
{
    TestOrdner ordner;
    const std::string vorherDaten = Logik::gDatenVerzeichnis;
    Logik::gDatenVerzeichnis = ordner.pfad.string() + "/";
    // Without the GUI picture the renderer cannot be made, and says why.
    try
    {
        FunkyGuiZeichner ohne;
        ADD_FAILURE() << "no exception";
    }
    catch (const Quarn_Ausnahme& a)
    {
        EXPECT_EQ(a.meldung, "Gui-Grafik nicht gefunden");
    }
    // With it alone, the menu pictures stay empty graphics, each logged.
    std::filesystem::copy_file(std::string(TELLWICK_QUELLE) + "/Daten/GuiGrafik.png", ordner.pfad / "GuiGrafik.png");
    LogMitschnitt log;
    FunkyGuiZeichner zeichner;
    EXPECT_EQ(zeichner.GetAtlas().GetGrafikBreite(FunkyGuiZeichner::GRAFIK_HINTERGRUND), 0u);
    EXPECT_EQ(zeichner.GetAtlas().GetGrafikBreite(FunkyGuiZeichner::GRAFIK_KASTEN), 16u);
    int zeilen = 0;
    for (const std::string& z : log.zeilen)
        zeilen += z.find("GuiHintergrund.png") != std::string::npos;
    EXPECT_GE(zeilen, 1);
    // An empty graphic queues nothing for the background.
    zeichner.GetAtlas().liste.instanzen.clear();
    zeichner.BeginneFrame();
    Logik::gDatenVerzeichnis = vorherDaten;
}
}
