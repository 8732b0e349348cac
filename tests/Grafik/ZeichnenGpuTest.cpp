// ZeichnenGpuTest.cpp -- clearing, indexed and instanced quads and the screenshot read on the OpenGL device.
#include "GlTestHilfe.h"

#include "Grafik/Quarn_AlphaZustand.h"

TEST_F(GlTest, LeerenFuelltDieRueckseite)
{
    kontext->Leeren(3, {1.0f, 0.0f, 0.0f, 1.0f});
    auto bild = Lies();
    EXPECT_EQ(0xFFFF0000u, Pixel(bild, 0, 0));
    EXPECT_EQ(0xFFFF0000u, Pixel(bild, 63, 63));
    kontext->Leeren(1, {0.0f, 0.5f, 0.25f, 1.0f});
    bild = Lies();
    EXPECT_EQ(0xFF008040u, Pixel(bild, 17, 40));
}

TEST_F(GlTest, IndiziertesViereckUndZeilenVonOben)
{
    Quarn_Programm* p = Programm(GlShader::EinzelVS(), GlShader::FarbePS(), false);
    kontext->Leeren(1, {0, 0, 0, 1});
    kontext->SetProgrammKonstante(0x000FFF, 0.0f, 1.0f, 0.0f, 1.0f);
    Zeichne(p, 8, 4, 16, 8);
    const auto bild = Lies();
    // The quad lies near the top: the read gives rows from the top down.
    EXPECT_EQ(0xFF00FF00u, Pixel(bild, 8, 4));
    EXPECT_EQ(0xFF00FF00u, Pixel(bild, 23, 11));
    EXPECT_EQ(0xFF000000u, Pixel(bild, 24, 11));
    EXPECT_EQ(0xFF000000u, Pixel(bild, 8, 12));
    EXPECT_EQ(0xFF000000u, Pixel(bild, 8, 3));
    EXPECT_EQ(0xFF000000u, Pixel(bild, 8, 63 - 4));
}

TEST_F(GlTest, InstanzierteViereckeJeEinMalProInstanz)
{
    Quarn_Programm* p = Programm(GlShader::InstanzVS(), GlShader::InstanzFarbePS(), true);
    const float instanzen[3][8] = {
        {0, 0, 10, 10, 1, 0, 0, 1},
        {20, 30, 5, 5, 0, 1, 0, 1},
        {50, 50, 14, 14, 0, 0, 1, 1},
    };
    Quarn_VertexBuffer* vb =
        kontext->ErzeugeVertexBuffer(sizeof instanzen, Quarn_BasisObjekt::FLAG_DYNAMISCH, nullptr, 0, 0);
    vb->SchreibeInhalt(instanzen, sizeof instanzen, 0);
    kontext->Leeren(1, {0, 0, 0, 1});
    kontext->SetProgramm(p);
    kontext->SetProgrammKonstante(0xFFF000, B, H, 0, 0);
    kontext->SetVertexBuffer(0, viereck->ecken, 8);
    kontext->SetVertexBuffer(1, vb, 32);
    kontext->SetIndexBuffer(viereck->indizes);
    kontext->ZeichneIndexInstanzen(3);
    auto bild = Lies();
    EXPECT_EQ(0xFFFF0000u, Pixel(bild, 9, 9));
    EXPECT_EQ(0xFF00FF00u, Pixel(bild, 22, 32));
    EXPECT_EQ(0xFF0000FFu, Pixel(bild, 63, 63));
    EXPECT_EQ(0xFF000000u, Pixel(bild, 15, 15));
    EXPECT_EQ(0xFF000000u, Pixel(bild, 25, 35));

    // A following plain draw with another program draws one quad, not three.
    Quarn_Programm* einzeln = Programm(GlShader::EinzelVS(), GlShader::FarbePS(), false);
    kontext->Leeren(1, {0, 0, 0, 1});
    kontext->SetProgrammKonstante(0x000FFF, 1, 1, 0, 1);
    Zeichne(einzeln, 40, 0, 8, 8);
    bild = Lies();
    EXPECT_EQ(0xFFFFFF00u, Pixel(bild, 44, 4));
    EXPECT_EQ(0xFF000000u, Pixel(bild, 5, 5));
    EXPECT_EQ(0xFF000000u, Pixel(bild, 22, 32));
}

TEST_F(GlTest, ViewportBeschraenktDasZeichnen)
{
    Quarn_Programm* p = Programm(GlShader::EinzelVS(), GlShader::FarbePS(), false);
    kontext->Leeren(1, {0, 0, 0, 1});
    kontext->SetProgrammKonstante(0x000FFF, 1, 1, 1, 1);
    // The quad covers the whole viewport (0, 0) - (32, 16) of the target.
    kontext->SetRenderBereich(32, 16, 16, 8);
    Zeichne(p, 0, 0, B, H);
    const auto bild = Lies();
    EXPECT_EQ(0xFFFFFFFFu, Pixel(bild, 32, 16));
    EXPECT_EQ(0xFFFFFFFFu, Pixel(bild, 47, 23));
    EXPECT_EQ(0xFF000000u, Pixel(bild, 31, 16));
    EXPECT_EQ(0xFF000000u, Pixel(bild, 48, 23));
    EXPECT_EQ(0xFF000000u, Pixel(bild, 40, 24));
}

