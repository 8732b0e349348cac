// TexturGpuTest.cpp -- render targets of several formats and four at once, static, dynamic and DXT uploads,
// cube faces and mip levels on the OpenGL device, read back through the back buffer.
#include "GlTestHilfe.h"

#include <cstring>

#include "Grafik/Quarn_Renderziel.h"
#include "Grafik/Quarn_Sampler.h"
#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_WuerfelTextur.h"

namespace
{
// Each test fills a texture, by drawing into it or uploading to it, then draws it onto the back
// buffer with ZeigeTextur and checks single pixels from Lies. The texture's content is thus judged
// only through what sampling it returns.
class TexturGlTest : public GlTest
{
protected:
    Quarn_Programm* texturProgramm = nullptr;
    Quarn_Sampler* punkt = nullptr;

    void SetUp() override
    {
        // The base set-up comes first, because the lines below already use kontext.
        GlTest::SetUp();
        texturProgramm = Programm(GlShader::EinzelVS(), GlShader::TexturPS(), false, {{"Tex", 0}});
        Quarn_SamplerBeschreibung s;
        s.adresse = 0x15; // clamp
        punkt = kontext->ErzeugeSampler(s);
    }
    // Draws a texture times a factor onto the back buffer at (x, y, w, h).
    void ZeigeTextur(Quarn_BasisObjekt* t, float x, float y, float w, float h, float faktor = 1.0f,
                     Quarn_Sampler* s = nullptr)
    {
        // Switching to the back buffer also ends drawing into t, which may have been the target
        // until now. Nothing is cleared here, so several calls can place textures side by side for
        // one read-back.
        kontext->SetRenderZiel(nullptr);
        // 0xFF00 is pixel sampler slot 0, the slot texturProgramm gives to "Tex".
        kontext->SetTextur(0xFF00, s ? s : punkt, t);
        kontext->SetProgrammKonstante(0x000FFF, faktor, faktor, faktor, faktor);
        Zeichne(texturProgramm, x, y, w, h);
    }
    void LeereRueckseite()
    {
        // Leeren acts on the current target. Without this switch it would wipe the texture a test
        // has just drawn.
        kontext->SetRenderZiel(nullptr);
        kontext->Leeren(1, {0, 0, 0, 1});
    }
    // Makes a square texture to draw into. It starts without data, so tests clear it before
    // relying on pixels they did not draw.
    Quarn_Textur* Ziel(unsigned format, unsigned groesse = 16)
    {
        Quarn_TexturVorgabedaten leer;
        // The low bits carry the format, the bits above them flags.
        return kontext->ErzeugeTextur(groesse, groesse, 1, 0xA00 | format, leer);
    }
    // The order of farben decides which shader output lands in which texture: entry i becomes
    // colour target i. groesse must match the size given to Ziel; both default to 16.
    Quarn_Renderziel* RenderZiel(std::vector<Quarn_BasisObjekt*> farben, unsigned groesse = 16)
    {
        Quarn_RenderzielBeschreibung b;
        b.farbAnzahl = unsigned(farben.size());
        for (size_t i = 0; i < farben.size(); ++i)
            b.farbe[i] = farben[i];
        b.breite = b.hoehe = groesse;
        return kontext->ErzeugeRenderziel(b);
    }
};

// A region of w x h 32-bit pixels.
struct Pixel32
{
    // bereich points into this vector. Moving a Pixel32 keeps the buffer and so the region, but a
    // copy's region would still point at the original's pixels.
    std::vector<uint32_t> p;
    TBereich bereich;
    Pixel32(uint32_t w, uint32_t h, std::vector<uint32_t> werte) : p(std::move(werte))
    {
        // Must run before data() is taken, as growing may move the buffer. Missing pixels become
        // 0, surplus ones are cut off.
        p.resize(size_t(w) * h);
        bereich = Quarn::Ansicht(reinterpret_cast<uint8_t*>(p.data()), PXFMT_A8R8G8B8, w, h);
    }
};

// A region of DXT blocks.
TBereich Dxt(std::vector<uint8_t>& bloecke, uint32_t w, uint32_t h)
{
    // The region refers to the caller's bytes, which must outlive its use. Sizes are in pixels: a
    // single 8-byte block serves 4 x 4, and 2 x 2 or 1 x 1 as well.
    return Quarn::Ansicht(bloecke.data(), PXFMT_DXT1, w, h);
}
} // namespace

