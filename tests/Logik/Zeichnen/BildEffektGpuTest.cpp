// BildEffektGpuTest.cpp -- a two-stage picture effect on GL: an 8 x 8 picture inverted at half size and drawn
// back at full size, at the screen's corner and at an offset. The screens are kept as PNG files.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "../Grafik/GlTestHilfe.h"
#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_Textur.h"
#include "RendererTestHilfe.h"
#include "TestOrdner.h"

using namespace Logik;

namespace
{
// Quadrants of the 8 x 8 picture: red, green / blue, white.
constexpr uint32_t kViertel[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};

const char* kInvertieren = R"(<shader>
  <quelle name="Bild" konstante="gBildGroesse"/>
  <textur format="argb8" name="Halb" konstante="gHalbGroesse" xteiler="2" yteiler="2"/>
  <stufe>
    <quelle id="Bild"/>
    <ziel id="Halb"/>
    <pixel><![CDATA[
$rein float2 psTexKoords;
$raus float4 erg;
DEF_SAMPLER_2D( Bild);
$main()
{
    float4 f = SAMPLE_2D( Bild, psTexKoords);
    erg = float4( 1.0f - f.rgb, 1.0f);
}
]]></pixel>
  </stufe>
  <stufe>
    <quelle id="Halb"/>
    <pixel><![CDATA[
$rein float2 psTexKoords;
$raus float4 erg;
DEF_SAMPLER_2D( Halb);
$main()
{
    erg = SAMPLE_2D( Halb, psTexKoords);
}
]]></pixel>
  </stufe>
</shader>)";

class BildEffektGlTest : public GlBildschirmTest
{
protected:
    TestOrdner ordner;
    std::unique_ptr<RendererUmgebung> umgebung;

    void SetUp() override
    {
        GlBildschirmTest::SetUp();
        umgebung = std::make_unique<RendererUmgebung>(B, H);
    }
    void TearDown() override
    {
        umgebung.reset();
        GlBildschirmTest::TearDown();
    }
};

TEST_F(BildEffektGlTest, ZweiStufenInvertierenMitUndOhneVersatz)
{
    std::ofstream(ordner.pfad / "Invertieren.effekt") << kInvertieren;
    BildEffektVerwaltung verwaltung;
    const int32_t index = verwaltung.GetEffektIndex(ordner.pfad / "Invertieren.effekt");
    ASSERT_EQ(index, 0);
    Quarn_Bild bild(8, 8, PXFMT_A8R8G8B8, 1);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            reinterpret_cast<uint32_t*>(bild.pixel + y * bild.pitch)[x] = kViertel[(y / 4) * 2 + x / 4];
    Quarn_Textur* textur = kontext->ErzeugeTextur(8, 8, 1, PXFMT_A8R8G8B8, Quarn_TexturVorgabedaten::AusBild(bild, 0));

    for (const auto& [x0, y0] : {std::pair{0, 0}, std::pair{20, 30}})
    {
        SCOPED_TRACE(testing::Message() << x0 << "," << y0);
        kontext->SetRenderZiel(nullptr);
        kontext->Leeren(1, TAlphaFarbe(0.5f, 0.5f, 0.5f, 1));
        verwaltung.WendeAn(index, {textur}, Sichtfenster{nullptr, x0, y0, 8, 8}, {});
        const auto schirm = Lies();
        Quarn_Bild png(B, H, PXFMT_A8R8G8B8, 1);
        for (int y = 0; y < H; ++y)
            std::memcpy(png.pixel + size_t(y) * png.pitch, &schirm[size_t(y) * B], size_t(B) * 4);
        png.SpeicherePNG(std::string(TELLWICK_TESTBIN) + "/BildEffekt_" + std::to_string(x0) + ".png");

        // Each quadrant's inner pixels are the inverted colour; linear filtering only blends across the middle.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
            {
                if (x == 3 || x == 4 || y == 3 || y == 4)
                    continue;
                const uint32_t soll = 0xFF000000u | (~kViertel[(y / 4) * 2 + x / 4] & 0xFFFFFFu);
                EXPECT_EQ(Pixel(schirm, x0 + x, y0 + y), soll) << x << "," << y;
            }
        // Nothing outside the viewport.
        for (const auto& [x, y] : {std::pair{x0 + 8, y0}, std::pair{x0, y0 + 8}, std::pair{x0 + 8, y0 + 8}})
            EXPECT_EQ(Pixel(schirm, x, y), 0xFF808080u) << x << "," << y;
        if (x0 > 0)
        {
            EXPECT_EQ(Pixel(schirm, x0 - 1, y0 - 1), 0xFF808080u);
        }
        // The half-size texture of the pool is 4 x 4.
        ASSERT_EQ(verwaltung.GetPool().size(), 1u);
        EXPECT_EQ(verwaltung.GetPool()[0].textur->breite, 4u);
    }
    kontext->VernichteObjekt(textur);
}
}
