// GlTestHilfe.h -- a draw context on a real OpenGL device, small shaders and pixel read-back for GL tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Grafik/Quarn_IndexBuffer.h"
#include "Grafik/Quarn_VertexBuffer.h"
#include "Grafik/Quarn_VertexEingabe.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Quarn_EglGeraet.h"
#include "Shading/Quarn_PixelShader.h"
#include "Shading/Quarn_Programm.h"
#include "Shading/Quarn_VertexShader.h"

// A unit quad (0..1) as four corners and six indices.
struct Viereck
{
    Quarn_VertexBuffer* ecken = nullptr;
    Quarn_IndexBuffer* indizes = nullptr;
    explicit Viereck(Quarn_ZeichenKontext& k)
    {
        const float e[8] = {0, 0, 1, 0, 0, 1, 1, 1};
        const uint16_t i[6] = {0, 1, 2, 1, 3, 2};
        ecken = k.ErzeugeVertexBuffer(0, 0, e, sizeof e, 0);
        indizes = k.ErzeugeIndexBuffer(i, sizeof i, 0);
    }
};

// Programs over the unit quad. The vertex shaders place the quad at vsC[1] (x, y, w, h in pixels) in a
// target of vsC[0].xy pixels, or per instance from stream 1.
namespace GlShader
{
inline const char* kKopf = "#version 330 core\nlayout(std140) uniform VSC { vec4 vsC[256]; };\n";
inline const char* kPixelKopf = "#version 330 core\nlayout(std140) uniform PSC { vec4 psC[224]; };\n";

inline std::string EinzelVS()
{
    return std::string(kKopf) + R"(
layout(location = 0) in vec2 ecke;
out vec2 uv;
void main()
{
    vec2 p = vsC[1].xy + ecke * vsC[1].zw;
    gl_Position = vec4(p.x / vsC[0].x * 2.0 - 1.0, 1.0 - p.y / vsC[0].y * 2.0, 0.0, 1.0);
    uv = ecke;
}
)";
}

inline std::string InstanzVS()
{
    return std::string(kKopf) + R"(
layout(location = 0) in vec2 ecke;
layout(location = 1) in vec4 rechteck;
layout(location = 2) in vec4 farbe;
out vec2 uv;
out vec4 instanzFarbe;
void main()
{
    vec2 p = rechteck.xy + ecke * rechteck.zw;
    gl_Position = vec4(p.x / vsC[0].x * 2.0 - 1.0, 1.0 - p.y / vsC[0].y * 2.0, 0.0, 1.0);
    uv = ecke;
    instanzFarbe = farbe;
}
)";
}

inline std::string FarbePS()
{
    return std::string(kPixelKopf) + "in vec2 uv;\nout vec4 f0;\nvoid main() { f0 = psC[0]; }\n";
}
inline std::string InstanzFarbePS()
{
    return "#version 330 core\nin vec2 uv;\nin vec4 instanzFarbe;\nout vec4 f0;\nvoid main() { f0 = instanzFarbe; }\n";
}
// Samples Tex at the quad's coordinate, times psC[0].
inline std::string TexturPS()
{
    return std::string(kPixelKopf) +
           "uniform sampler2D Tex;\nin vec2 uv;\nout vec4 f0;\nvoid main() { f0 = texture(Tex, uv) * psC[0]; }\n";
}
inline std::string WuerfelPS()
{
    return std::string(kPixelKopf) + "uniform samplerCube Wuerfel;\nin vec2 uv;\nout vec4 f0;\nvoid main() { f0 = "
                                     "texture(Wuerfel, psC[0].xyz); }\n";
}
inline std::string VierZielePS()
{
    return std::string(kPixelKopf) +
           "in vec2 uv;\nlayout(location = 0) out vec4 f0;\nlayout(location = 1) out vec4 f1;\n"
           "layout(location = 2) out vec4 f2;\nlayout(location = 3) out vec4 f3;\n"
           "void main() { f0 = psC[0]; f1 = psC[1]; f2 = psC[2]; f3 = psC[3]; }\n";
}
} // namespace GlShader

class GlTest : public ::testing::Test
{
protected:
    static constexpr int B = 64, H = 64;
    std::unique_ptr<Quarn_ZeichenKontext> kontext;
    std::unique_ptr<Viereck> viereck;

    void SetUp() override
    {
        GeraetModus m;
        m.breite = B;
        m.hoehe = H;
        auto geraet = Quarn_EglGeraet::Erzeuge(m);
        ASSERT_TRUE(geraet) << "no surfaceless EGL context";
        kontext = std::make_unique<Quarn_ZeichenKontext>(std::move(geraet), Quarn_Darstellungsmodus{B, H, 0, 0}, 0);
        viereck = std::make_unique<Viereck>(*kontext);
    }
    void TearDown() override
    {
        viereck.reset();
        kontext.reset();
    }

    Quarn_Programm* Programm(const std::string& vs, const std::string& ps, bool instanzen,
                             std::vector<GeraetSamplerBindung> sampler = {})
    {
        Quarn_VertexEingabe* e = kontext->ErzeugeVertexEingabe();
        e->AddKanal(0, VDT_FLOAT2, 0, false);
        if (instanzen)
        {
            e->AddKanal(1, VDT_FLOAT4, 0, true);
            e->AddKanal(1, VDT_FLOAT4, 16, true);
        }
        e->Beenden();
        Quarn_VertexShader* v = kontext->ErzeugeVertexShader();
        Quarn_PixelShader* p = kontext->ErzeugePixelShader();
        EXPECT_TRUE(v->InternErzeugeShader(vs, {}));
        EXPECT_TRUE(p->InternErzeugeShader(ps, sampler));
        return kontext->ErzeugeProgramm(e, v, p);
    }

    // Draws the unit quad at (x, y, w, h) pixels of a target of zb x zh pixels.
    void Zeichne(Quarn_Programm* p, float x, float y, float w, float h, float zb = B, float zh = H)
    {
        kontext->SetProgramm(p);
        kontext->SetProgrammKonstante(0xFFF000, zb, zh, 0, 0);
        kontext->SetProgrammKonstante(0xFFF001, x, y, w, h);
        kontext->SetVertexBuffer(0, viereck->ecken, 8);
        kontext->SetIndexBuffer(viereck->indizes);
        kontext->ZeichneIndexElemente(2);
    }

    std::vector<uint32_t> Lies()
    {
        std::vector<uint32_t> bild(size_t(B) * H, 0);
        TBereich ziel;
        ziel.pixel = reinterpret_cast<uint8_t*>(bild.data());
        ziel.breite = B;
        ziel.hoehe = H;
        ziel.pitch = B * 4;
        kontext->LiesBildschirmInhalt(ziel);
        return bild;
    }
    static uint32_t Pixel(const std::vector<uint32_t>& bild, int x, int y) { return bild[size_t(y) * B + x]; }
};

// Channel c (0 blue, 1 green, 2 red, 3 alpha) of a 0xAARRGGBB pixel.
inline int Kanal(uint32_t p, int c) { return int((p >> (8 * c)) & 0xFF); }

// For code that draws through the global context: the test's context is the global one, with its back
// buffer bound and cleared to black.
class GlBildschirmTest : public GlTest
{
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        SetZeichenKontext(kontext.get());
        kontext->SetRenderZiel(nullptr);
        kontext->Leeren(1, TAlphaFarbe(0, 0, 0, 1));
    }
    void TearDown() override
    {
        SetZeichenKontext(nullptr);
        GlTest::TearDown();
    }
};
