// WeltUeberlageTest.cpp -- the overlay sprites of the objective markers and of the path grid, read back from the
// instance buffer of the recording null device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_GrafikInstanz.h"
#include "Grafik/Quarn_NullGeraet.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_VertexBuffer.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "KonsolenVariablenSicherung.h"
#include "Welt/Welt.h"
#include "WeltTestHilfe.h"
#include "Zeichnen/ZeichenDurchgang.h"

using namespace Logik;
using Op = Quarn_NullGeraet::Op;

namespace
{
// A 1280 x 720 screen; graphic 15 (the corner) is 16 pixels wide, 72 (the arrow) 32, 0 (the overlay) 8.
class UeberlageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Made before the draw context: the worm renderer would read its shader files otherwise.
        grafik = std::make_unique<GrafikVerwaltung>(64);
        gGrafikVerwaltung = grafik.get();
        auto g = std::make_unique<Quarn_NullGeraet>();
        geraet = g.get();
        kontext = std::make_unique<Quarn_ZeichenKontext>(std::move(g), Quarn_Darstellungsmodus{1280, 720, 0, 0}, 8);
        SetZeichenKontext(kontext.get());
        const Quarn_Bild bild(32, 32, PXFMT_A8R8G8B8, 1);
        grafik->farbAtlas->AddGrafik(0, bild, 0, 0, 8, 8);
        grafik->farbAtlas->AddGrafik(15, bild, 0, 0, 16, 16);
        grafik->farbAtlas->AddGrafik(72, bild, 0, 0, 32, 32);
        altModus = gScreen.modus;
        gScreen.modus = Quarn_Darstellungsmodus{1280, 720, 0, 0};
    }
    void TearDown() override
    {
        gScreen.modus = altModus;
        grafik.reset();
        SetZeichenKontext(nullptr);
        kontext.reset();
    }
    // The overlay pass with the top-left corner of the view at (0, 0).
    ZeichenDurchgang Durchgang(int art = ZeichenDurchgang::UEBERLAGE)
    {
        return ZeichenDurchgang(1.0f, art, TVektor(10.0f, 5.625f, 0.0f));
    }
    // The sprites of the last instanced draw of the colour atlas.
    std::vector<Quarn_GrafikInstanz> Gezeichnet() const
    {
        const auto frequenzen = geraet->Alle(Op::SetStreamFrequenz);
        uint32_t n = 0;
        for (const auto& a : frequenzen)
            if (a.a == 0)
                n = a.b & 0x3FFFFFFFu;
        if (n == 0)
            return {};
        const auto* puffer = geraet->Finde(grafik->farbAtlas->zeichner.instanzBuffer->geraetBuffer);
        std::vector<Quarn_GrafikInstanz> sprites(n);
        if (!puffer || puffer->inhalt.size() < n * sizeof(Quarn_GrafikInstanz))
            return {};
        std::memcpy(sprites.data(), puffer->inhalt.data(), n * sizeof(Quarn_GrafikInstanz));
        return sprites;
    }

    KonsolenVariablenSicherung variablen;
    Quarn_NullGeraet* geraet = nullptr;
    std::unique_ptr<Quarn_ZeichenKontext> kontext;
    std::unique_ptr<GrafikVerwaltung> grafik;
    Quarn_Darstellungsmodus altModus;
    Welt welt;
};
}

TEST_F(UeberlageTest, BereichAufDemSchirmMitZweiEcken)
{
    welt.zielAnzeige.AddZiel(TVektor(5, 5, 0), TVektor(2, 1, 0), TAlphaFarbe(1, 0.5f, 0, 1), "", TZeit(0));
    welt.zeit.Weiter(Sekunden(0.6));
    ZeichenDurchgang d = Durchgang();
    welt.zielAnzeige.Zeichne(d);
    const auto s = Gezeichnet();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].quelleBreite, 16.0f);
    EXPECT_FLOAT_EQ(s[0].zielX, 320.0f - 64.0f);
    EXPECT_FLOAT_EQ(s[0].zielY, 320.0f - 32.0f);
    EXPECT_FLOAT_EQ(s[1].zielX, 320.0f + 64.0f);
    EXPECT_FLOAT_EQ(s[1].zielY, 320.0f + 32.0f);
    EXPECT_EQ(s[0].winkel, 0.0f);
    EXPECT_FLOAT_EQ(s[1].winkel, std::numbers::pi_v<float>);
    // The pulse keeps the corner within 12 % of its width; the diagonal of 143 pixels caps the size factor at 1.
    EXPECT_GE(s[0].breite, 16.0f * 0.88f);
    EXPECT_LE(s[0].breite, 16.0f * 1.12f);
    EXPECT_EQ(s[0].r, 1.0f);
    EXPECT_EQ(s[0].g, 0.5f);
    EXPECT_NEAR(s[0].a, 1.0f, 1e-4f);
}