TEST_F(TexturGlTest, RenderzielFormateHaltenIhrenWertebereich)
{
    struct Fall
    {
        unsigned format;
        int rot, gruen; // read back after scaling the stored 2.0 and 0.5 by 0.25
    };
    // A8R8G8B8 clamps 2.0 to 1.0; the float formats keep it.
    const Fall faelle[] = {{0, 64, 32}, {5, 128, 32}, {4, 128, 32}};
    Quarn_Programm* farbe = Programm(GlShader::EinzelVS(), GlShader::FarbePS(), false);
    for (const Fall& f : faelle)
    {
        Quarn_Textur* t = Ziel(f.format);
        kontext->SetRenderZiel(RenderZiel({t}));
        EXPECT_EQ(16, kontext->zielBreite);
        kontext->Leeren(1, {0, 0, 0, 0});
        kontext->SetProgrammKonstante(0x000FFF, 2.0f, 0.5f, 0.0f, 1.0f);
        // Covers only the left 8 of 16 columns, so the right half still shows the clear colour.
        Zeichne(farbe, 0, 0, 8, 16, 16, 16);
        LeereRueckseite();
        // The back buffer cannot show 2.0, hence the factor: a kept 2.0 gives 0.5, read as 128,
        // while a value clamped to 1.0 gives 0.25, read as 64. Green is 0.5 x 0.25 = 0.125, read
        // as 32, in every format.
        ZeigeTextur(t, 0, 0, 16, 16, 0.25f);
        const auto bild = Lies();
        EXPECT_NEAR(f.rot, Kanal(Pixel(bild, 3, 3), 2), 1) << f.format;
        EXPECT_NEAR(f.gruen, Kanal(Pixel(bild, 3, 3), 1), 1) << f.format;
        // The right half of the target was only cleared.
        EXPECT_EQ(0, Kanal(Pixel(bild, 12, 3), 2)) << f.format;
    }
}

TEST_F(TexturGlTest, VierRenderzieleAufEinmal)
{
    // Stops the test here if the device offers fewer than four targets, since the draw below needs
    // them all.
    ASSERT_GE(kontext->grenzen.renderzielAnzahl, 4u);
    Quarn_Programm* vier = Programm(GlShader::EinzelVS(), GlShader::VierZielePS(), false);
    std::vector<Quarn_BasisObjekt*> ziele;
    for (int i = 0; i < 4; ++i)
        ziele.push_back(Ziel(0));
    kontext->SetRenderZiel(RenderZiel(ziele));
    kontext->Leeren(1, {0, 0, 0, 0});
    // One colour per target, all different, so swapped or missing outputs show up in the
    // read-back.
    kontext->SetProgrammKonstante(0x000FFF, 1, 0, 0, 1);
    kontext->SetProgrammKonstante(0x001FFF, 0, 1, 0, 1);
    kontext->SetProgrammKonstante(0x002FFF, 0, 0, 1, 1);
    kontext->SetProgrammKonstante(0x003FFF, 1, 1, 1, 1);
    Zeichne(vier, 0, 0, 16, 16, 16, 16);
    LeereRueckseite();
    // Tiles 16 pixels wide; the probes at x 8, 24, 40 and 56 are their centres.
    for (int i = 0; i < 4; ++i)
        ZeigeTextur(ziele[size_t(i)], float(16 * i), 0, 16, 16);
    const auto bild = Lies();
    EXPECT_EQ(0xFFFF0000u, Pixel(bild, 8, 8));
    EXPECT_EQ(0xFF00FF00u, Pixel(bild, 24, 8));
    EXPECT_EQ(0xFF0000FFu, Pixel(bild, 40, 8));
    EXPECT_EQ(0xFFFFFFFFu, Pixel(bild, 56, 8));
}