TEST_F(GlTest, VormultipliziertesMischen)
{
    Quarn_Programm* p = Programm(GlShader::EinzelVS(), GlShader::FarbePS(), false);
    Quarn_AlphaZustandBeschreibung b;
    b.eintrag[0] = {true, 0, 1, 4, 0, 1, 4, 15};
    Quarn_AlphaZustand* vormult = kontext->ErzeugeAlphaZustand(b);
    kontext->Leeren(1, {1, 0, 0, 1});
    kontext->SetAlphaZustand(vormult);
    // Half-transparent green, premultiplied, over red.
    kontext->SetProgrammKonstante(0x000FFF, 0.0f, 0.5f, 0.0f, 0.5f);
    Zeichne(p, 0, 0, B, H);
    const auto bild = Lies();
    EXPECT_NEAR(128, Kanal(Pixel(bild, 10, 10), 2), 1);
    EXPECT_NEAR(128, Kanal(Pixel(bild, 10, 10), 1), 1);
    EXPECT_EQ(0, Kanal(Pixel(bild, 10, 10), 0));
}

TEST_F(GlTest, KonstantenGeltenFuerJedesProgramm)
{
    Quarn_Programm* a = Programm(GlShader::EinzelVS(), GlShader::FarbePS(), false);
    Quarn_Programm* b = Programm(GlShader::EinzelVS(), GlShader::FarbePS(), false);
    kontext->Leeren(1, {0, 0, 0, 1});
    kontext->SetProgrammKonstante(0x000FFF, 0, 1, 0, 1);
    Zeichne(a, 0, 0, 8, 8);
    // The second program sets only its position: the colour register keeps its value.
    Zeichne(b, 16, 0, 8, 8);
    const auto bild = Lies();
    EXPECT_EQ(0xFF00FF00u, Pixel(bild, 4, 4));
    EXPECT_EQ(0xFF00FF00u, Pixel(bild, 20, 4));
}

TEST(GlSechzehnBit, RueckseiteInR5G6B5WirdUmgewandeltGelesen)
{
    GeraetModus m;
    m.breite = m.hoehe = 8;
    m.bit16 = true;
    auto geraet = Quarn_EglGeraet::Erzeuge(m);
    ASSERT_TRUE(geraet);
    Quarn_ZeichenKontext k(std::move(geraet), {8, 8, 1, 0}, 0);
    k.Leeren(1, {1, 0, 1, 1});
    std::vector<uint32_t> bild(64, 0);
    TBereich ziel;
    ziel.pixel = reinterpret_cast<uint8_t*>(bild.data());
    ziel.breite = ziel.hoehe = 8;
    ziel.pitch = 32;
    k.LiesBildschirmInhalt(ziel);
    EXPECT_EQ(0xFFFF00FFu, bild[63]);
    // Read in its own format, the pixel is R5G6B5.
    std::vector<uint16_t> roh(64, 0);
    TBereich r = ziel;
    r.pixel = reinterpret_cast<uint8_t*>(roh.data());
    r.format = PXFMT_R5G6B5;
    r.pitch = 16;
    k.LiesBildschirmInhalt(r);
    EXPECT_EQ(0xF81Fu, roh[0]);
}