TEST_F(UeberlageTest, BereichKnappAusserhalbWirdPfeilAmRand)
{
    welt.zielAnzeige.AddZiel(TVektor(20.1f, 5.625f, 0), TVektor(2, 1, 0), TAlphaFarbe(1, 1, 1, 1), "Text", TZeit(0));
    // Not started yet: nothing drawn.
    welt.zielAnzeige.AddZiel(TVektor(5, 5, 0), TVektor(2, 1, 0), TAlphaFarbe(1, 1, 1, 1), "", Sekunden(100));
    welt.zeit.Weiter(Sekunden(0.6));
    ZeichenDurchgang d = Durchgang();
    welt.zielAnzeige.Zeichne(d);
    const auto s = Gezeichnet();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].quelleBreite, 32.0f);
    EXPECT_FLOAT_EQ(s[0].zielX, 1280.0f - 16.0f);
    EXPECT_FLOAT_EQ(s[0].zielY, 360.0f);
    EXPECT_FLOAT_EQ(s[0].breite, 32.0f);
    EXPECT_FLOAT_EQ(s[0].winkel, 0.0f);
}

TEST_F(UeberlageTest, PfeilAufDemSchirmUndNurImUeberlagedurchgang)
{
    welt.zielAnzeige.AddZiel(TVektor(5, 5, 0), TVektor(0.5f, 1.0f, 1.0f), TAlphaFarbe(1, 1, 1, 0.5f), "", TZeit(0));
    welt.zeit.Weiter(Sekunden(0.6));
    ZeichenDurchgang farbe = Durchgang(ZeichenDurchgang::FARBE);
    welt.zielAnzeige.Zeichne(farbe);
    EXPECT_TRUE(Gezeichnet().empty());
    zeigeZiele.boolWert = false;
    ZeichenDurchgang d = Durchgang();
    welt.zielAnzeige.Zeichne(d);
    EXPECT_TRUE(Gezeichnet().empty());
    zeigeZiele.boolWert = true;
    welt.zielAnzeige.Zeichne(d);
    const auto s = Gezeichnet();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_FLOAT_EQ(s[0].zielX, 320.0f);
    EXPECT_FLOAT_EQ(s[0].breite, 16.0f);
    EXPECT_FLOAT_EQ(s[0].winkel, 1.0f);
    EXPECT_NEAR(s[0].a, 0.5f, 1e-4f);
}

TEST_F(UeberlageTest, WegenetzZeigtRegionenUndLetztenWeg)
{
    welt.karte.SetGroesse(20, 2);
    welt.wegenetz.Initialisiere(welt);
    ZeichenDurchgang d = Durchgang();
    welt.wegenetz.Zeichne(d);
    EXPECT_TRUE(Gezeichnet().empty()); // off by default
    zeigeWegenetz.boolWert = true;
    welt.wegenetz.Zeichne(d);
    auto s = Gezeichnet();
    ASSERT_EQ(s.size(), 1u);
    // The one region, placed by its top-left corner: 40 x 4 cells of 32 pixels.
    EXPECT_EQ(s[0].drehpunkt, 0.0f);
    EXPECT_FLOAT_EQ(s[0].zielX, 0.0f);
    EXPECT_FLOAT_EQ(s[0].breite, 1280.0f);
    EXPECT_FLOAT_EQ(s[0].hoehe, 128.0f);
    EXPECT_FLOAT_EQ(s[0].r, 0.5f);
    EXPECT_FLOAT_EQ(s[0].a, 0.3f);

    // A search over a free line leaves the goal alone: one white dot, turned by 0.7.
    const Weg weg = welt.wegenetz.FindeWeg(TVektor(1, 1, 0), TVektor(11, 1, 0), 0.2f, false);
    ASSERT_EQ(weg.punkte.size(), 1u);
    geraet->Vergiss();
    welt.wegenetz.Zeichne(d);
    s = Gezeichnet();
    ASSERT_EQ(s.size(), 1u + 1u);
    EXPECT_EQ(s[1].drehpunkt, 0.5f);
    EXPECT_FLOAT_EQ(s[1].zielX, 11.0f * 64.0f);
    EXPECT_FLOAT_EQ(s[1].breite, 10.0f);
    EXPECT_FLOAT_EQ(s[1].winkel, 0.7f);
}
