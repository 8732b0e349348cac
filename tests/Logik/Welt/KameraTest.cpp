// KameraTest.cpp -- the story and multiplayer cameras: following, zoom, map limits, shake, scale and 'KAES'.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "Grafik/Quarn_NullGeraet.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_Zeit.h"
#include "Mutationen.h"
#include "Speicher/TSpeicher.h"
#include "Welt/Kamera.h"
#include "Welt/MehrspielerKamera.h"
#include "WeltTestHilfe.h"

using namespace Logik;
using namespace WeltTest;

namespace
{
// A 100 x 100 map seen through a 1280 x 720 viewport (20 x 11.25 tiles at zoom 1), steps of 0.01 s.
class KameraTest : public ::testing::Test
{
protected:
    // The display mode and the last time step are globals that other tests share, so their old
    // values are kept here and put back in TearDown. The null device lets the camera code run
    // without a real display.
    void SetUp() override
    {
        kontext = std::make_unique<Quarn_ZeichenKontext>(std::make_unique<Quarn_NullGeraet>(),
                                                         Quarn_Darstellungsmodus{1280, 720, 0, 0}, 8);
        SetZeichenKontext(kontext.get());
        altModus = gScreen.modus;
        gScreen.modus = {1280, 720, 0, 0};
        altSchritt = gSpielZeit.letzterSchritt;
        gSpielZeit.letzterSchritt = TZeit::AusSekunden(0.01f);
        welt.karte.SetGroesse(100, 100);
        kamera.welt = &welt;
    }
    void TearDown() override
    {
        gSpielZeit.letzterSchritt = altSchritt;
        gScreen.modus = altModus;
        // The global pointer is cleared before the context is destroyed, so it never refers to a
        // dead object.
        SetZeichenKontext(nullptr);
        kontext.reset();
    }
    std::unique_ptr<Quarn_ZeichenKontext> kontext;
    Quarn_Darstellungsmodus altModus;
    TZeit altSchritt;
    Welt welt;
    Kamera kamera;
};

TEST_F(KameraTest, PunktFokusSpringtZoomNaehertSichInLog10ZweiSekunden)
{
    kamera.SetFokus(2.0f, -1, TVektor(30, 30, 0));
    EXPECT_EQ(kamera.folgeId, -1);
    kamera.Bewege();
    EXPECT_EQ(kamera.zentrum, TVektor(30, 30, 0));
    EXPECT_EQ(kamera.wackelZentrum, TVektor(30, 30, 0)); // no shake
    // Starts at 1 because the update above already moved the zoom by one step.
    int schritte = 1;
    while (kamera.zoom < 2.0f && schritte < 1000)
    {
        kamera.Bewege();
        ++schritte;
    }
    // log10(2) = 0.30103 s: 31 steps of 0.01 s, and the zoom stops exactly at the target.
    EXPECT_EQ(schritte, 31);
    EXPECT_EQ(kamera.zoom, 2.0f);
    kamera.SetFokus(0.5f, -1, TVektor(30, 30, 0));
    // From 2.0 to 0.5 is a factor of four, so at the rate above log10(4) = 0.602 s, about 61
    // steps. The surplus steps show that the zoom rests on its target and does not run past it.
    for (int i = 0; i < 100; ++i)
        kamera.Bewege();
    EXPECT_EQ(kamera.zoom, 0.5f);
}

TEST_F(KameraTest, FolgtBisDasObjektStirbtOderSeineIdWeitergegebenWird)
{
    auto* o = new ProtokollObjekt(&welt, nullptr, "o");
    o->SetPosition(TVektor(50, 50, 1));
    // The third argument is an offset from the followed object: (50, 50, 1) + (1, 2, 0) gives (51,
    // 52, 1).
    kamera.SetFokus(1.0f, o->GetId(), TVektor(1, 2, 0));
    kamera.Bewege();
    EXPECT_EQ(kamera.zentrum, TVektor(51, 52, 1));
    o->SetPosition(TVektor(60, 40, 0));
    kamera.Bewege();
    EXPECT_EQ(kamera.zentrum, TVektor(61, 42, 0));

    // Deleted, and a new object takes the id before the next update: the camera lets go where it is.
    const int id = o->GetId();
    delete o;
    // Read while the id is free, so the comparison below proves that registering the new object
    // changes the number.
    const uint64_t nummer = welt.GetRegistrierNummer(id);
    auto* neu = new ProtokollObjekt(&welt, nullptr, "neu");
    // Everything below depends on the id being reused, so the test stops here if it is not.
    ASSERT_EQ(neu->GetId(), id);
    // Often in the very memory of the old one: only the registration number tells them apart.
    EXPECT_NE(welt.GetRegistrierNummer(id), nummer);
    // Far from the old place: a camera that wrongly followed the new object would jump to (11, 12,
    // 0).
    neu->SetPosition(TVektor(10, 10, 0));
    kamera.Bewege();
    EXPECT_EQ(kamera.folgeId, -1);
    EXPECT_EQ(kamera.folgeObjekt, nullptr);
    EXPECT_EQ(kamera.zentrum, TVektor(61, 42, 0));
    // The target is pulled to the centre as well, otherwise the next update would drift towards an
    // outdated point.
    EXPECT_EQ(kamera.ziel, kamera.zentrum);
    kamera.Bewege();
    EXPECT_EQ(kamera.zentrum, TVektor(61, 42, 0));

    // Following again, then the object is simply gone.
    kamera.SetFokus(1.0f, neu->GetId(), TVektor(0, 0, 0));
    kamera.Bewege();
    EXPECT_EQ(kamera.zentrum, TVektor(10, 10, 0));
    delete neu;
    kamera.Bewege();
    EXPECT_EQ(kamera.folgeId, -1);
    EXPECT_EQ(kamera.zentrum, TVektor(10, 10, 0));

    // An id nobody holds, or -5, means a fixed point.
    kamera.SetFokus(1.0f, 77, TVektor(40, 40, 0));
    // Checked before any update: SetFokus itself already drops an id that is not registered.
    EXPECT_EQ(kamera.folgeId, -1);
    kamera.SetFokus(1.0f, -5, TVektor(40, 40, 0));
    kamera.Bewege();
    EXPECT_EQ(kamera.zentrum, TVektor(40, 40, 0));
}

TEST_F(KameraTest, FokusFolgtDemZielUndBleibtInDerKarte)
{
    kamera.SetFokus(1.0f, -1, TVektor(50, 50, 0));
    // Set directly, because SetFokus would make the focus jump. The gap is 10 tiles, so one step
    // gives 50 + 10 * 0.01 = 50.1.
    kamera.ziel = TVektor(60, 50, 0);
    kamera.Bewege();
    // The gap closes by its own length times the step.
    EXPECT_NEAR(kamera.fokus.x, 50.1f, 1e-4f);
    struct Fall
    {
        TVektor fokus, zentrum;
    };
    // Half the view is 10 x 5.625 tiles, so on this map the centre stays within 10 to 90 in x and
    // 5.625 to 94.375 in y.
    const Fall faelle[] = {
        {{2, 2, 0}, {10, 5.625f, 0}},
        {{99, 99, 0}, {90, 94.375f, 0}},
        {{-20, 50, 0}, {10, 50, 0}},
        {{50, 50, 0}, {50, 50, 0}},
    };
    for (const Fall& f : faelle)
    {
        kamera.SetFokus(1.0f, -1, f.fokus);
        kamera.Bewege();
        EXPECT_NEAR(kamera.zentrum.x, f.zentrum.x, 1e-4f);
        EXPECT_NEAR(kamera.zentrum.y, f.zentrum.y, 1e-4f);
    }
}

TEST_F(KameraTest, BildSkalierungNachDarstellungsgroesse)
{
    struct Fall
    {
        int b, h;
        float skalierung;
    };
    // The values fit a ratio to 1920 x 1080 held between 0.8 and 4/3: 1280 / 1920 = 0.667 is
    // raised, 3840 / 1920 = 2 is lowered. Height alone would give 1.11 for the last case.
    for (const Fall& f :
         {Fall{1280, 720, 0.8f}, Fall{1920, 1080, 1.0f}, Fall{2560, 1440, 4.0f / 3.0f}, Fall{3840, 1200, 4.0f / 3.0f}})
    {
        gScreen.modus = {f.b, f.h, 0, 0};
        kamera.Bewege();
        EXPECT_NEAR(kamera.bildSkalierung, f.skalierung, 1e-5f) << f.b << "x" << f.h;
    }
}

TEST_F(KameraTest, WackelnAusWeltzeitUndBildGewackel)
{
    kamera.SetFokus(1.0f, -1, TVektor(50, 50, 0));
    welt.bildGewackel = 20.0f;
    // 0.25 s and 0.05 s into the second and the tenth: a = 0.25 (a quarter turn), b = 0.5.
    welt.zeit.jetzt = TZeit(gZeitFrequenz * 3 + gZeitFrequenz / 4);
    kamera.Bewege();
    const float a = float(welt.zeit.jetzt.ticks % gZeitFrequenz) / float(gZeitFrequenz);
    const int64_t zehntel = gZeitFrequenz / 10;
    const float b = float(welt.zeit.jetzt.ticks % zehntel) / float(zehntel);
    // Here b enters the sine as plain radians, while a is scaled to a full turn: sin(0.5) * 20 *
    // 0.05 = 0.479, nearly all of it in y.
    const float amplitude = std::sin(b) * 20.0f * 0.05f;
    EXPECT_NEAR(kamera.wackelZentrum.x - 50.0f, std::cos(2 * std::numbers::pi_v<float> * a) * amplitude, 1e-4f);
    EXPECT_NEAR(kamera.wackelZentrum.y - 50.0f, std::sin(2 * std::numbers::pi_v<float> * a) * amplitude, 1e-4f);
    // Guards against a shake near zero, which would let the two comparisons above pass without
    // proving much.
    EXPECT_GT(amplitude, 0.4f);
    EXPECT_EQ(kamera.zentrum, TVektor(50, 50, 0));
}

TEST_F(KameraTest, MehrspielerRahmtAlleSpieler)
{
    MehrspielerKamera mk;
    mk.welt = &welt;
    auto& a = *new ProtokollObjekt(&welt, nullptr, "a");
    auto& b = *new ProtokollObjekt(&welt, nullptr, "b");
    a.SetPosition(TVektor(50, 50, 0));
    welt.spieler[0] = &a;
    mk.Bewege();
    EXPECT_EQ(mk.ziel, TVektor(50, 50, 0));
    EXPECT_EQ(mk.zielZoom, 1.0f);

    a.SetPosition(TVektor(10, 10, 0));
    b.SetPosition(TVektor(90, 60, 0));
    // Slot 1 stays empty, so gaps between the players must be skipped.
    welt.spieler[2] = &b;
    mk.Bewege();
    EXPECT_EQ(mk.ziel, TVektor(50, 35, 0));
    // This fits a margin of 4 tiles on each side: the y range 10 to 60 becomes 58 tiles, and 11.25
    // / 58 = 0.19397. The x range needs less zooming out, 20 / 88 = 0.227.
    EXPECT_NEAR(mk.zielZoom, 0.19397f, 1e-5f);
    EXPECT_LT(mk.zoom, 1.0f);

    // An extra point widens the frame for one update only.
    mk.AddPosition(TVektor(99, 99, 0));
    mk.Bewege();
    // Not the plain midpoint 54.5: with the margin the range is 6 to 103, cut at the map edge to
    // 100, and (6 + 100) / 2 = 53.
    EXPECT_EQ(mk.ziel, TVektor(53, 53, 0));
    EXPECT_TRUE(mk.positionen.empty());
    mk.Bewege();
    EXPECT_EQ(mk.ziel, TVektor(50, 35, 0));
}

TEST_F(KameraTest, MehrspielerZentriertAufKleinenKarten)
{
    welt.karte.SetGroesse(10, 8);
    MehrspielerKamera mk;
    mk.welt = &welt;
    mk.Bewege();
    // With no players and a map smaller than the view on both axes, the centre is half the map
    // size.
    EXPECT_EQ(mk.zentrum, TVektor(5, 4, 0));
}

TSpeicher GespeicherteKamera()
{
    // Each field gets a different value, so two fields swapped between saving and loading would be
    // noticed.
    Kamera k;
    k.folgeId = 7;
    k.ziel = TVektor(1, 2, 3);
    k.zielZoom = 0.5f;
    k.zentrum = TVektor(4, 5, 6);
    k.fokus = TVektor(7, 8, 9);
    k.zoom = 1.5f;
    TSpeicher s;
    k.SpeichereZustand(s);
    s.Zurueckspulen();
    return s;
}

TEST_F(KameraTest, ZustandRundUndBeschaedigt)
{
    TSpeicher s = GespeicherteKamera();
    Kamera k;
    // A non-null dummy that is only compared, to prove that loading resets the pointer while the
    // id survives.
    k.folgeObjekt = reinterpret_cast<BasisObjekt*>(&k);
    k.LadeZustand(s);
    EXPECT_EQ(k.folgeId, 7);
    EXPECT_EQ(k.folgeObjekt, nullptr);
    EXPECT_EQ(k.ziel, TVektor(1, 2, 3));
    EXPECT_EQ(k.zielZoom, 0.5f);
    EXPECT_EQ(k.zentrum, TVektor(4, 5, 6));
    EXPECT_EQ(k.fokus, TVektor(7, 8, 9));
    EXPECT_EQ(k.zoom, 1.5f);
    EXPECT_EQ(s.GetPosition(), s.GetGroesse());

    const std::vector<uint8_t> gut(s.GetDaten(), s.GetDaten() + s.GetGroesse());
    FuehreMutationenAus(gut, {0xFFFFFFFFu, 0x80000000u}, [&](const std::vector<uint8_t>& b, size_t n) {
        TSpeicher m;
        m.SchreibeDaten(b.data(), uint32_t(n));
        m.Zurueckspulen();
        // A fresh camera for each variant, so its default values are the state a failed load must
        // preserve.
        Kamera c;
        try
        {
            c.LadeZustand(m);
        }
        catch (const Quarn_Ausnahme&)
        {
            // A broken record leaves the camera as it was.
            ASSERT_EQ(c.zentrum, TVektor(20, 40, 0));
            ASSERT_EQ(c.folgeId, -1);
        }
        // Altered bytes may still load successfully; then the only demand is that reading stays
        // within the data.
        ASSERT_LE(m.GetPosition(), m.GetGroesse());
    });
}
}
