// WurmRendererGpuTest.cpp -- worm segments drawn on GL with the tentacle shaders: free corners, turned
// pictures, blended corner colours, relief values, turned normals and the chunked instanced path.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "../Grafik/GlTestHilfe.h"
#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "WurmTestHilfe.h"
#include "Zeichnen/WurmRenderer.h"
#include "Zeichnen/ZeichenDurchgang.h"

using namespace Logik;

namespace
{
constexpr uint32_t kRot = 0xFFFF0000u, kBlau = 0xFF0000FFu, kGruen = 0xFF00FF00u, kHinten = 0xFF333333u;

class WurmGlTest : public GlTest
{
protected:
    AnwendungsOrdner ordner;
    std::unique_ptr<Quarn_ZeichenAtlas> atlas;
    std::unique_ptr<WurmRenderer> wurm;

    void SetUp() override
    {
        GlTest::SetUp();
        SetZeichenKontext(kontext.get());
        // Graphic 0: 8 x 4, left half red, right half blue. Graphic 1: 4 x 4 white.
        atlas = std::make_unique<Quarn_ZeichenAtlas>(0, 1u, 0u);
        Quarn_Bild b(8, 4, PXFMT_A8R8G8B8, 1);
        for (uint32_t y = 0; y < 4; ++y)
            for (uint32_t x = 0; x < 8; ++x)
                reinterpret_cast<uint32_t*>(b.pixel + y * b.pitch)[x] = x < 4 ? kRot : kBlau;
        atlas->AddGrafik(0, b, 0, 0, 8, 4);
        Atlas(*atlas, 1, 0xFFFFFFFFu);
        wurm = std::make_unique<WurmRenderer>();
        kontext->SetRenderZiel(nullptr);
        kontext->Leeren(1, TAlphaFarbe(0.2f, 0.2f, 0.2f, 1.0f));
    }
    void TearDown() override
    {
        wurm.reset();
        atlas.reset();
        SetZeichenKontext(nullptr);
        GlTest::TearDown();
    }
    static void Atlas(Quarn_TexturAtlas& a, uint32_t id, uint32_t farbe)
    {
        Quarn_Bild w(4, 4, PXFMT_A8R8G8B8, 1);
        for (uint32_t i = 0; i < 16; ++i)
            reinterpret_cast<uint32_t*>(w.pixel)[i] = farbe;
        a.AddGrafik(id, w, 0, 0, 4, 4);
    }
    // One world unit is one pixel of the 64 x 64 target, as the HUD uses it.
    static ZeichenDurchgang Durchgang(int art) { return ZeichenDurchgang(1.0f / 64, art, TVektor(32, 32, 0)); }
    void Segment(const ZeichenDurchgang& d, Quarn_TexturAtlas& a, uint32_t id, const WurmSegment& s)
    {
        const float g[4] = {float(a.GetGrafikX(id)), float(a.GetGrafikY(id)), float(a.GetGrafikBreite(id)),
                            float(a.GetGrafikHoehe(id))};
        wurm->AddSegment(d, &a, g, s);
    }
    void Segment(const ZeichenDurchgang& d, uint32_t id, const float ecken[8], const TAlphaFarbe& f, float relief = 0)
    {
        Segment(d, *atlas, id, ::Segment(ecken, f, relief));
    }
};

struct Probe
{
    int x, y;
    uint32_t farbe;
};

TEST_F(WurmGlTest, FreieEckenUndGedrehteGrafik)
{
    const ZeichenDurchgang d = Durchgang(ZeichenDurchgang::FARBE);
    const TAlphaFarbe weiss(1, 1, 1, 1);
    const float gerade[8] = {4, 4, 20, 4, 4, 12, 20, 12};    // red x 4..11, blue 12..19, rows 4..11
    const float gedreht[8] = {40, 4, 40, 20, 32, 4, 32, 20}; // picture x downwards: red rows 4..11, blue 12..19
    const float trapez[8] = {4, 30, 28, 30, 12, 46, 20, 46}; // wide on top, narrow below
    Segment(d, 0, gerade, weiss);
    Segment(d, 0, gedreht, weiss);
    Segment(d, 1, trapez, TAlphaFarbe(0, 1, 0, 1));
    wurm->Zeichne();
    const auto bild = Lies();
    // Probes keep a pixel away from edges and the red-blue seam, where filtering blends.
    const Probe proben[] = {{6, 6, kRot},      {9, 10, kRot},     {14, 6, kBlau},    {18, 10, kBlau},
                            {2, 8, kHinten},   {22, 8, kHinten},  {10, 14, kHinten}, {10, 2, kHinten},
                            {36, 6, kRot},     {35, 10, kRot},    {36, 14, kBlau},   {35, 18, kBlau},
                            {30, 10, kHinten}, {42, 10, kHinten}, {36, 22, kHinten}, {6, 32, kGruen},
                            {26, 32, kGruen},  {16, 44, kGruen},  {6, 44, kHinten},  {26, 44, kHinten},
                            {16, 48, kHinten}, {16, 28, kHinten}};
    for (const Probe& p : proben)
        EXPECT_EQ(Pixel(bild, p.x, p.y), p.farbe) << p.x << "," << p.y;
    EXPECT_TRUE(wurm->GetWarteschlange().empty());
}

TEST_F(WurmGlTest, EckfarbenVerlaufenUndReliefWertErsetztRot)
{
    // Red along corners 0 and 1 (top), blue along 2 and 3 (bottom), over the left half.
    WurmSegment s = ::Segment(std::array<float, 8>{0, 0, 32, 0, 0, 64, 32, 64}.data(), TAlphaFarbe(1, 0, 0, 1));
    s.ecken[2].farbe = s.ecken[3].farbe = TAlphaFarbe(0, 0, 1, 1);
    Segment(Durchgang(ZeichenDurchgang::FARBE), *atlas, 1, s);
    // Relief pass on the right half: (relief, 1, 1, alpha) whatever the caller's colour; half alpha blends.
    const float rechts[8] = {32, 0, 64, 0, 32, 32, 64, 32};
    const float rechtsUnten[8] = {32, 32, 64, 32, 32, 64, 64, 64};
    const ZeichenDurchgang relief = Durchgang(ZeichenDurchgang::RELIEF);
    Segment(relief, 1, rechts, TAlphaFarbe(0, 0, 0, 1), 0.25f);
    Segment(relief, 1, rechtsUnten, TAlphaFarbe(0, 0, 0, 0.5f), 1.0f);
    wurm->Zeichne();
    const auto bild = Lies();
    auto nahe = [&](int x, int y, int r, int g, int b) {
        const uint32_t p = Pixel(bild, x, y);
        EXPECT_NEAR(Kanal(p, 2), r, 3) << x << "," << y;
        EXPECT_NEAR(Kanal(p, 1), g, 3) << x << "," << y;
        EXPECT_NEAR(Kanal(p, 0), b, 3) << x << "," << y;
    };
    // Row y has its centre at y + 0.5: red (63.5 - y) / 64 of full strength, blue the rest.
    nahe(16, 0, 253, 0, 2);
    nahe(16, 31, 129, 0, 126);
    nahe(16, 63, 2, 0, 253);
    nahe(48, 16, 64, 255, 255);
    // (1, 1, 1) at half strength over 0.2 grey: 0.5 + 0.1.
    nahe(48, 48, 153, 153, 153);
}

TEST_F(WurmGlTest, VieleSegmenteInStueckenGezeichnet)
{
    // 1024 one-pixel segments on every other pixel, each with its own colour: the draws of 500, 500 and 24
    // must all land. (Segments of one pixel sample the graphic's centre; at 2 x 2 and up, Mesa's anisotropic
    // filter reaches past the clamped edge texels, as it does for sprites.)
    const ZeichenDurchgang d = Durchgang(ZeichenDurchgang::FARBE);
    for (int n = 0; n < 1024; ++n)
    {
        const float x = float(n % 32) * 2, y = float(n / 32) * 2;
        const float e[8] = {x, y, x + 1, y, x, y + 1, x + 1, y + 1};
        Segment(d, 1, e, TAlphaFarbe(float(n % 32) * 8 / 255.0f, float(n / 32) * 8 / 255.0f, 1, 1));
    }
    wurm->Zeichne();
    const auto bild = Lies();
    int falsch = 0;
    for (int n = 0; n < 1024; ++n)
    {
        const uint32_t p = Pixel(bild, (n % 32) * 2, (n / 32) * 2);
        falsch +=
            std::abs(Kanal(p, 2) - (n % 32) * 8) > 1 || std::abs(Kanal(p, 1) - (n / 32) * 8) > 1 || Kanal(p, 0) != 255;
        falsch += Pixel(bild, (n % 32) * 2 + 1, (n / 32) * 2 + 1) != kHinten;
    }
    EXPECT_EQ(falsch, 0);
    EXPECT_EQ(kontext->statistik[Quarn_ZeichenKontext::ST_INSTANZ_ZEICHNEN], 3u);
}

TEST_F(WurmGlTest, NormalkarteDrehtMitDemSegment)
{
    // A normal pointing right (red 255, green 128) turned a quarter clockwise points down (red 128, green 255).
    Quarn_ZeichenAtlas normalen(0, 1u, Quarn_GfxAtlas::FLAG_NORMALMAP);
    Atlas(normalen, 0, 0xFFFF8040u);
    const ZeichenDurchgang d = Durchgang(ZeichenDurchgang::NORMALE);
    const float gerade[8] = {4, 4, 20, 4, 4, 12, 20, 12};
    const float gedreht[8] = {40, 4, 40, 20, 32, 4, 32, 20};
    // The caller's colour does not reach a normal pass.
    Segment(d, normalen, 0, ::Segment(gerade, TAlphaFarbe(0, 0, 0, 1)));
    Segment(d, normalen, 0, ::Segment(gedreht, TAlphaFarbe(0, 0, 0, 1)));
    wurm->Zeichne();
    const auto bild = Lies();
    const uint32_t a = Pixel(bild, 12, 8), b = Pixel(bild, 36, 12);
    EXPECT_NEAR(Kanal(a, 2), 255, 2);
    EXPECT_NEAR(Kanal(a, 1), 128, 2);
    EXPECT_NEAR(Kanal(a, 0), 64, 2);
    EXPECT_NEAR(Kanal(b, 2), 128, 2);
    EXPECT_NEAR(Kanal(b, 1), 255, 2);
    EXPECT_NEAR(Kanal(b, 0), 64, 2);
}
} // namespace