TEST_F(TexturGlTest, StatischeTexturTexelGenau)
{
    // All eight texels differ, so a swapped channel, row or column cannot go unnoticed.
    Pixel32 bild(4, 2,
                 {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF, 0xFF102030, 0xFF405060, 0xFF708090, 0xFF000000});
    Quarn_TexturVorgabedaten d;
    d.stufe[0] = bild.bereich;
    // With 0 x 0 the size comes from the region of level 0, here 4 x 2.
    Quarn_Textur* t = kontext->ErzeugeTextur(0, 0, 1, 0, d);
    kontext->Leeren(1, {0, 0, 0, 1});
    ZeigeTextur(t, 10, 20, 4, 2);
    auto gelesen = Lies();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(bild.p[size_t(y) * 4 + x], Pixel(gelesen, 10 + x, 20 + y)) << x << "," << y;
    // Evicted and bound again: the texture comes back with its content.
    t->Rauswerfen();
    kontext->Leeren(1, {0, 0, 0, 1});
    ZeigeTextur(t, 10, 20, 4, 2);
    gelesen = Lies();
    // Screen (12, 21) is texel (2, 1), entry 1 * 4 + 2 = 6 of the list.
    EXPECT_EQ(0xFF708090u, Pixel(gelesen, 12, 21));
    // Filled with a colour.
    kontext->LeereTextur(t, {0.0f, 0.0f, 1.0f, 1.0f});
    ZeigeTextur(t, 10, 20, 4, 2);
    EXPECT_EQ(0xFF0000FFu, Pixel(Lies(), 13, 21));
}