TEST_F(GlTest, NachInstanzenZeichnetJedesProgrammEinmal)
{
    // A reads per-vertex colours from stream 2 besides stream 0, and its rectangles per instance; B reads
    // stream 0 only; C streams 0 and 2, without instances. Everything is drawn additively at a quarter grey
    // over the whole screen, so each extra instance shows as another 0x40 per channel.
    auto eingabe = [&](bool instanzen) {
        Quarn_VertexEingabe* e = kontext->ErzeugeVertexEingabe();
        e->AddKanal(0, VDT_FLOAT2, 0, false);
        if (instanzen)
            e->AddKanal(1, VDT_FLOAT4, 0, true);
        e->AddKanal(2, VDT_FLOAT4, 0, false);
        e->Beenden();
        return e;
    };
    auto programm = [&](Quarn_VertexEingabe* e, const std::string& vsCode) {
        Quarn_VertexShader* vs = kontext->ErzeugeVertexShader();
        Quarn_PixelShader* ps = kontext->ErzeugePixelShader();
        EXPECT_TRUE(vs->InternErzeugeShader(vsCode, {}));
        EXPECT_TRUE(ps->InternErzeugeShader(GlShader::InstanzFarbePS(), {}));
        return kontext->ErzeugeProgramm(e, vs, ps);
    };
    const std::string farbVS = std::string(GlShader::kKopf) + R"(
layout(location = 0) in vec2 ecke;
layout(location = 1) in vec4 farbe;
out vec2 uv;
out vec4 instanzFarbe;
void main()
{
    vec2 p = vsC[1].xy + ecke * vsC[1].zw;
    gl_Position = vec4(p.x / vsC[0].x * 2.0 - 1.0, 1.0 - p.y / vsC[0].y * 2.0, 0.0, 1.0);
    uv = ecke;
    instanzFarbe = farbe;
}
)";
    Quarn_Programm* a = programm(eingabe(true), GlShader::InstanzVS());
    Quarn_Programm* b = Programm(GlShader::EinzelVS(), GlShader::FarbePS(), false);
    Quarn_Programm* c = programm(eingabe(false), farbVS);
    const float rechtecke[3][4] = {{0, 0, B, H}, {0, 0, B, H}, {0, 0, B, H}};
    const float farben[4][4] = {{0.25f, 0.25f, 0.25f, 1},
                                {0.25f, 0.25f, 0.25f, 1},
                                {0.25f, 0.25f, 0.25f, 1},
                                {0.25f, 0.25f, 0.25f, 1}};
    Quarn_VertexBuffer* instanzen = kontext->ErzeugeVertexBuffer(0, 0, rechtecke, sizeof rechtecke, 0);
    Quarn_VertexBuffer* farbStrom = kontext->ErzeugeVertexBuffer(0, 0, farben, sizeof farben, 0);
    Quarn_AlphaZustandBeschreibung additiv;
    additiv.SetzeMischung(0, 1);
    kontext->SetAlphaZustand(kontext->ErzeugeAlphaZustand(additiv));
    kontext->SetProgrammKonstante(0xFFF000, B, H, 0, 0);
    kontext->SetProgrammKonstante(0xFFF001, 0, 0, B, H);
    kontext->SetProgrammKonstante(0x000FFF, 0.25f, 0.25f, 0.25f, 1);
    kontext->SetVertexBuffer(0, viereck->ecken, 8);
    kontext->SetVertexBuffer(1, instanzen, 16);
    kontext->SetVertexBuffer(2, farbStrom, 16);
    kontext->SetIndexBuffer(viereck->indizes);
    auto mitte = [&] { return Pixel(Lies(), B / 2, H / 2); };

    kontext->Leeren(1, {0, 0, 0, 1});
    kontext->SetProgramm(a);
    kontext->ZeichneIndexInstanzen(3);
    EXPECT_EQ(0xFFC0C0C0u, mitte());
    // B after the instanced draw: once, though stream 2 still repeats for three instances.
    kontext->Leeren(1, {0, 0, 0, 1});
    kontext->SetProgramm(b);
    kontext->ZeichneIndexElemente(2);
    EXPECT_EQ(0xFF404040u, mitte());
    // C reads stream 2 again: once as well.
    kontext->Leeren(1, {0, 0, 0, 1});
    kontext->SetProgramm(c);
    kontext->ZeichneIndexElemente(2);
    EXPECT_EQ(0xFF404040u, mitte());
}

// The measured stretches of a frame come back by name and in order, each once, from the GPU's timer queries and
// with each stretch drawn alone; off, the marks measure nothing.
TEST_F(GlTest, ZeitabschnitteNachNamenUndReihenfolge)
{
    Quarn_Programm* p = Programm(GlShader::EinzelVS(), GlShader::FarbePS(), false);
    const auto bild = [&] {
        kontext->Abschnitt("Leeren");
        kontext->Leeren(1, {0, 0, 0, 1});
        kontext->Abschnitt("Vierecke");
        kontext->SetProgrammKonstante(0x000FFF, 1, 1, 1, 1);
        for (int i = 0; i < 300; ++i)
            Zeichne(p, 0, 0, B, H);
        kontext->Abschnitt("nichts");
    };
    using Z = Quarn_ZeichenKontext::Zeitmessung;
    bild();
    EXPECT_TRUE(kontext->LiesAbschnitte().empty());
    for (Z art : {Z::GPU_ZEIT, Z::EINZELN})
    {
        SCOPED_TRACE(int(art));
        kontext->zeitMessung = art;
        bild();
        const auto abschnitte = kontext->LiesAbschnitte();
        ASSERT_EQ(abschnitte.size(), 3u);
        EXPECT_EQ(abschnitte[0].first, "Leeren");
        EXPECT_EQ(abschnitte[1].first, "Vierecke");
        EXPECT_EQ(abschnitte[2].first, "nichts");
        // 300 quads over the whole target take longer than nothing at all.
        EXPECT_GT(abschnitte[1].second, abschnitte[2].second);
        EXPECT_TRUE(kontext->LiesAbschnitte().empty());
    }
    EXPECT_EQ(Pixel(Lies(), 10, 10), 0xFFFFFFFFu);
}