TEST_F(TexturGlTest, DynamischeTexturTeilweiseUeberschrieben)
{
    Quarn_TexturVorgabedaten leer;
    Quarn_Textur* t = kontext->ErzeugeTextur(4, 4, 1, 0x100, leer);
    Pixel32 ganz(4, 4, std::vector<uint32_t>(16, 0xFF202020));
    // Gives every texel a known value first, so the smaller write can be seen to leave the rest
    // alone.
    t->InternSchreibeInhalt(0, ganz.bereich);
    Pixel32 teil(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    // A region smaller than the texture replaces only its top left corner: texel (1, 1) turns
    // white, (2, 0) stays grey.
    t->InternSchreibeInhalt(0, teil.bereich);
    kontext->Leeren(1, {0, 0, 0, 1});
    ZeigeTextur(t, 0, 0, 4, 4);
    const auto bild = Lies();
    EXPECT_EQ(0xFFFF0000u, Pixel(bild, 0, 0));
    EXPECT_EQ(0xFFFFFFFFu, Pixel(bild, 1, 1));
    EXPECT_EQ(0xFF202020u, Pixel(bild, 2, 0));
    EXPECT_EQ(0xFF202020u, Pixel(bild, 3, 3));
}

TEST_F(TexturGlTest, DxtTexturMitAllenStufen)
{
    // DXT1 blocks: colour 0 and colour 1 as R5G6B5, then 2-bit indices (all 0 = colour 0).
    auto block = [](uint16_t farbe) {
        std::vector<uint8_t> b(8, 0);
        // The colour is stored low byte first: 0xF800 becomes 00 F8.
        b[0] = uint8_t(farbe & 0xFF);
        b[1] = uint8_t(farbe >> 8);
        return b;
    };
    std::vector<uint8_t> s0 = block(0xF800), s1 = block(0x07E0), s2 = block(0x001F);
    Quarn_TexturVorgabedaten d;
    d.stufe[0] = Dxt(s0, 4, 4);
    d.stufe[1] = Dxt(s1, 2, 2);
    d.stufe[2] = Dxt(s2, 1, 1);
    // Zero levels asks for the full chain, 4, 2, 1, hence three. The flag makes the texture take
    // the levels in d, whose colours tell them apart.
    Quarn_Textur* t = kontext->ErzeugeTextur(0, 0, 0, 11 | Quarn_BasisObjekt::FLAG_MANUELLE_MIPMAPS, d);
    EXPECT_EQ(3u, t->mipStufen);
    kontext->Leeren(1, {0, 0, 0, 1});
    ZeigeTextur(t, 0, 0, 4, 4);
    EXPECT_EQ(0xFFFF0000u, Pixel(Lies(), 2, 2));
    // The finest level allowed decides which level a 4 x 4 quad reads.
    Quarn_SamplerBeschreibung b;
    b.filter = 0x10; // point, point, linear mip
    b.adresse = 0x15;
    // A 4 x 4 quad would read level 0 at 1:1; the limit forces it down to the green level 1.
    b.maxMipStufe = 1;
    ZeigeTextur(t, 0, 0, 4, 4, 1.0f, kontext->ErzeugeSampler(b));
    EXPECT_EQ(0xFF00FF00u, Pixel(Lies(), 2, 2));
    b.maxMipStufe = 2;
    ZeigeTextur(t, 0, 0, 4, 4, 1.0f, kontext->ErzeugeSampler(b));
    EXPECT_EQ(0xFF0000FFu, Pixel(Lies(), 2, 2));
}

TEST_F(TexturGlTest, ErzeugteMipStufen)
{
    // Left half white, right half black: every generated level below 4 x 4 is grey.
    std::vector<uint32_t> werte(64);
    for (int i = 0; i < 64; ++i)
        werte[size_t(i)] = (i % 8) < 4 ? 0xFFFFFFFF : 0xFF000000;
    Pixel32 bild(8, 8, werte);
    Quarn_TexturVorgabedaten d;
    d.stufe[0] = bild.bereich;
    Quarn_Textur* t = kontext->ErzeugeTextur(0, 0, 0, 0, d);
    EXPECT_EQ(4u, t->mipStufen);
    Quarn_SamplerBeschreibung b;
    b.filter = 0x10;
    b.adresse = 0x15;
    // Level 3 of 8, 4, 2, 1 is a single texel, the mean of 32 white and 32 black ones: 127.5,
    // within 2 of 128.
    b.maxMipStufe = 3;
    kontext->Leeren(1, {0, 0, 0, 1});
    ZeigeTextur(t, 0, 0, 8, 8, 1.0f, kontext->ErzeugeSampler(b));
    const uint32_t p = Pixel(Lies(), 1, 1);
    EXPECT_NEAR(128, Kanal(p, 2), 2);
    EXPECT_NEAR(128, Kanal(p, 0), 2);
    // The default sampler still reads level 0, where the halves are unmixed.
    ZeigeTextur(t, 0, 0, 8, 8);
    EXPECT_EQ(0xFFFFFFFFu, Pixel(Lies(), 1, 1));
}

TEST_F(TexturGlTest, WuerfelSeitenInDerReihenfolgeDerEngine)
{
    Quarn_Programm* w = Programm(GlShader::EinzelVS(), GlShader::WuerfelPS(), false, {{"Wuerfel", 0}});
    // Engine faces 0..5: +Y, -Y, +X, -X, +Z, -Z.
    const uint32_t farben[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
    // Looks straight at the middle of each face. OpenGL itself counts from +X, so a face stored
    // under the wrong index returns another face's colour.
    const float richtung[6][3] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    std::vector<Pixel32> seiten;
    for (uint32_t f : farben)
        seiten.emplace_back(2, 2, std::vector<uint32_t>(4, f));
    Quarn_WuerfelTexturVorgabedaten d;
    // Filled only once seiten is complete, because the regions point into its pixels, which must
    // live until the texture is created.
    for (int s = 0; s < 6; ++s)
        d.seite[s][0] = seiten[size_t(s)].bereich;
    Quarn_WuerfelTextur* wt = kontext->ErzeugeWuerfelTextur(0, 1, 0, d);
    kontext->Leeren(1, {0, 0, 0, 1});
    kontext->SetTextur(0xFF00, punkt, wt);
    for (int s = 0; s < 6; ++s)
    {
        kontext->SetProgrammKonstante(0x000FFF, richtung[s][0], richtung[s][1], richtung[s][2], 0);
        Zeichne(w, float(8 * s), 0, 8, 8);
    }
    const auto bild = Lies();
    for (int s = 0; s < 6; ++s)
        EXPECT_EQ(farben[s], Pixel(bild, 8 * s + 4, 4)) << s;
}

TEST_F(TexturGlTest, RenderzielNachResetWiederDa)
{
    Quarn_Programm* farbe = Programm(GlShader::EinzelVS(), GlShader::FarbePS(), false);
    Quarn_Textur* t = Ziel(0);
    Quarn_Renderziel* z = RenderZiel({t});
    // The texture, the render target and the programs are used again through the same pointers
    // after the reset. Old content is not expected back: the target is cleared and drawn anew.
    kontext->Zuruecksetzen();
    kontext->SetRenderZiel(z);
    kontext->Leeren(1, {0, 0, 0, 1});
    kontext->SetProgrammKonstante(0x000FFF, 0, 1, 1, 1);
    Zeichne(farbe, 0, 0, 16, 16, 16, 16);
    LeereRueckseite();
    ZeigeTextur(t, 0, 0, 16, 16);
    EXPECT_EQ(0xFF00FFFFu, Pixel(Lies(), 5, 5));
}
