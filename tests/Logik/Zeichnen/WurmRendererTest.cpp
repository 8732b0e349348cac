// WurmRendererTest.cpp -- the worm renderer on the recording device: instance records, pass colours, chunked
// uploads and draws, program choice, constants, missing and broken shader files, ownership by the manager.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_NullGeraet.h"
#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_VertexBuffer.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "LogMitschnitt.h"
#include "Shading/Quarn_PixelShader.h"
#include "Shading/Quarn_Programm.h"
#include "Shading/Quarn_VertexShader.h"
#include "TestOrdner.h"
#include "WurmTestHilfe.h"
#include "Zeichnen/WurmRenderer.h"
#include "Zeichnen/ZeichenDurchgang.h"

using namespace Logik;
using Op = Quarn_NullGeraet::Op;

namespace
{
// Runs the worm renderer against a device that records calls instead of drawing, and checks both
// what it queues and what reaches the device. AddSegment turns world corners into pixel records
// for one pass, and Zeichne uploads and draws them in chunks, then empties the queue and forgets
// the atlas. The fixture installs its context globally before it makes the two atlases, one for
// colour and one for normals, and takes everything down in reverse. Most tests build their own
// renderer from the shader files in the application folder, so swapping that folder provokes
// missing or broken shaders.
class WurmRendererTest : public ::testing::Test
{
protected:
    AnwendungsOrdner ordner;
    // Borrowed from the context, which owns the device once SetUp has moved it there; the pointer
    // must not be used after kontext is reset.
    Quarn_NullGeraet* geraet = nullptr;
    std::unique_ptr<Quarn_ZeichenKontext> kontext;
    // The sprite drawers' shared sampler and blend exist while an atlas with a drawer lives.
    std::unique_ptr<Quarn_ZeichenAtlas> atlas, normalen;

    void SetUp() override
    {
        auto g = std::make_unique<Quarn_NullGeraet>();
        geraet = g.get();
        kontext = std::make_unique<Quarn_ZeichenKontext>(std::move(g), Quarn_Darstellungsmodus{1280, 720, 0, 0}, 8);
        SetZeichenKontext(kontext.get());
        atlas = std::make_unique<Quarn_ZeichenAtlas>(0, 1u, 0u);
        normalen = std::make_unique<Quarn_ZeichenAtlas>(0, 1u, Quarn_GfxAtlas::FLAG_NORMALMAP);
        Quarn_Bild b(16, 8, PXFMT_A8R8G8B8, 1);
        atlas->AddGrafik(0, b, 0, 0, 16, 8);
        normalen->AddGrafik(0, b, 0, 0, 16, 8);
    }
    void TearDown() override
    {
        // The atlases go while their context is still installed and alive; only then is the global
        // pointer cleared, so that it never refers to a destroyed context.
        normalen.reset();
        atlas.reset();
        SetZeichenKontext(nullptr);
        kontext.reset();
    }
    // Counts the filled slots of the context's object list and skips null ones, so the list's
    // length would not do. Tests compare the count before and after to find leaked device objects.
    size_t Lebende() const
    {
        size_t n = 0;
        for (const auto* o : kontext->Objekte())
            n += o != nullptr;
        return n;
    }
};

constexpr float kGrafik[4] = {2, 3, 10, 4};

TEST_F(WurmRendererTest, EckenInPixelnUndFarbenNachDurchgang)
{
    WurmRenderer r;
    // At zoom 2 the 1280 x 720 viewport shows 10 x 5.625 tiles; centred on (20, 40) it starts at (15, 37.1875).
    WurmSegment s;
    const float lage[4][2] = {{15, 37.1875f}, {16, 37.1875f}, {15.5f, 38}, {17, 39}};
    for (int e = 0; e < 4; ++e)
    {
        s.ecken[e].position = TVektor(lage[e][0], lage[e][1], 7);
        s.ecken[e].farbe = TAlphaFarbe(0.1f * float(e), 0.2f, 0.3f, 0.25f * float(e + 1));
        s.ecken[e].relief = 0.5f + 0.1f * float(e);
    }
    // Expected corners are (world - top left) * 128, as 1280 pixels span 10 tiles. The last corner
    // gives (17 - 15) * 128 = 256 and (39 - 37.1875) * 128 = 232.
    const float pixel[4][2] = {{0, 0}, {128, 0}, {64, 104}, {256, 232}};
    // What each pass does to the corner colour: keep the segment's own, put the relief value into
    // red with green and blue at 1, or use plain white. Alpha is the segment's in every case.
    struct Fall
    {
        int art;
        bool eigeneFarbe;
        bool relief;
    } faelle[] = {{ZeichenDurchgang::FARBE, true, false},     {ZeichenDurchgang::NORMALE, false, false},
                  {ZeichenDurchgang::LICHTER, true, false},   {ZeichenDurchgang::RELIEF, false, true},
                  {ZeichenDurchgang::UEBERLAGE, true, false}, {ZeichenDurchgang::EFFEKT, true, false}};
    for (const Fall& f : faelle)
    {
        ZeichenDurchgang d(2.0f, f.art, TVektor(20, 40, 0));
        r.AddSegment(d, atlas.get(), kGrafik, s);
        // One record per pass holds because the flush at the end of the loop body empties the
        // queue again.
        ASSERT_EQ(r.GetWarteschlange().size(), 1u);
        EXPECT_EQ(r.GetAtlas(), atlas.get());
        const WurmInstanz& i = r.GetWarteschlange().back();
        EXPECT_EQ(std::memcmp(i.grafik, kGrafik, sizeof kGrafik), 0);
        for (int e = 0; e < 4; ++e)
        {
            SCOPED_TRACE(testing::Message() << "art " << f.art << " ecke " << e);
            EXPECT_FLOAT_EQ(i.ecken[e][0], pixel[e][0]);
            EXPECT_FLOAT_EQ(i.ecken[e][1], pixel[e][1]);
            const WurmSegment::Ecke& q = s.ecken[e];
            const float erwartet[4] = {f.eigeneFarbe ? q.farbe.r
                                       : f.relief    ? q.relief
                                                     : 1.0f,
                                       f.eigeneFarbe ? q.farbe.g : 1.0f, f.eigeneFarbe ? q.farbe.b : 1.0f, q.farbe.a};
            for (int c = 0; c < 4; ++c)
                EXPECT_FLOAT_EQ(i.farben[e][c], erwartet[c]) << c;
        }
        r.Zeichne();
        EXPECT_TRUE(r.GetWarteschlange().empty());
        EXPECT_EQ(r.GetAtlas(), nullptr);
    }
}

TEST_F(WurmRendererTest, TausendzweihundertSegmenteInDreiAufrufen)
{
    WurmRenderer r;
    ZeichenDurchgang d(1.0f, ZeichenDurchgang::FARBE, TVektor(10, 10, 0));
    for (int n = 0; n < 1200; ++n)
    {
        // Corners, graphic and alpha all carry n, so no two records are alike and a chunk taken
        // from the wrong offset would show in the byte comparison below.
        const float e[8] = {float(n), 0, float(n) + 1, 0, float(n), 1, float(n) + 1, 1};
        const float g[4] = {float(n), 1, 2, 3};
        r.AddSegment(d, atlas.get(), g, Segment(e, TAlphaFarbe(1, 0.5f, 0.25f, float(n))));
    }
    // Zeichne empties the queue, so the records are copied first for the later comparison.
    const std::vector<WurmInstanz> kopie = r.GetWarteschlange();
    // Drops the calls recorded while the renderer and atlases were made, leaving the flush alone
    // to be counted.
    geraet->Vergiss();
    r.Zeichne();

    // Three uploads of 500, 500 and 200 records into the one instance buffer, each followed by its draw.
    std::vector<uint32_t> bytes, folge;
    for (const auto& a : geraet->aufrufe)
    {
        if (a.op == Op::SchreibeBuffer && a.a == r.instanzBuffer->geraetBuffer)
            bytes.push_back(a.b), folge.push_back(0);
        if (a.op == Op::ZeichneIndiziert)
            folge.push_back(1);
    }
    // A record is 112 bytes: 4 floats for the graphic, 4 x 2 for the corners and 4 x 4 for the
    // colours. So 500 records take 56000 bytes and the remaining 200 take 22400.
    EXPECT_EQ(bytes, (std::vector<uint32_t>{56000, 56000, 22400}));
    EXPECT_EQ(folge, (std::vector<uint32_t>{0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(kontext->statistik[Quarn_ZeichenKontext::ST_INSTANZ_ZEICHNEN], 3u);
    // Stream 0 repeats the quad per instance: 500 (twice, so set once), then 200; stream 1 steps per instance.
    std::vector<uint32_t> frequenz0;
    // The two top bits are flags and are masked off, which leaves the instance count for stream 0.
    for (const auto& a : geraet->Alle(Op::SetStreamFrequenz))
        if (a.a == 0)
            frequenz0.push_back(a.b & 0x3FFFFFFFu);
        else
            EXPECT_EQ(a.b, 0x80000001u);
    EXPECT_EQ(frequenz0, (std::vector<uint32_t>{500, 200}));
    // The buffer holds the last chunk byte for byte.
    const auto* inhalt = geraet->Finde(r.instanzBuffer->geraetBuffer);
    ASSERT_NE(inhalt, nullptr);
    ASSERT_GE(inhalt->inhalt.size(), 22400u);
    // The third chunk starts at record 1000 and is written to the front of the buffer, over the
    // earlier chunks, so just the first 22400 bytes are compared.
    EXPECT_EQ(std::memcmp(inhalt->inhalt.data(), kopie.data() + 1000, 22400), 0);
    // Streams: the quad with stride 8, the instances with stride 112.
    bool quad = false, instanzen = false;
    // One matching call per stream is enough; both bindings may stay in force across the chunks.
    for (const auto& a : geraet->Alle(Op::SetStreamQuelle))
    {
        quad |= a.a == 0 && a.b == r.quadVertices->geraetBuffer && a.c == 8;
        instanzen |= a.a == 1 && a.b == r.instanzBuffer->geraetBuffer && a.c == 112;
    }
    EXPECT_TRUE(quad);
    EXPECT_TRUE(instanzen);
    EXPECT_TRUE(r.GetWarteschlange().empty());
}

TEST_F(WurmRendererTest, ProgrammUndKonstantenNachAtlas)
{
    WurmRenderer r;
    ZeichenDurchgang d(1.0f, ZeichenDurchgang::FARBE, TVektor(10, 10, 0));
    const float e[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    for (Quarn_ZeichenAtlas* a : {atlas.get(), normalen.get()})
    {
        const WurmRenderer::Programmsatz& p = a == normalen.get() ? r.normale : r.farbe;
        // The low bits serve as register indices below. All ones is ruled out first, as it would
        // send the constant lookups to a wrong place.
        ASSERT_NE(p.quellGroesse & 0xFFFu, 0xFFFu);
        ASSERT_NE(p.zielGroesse & 0xFFFu, 0xFFFu);
        ASSERT_NE(p.textur & 0xFFu, 0xFFu);
        // The last segment's atlas decides for the whole flush.
        r.AddSegment(d, a == atlas.get() ? normalen.get() : atlas.get(), kGrafik, Segment(e, TAlphaFarbe(1, 1, 1, 1)));
        // The other atlas was queued just before, so a renderer that went by the first segment
        // would pick the wrong program here.
        r.AddSegment(d, a, kGrafik, Segment(e, TAlphaFarbe(1, 1, 1, 1)));
        geraet->Vergiss();
        r.Zeichne();
        // Only the last shader set before the draw counts, hence back().
        const auto shader = geraet->Alle(Op::SetPixelShader);
        ASSERT_FALSE(shader.empty());
        EXPECT_EQ(shader.back().a, p.programm->geraetPixelShader);
        // The atlas texture was made from its image: 16 x 8 graphic in a 16 x 16 side.
        ASSERT_NE(a->textur, nullptr);
        const float* q = geraet->vertexKonstanten[p.quellGroesse & 0xFFFu];
        // The source constant holds the size of one texel, 1/16 in both directions for this
        // texture, followed by 0 and 1.
        EXPECT_FLOAT_EQ(q[0], 1.0f / float(a->textur->breite));
        EXPECT_FLOAT_EQ(q[1], 1.0f / float(a->textur->hoehe));
        EXPECT_FLOAT_EQ(q[2], 0.0f);
        EXPECT_FLOAT_EQ(q[3], 1.0f);
        const float* z = geraet->vertexKonstanten[p.zielGroesse & 0xFFFu];
        EXPECT_FLOAT_EQ(z[0], 1.0f / 1280);
        // The target constant scales pixels to the viewport. Its y part is negative because pixel
        // rows count downwards while clip space points up.
        EXPECT_FLOAT_EQ(z[1], -1.0f / 720);
        EXPECT_FLOAT_EQ(z[2], 0.0f);
        EXPECT_FLOAT_EQ(z[3], 1.0f);
        EXPECT_EQ(geraet->Anzahl(Op::ZeichneIndiziert), 1u);
    }
}

TEST_F(WurmRendererTest, LeereWarteschlangeRuehrtNichtsAn)
{
    WurmRenderer r;
    // Making the renderer has already recorded calls; without this the list could not be empty
    // after the flush.
    geraet->Vergiss();
    r.Zeichne();
    EXPECT_TRUE(geraet->aufrufe.empty());

    // An atlas without any graphic has no texture: the queue is dropped without drawing.
    Quarn_TexturAtlas leer;
    ZeichenDurchgang d(1.0f, ZeichenDurchgang::FARBE, TVektor(0, 0, 0));
    const float e[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    r.AddSegment(d, &leer, kGrafik, Segment(e, TAlphaFarbe(1, 1, 1, 1)));
    r.Zeichne();
    EXPECT_EQ(geraet->Anzahl(Op::ZeichneIndiziert), 0u);
    EXPECT_TRUE(r.GetWarteschlange().empty());
    EXPECT_EQ(r.GetAtlas(), nullptr);
}

TEST_F(WurmRendererTest, ObjekteKommenUndGehenMitDemRenderer)
{
    // Taken with both atlases alive, so the sampler and blend they share are already counted and
    // the difference is the renderer's own.
    const size_t vorher = Lebende();
    {
        WurmRenderer r;
        // Quad vertices and indices, instances, input, vertex shader, two pixel shaders, two programs.
        EXPECT_EQ(Lebende(), vorher + 9);
        ASSERT_NE(r.instanzBuffer, nullptr);
        // Room for exactly one chunk of 500 records at 112 bytes; larger queues reuse the same
        // buffer.
        EXPECT_EQ(r.instanzBuffer->groesse, 56000u);
        EXPECT_EQ(r.instanzBuffer->flags & 0x300u, 0x300u);
        EXPECT_EQ(r.quadVertices->flags & 0x300u, 0u);
        EXPECT_NE(r.vertexShader->geraetShader, 0u);
        EXPECT_NE(r.farbe.pixelShader->geraetShader, 0u);
        EXPECT_NE(r.normale.pixelShader->geraetShader, 0u);
    }
    EXPECT_EQ(Lebende(), vorher);

    // Without a draw context nothing is made or read, and a flush only empties the queue.
    SetZeichenKontext(nullptr);
    // Reading a shader from here would fail, so a constructor that gets through shows that no file
    // was opened.
    AnwendungsOrdner nirgends("/nonexistent-folder");
    WurmRenderer ohne;
    EXPECT_EQ(ohne.instanzBuffer, nullptr);
    ZeichenDurchgang d(1.0f, ZeichenDurchgang::FARBE, TVektor(0, 0, 0));
    const float e[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    ohne.AddSegment(d, atlas.get(), kGrafik, Segment(e, TAlphaFarbe(1, 1, 1, 1)));
    ohne.Zeichne();
    EXPECT_TRUE(ohne.GetWarteschlange().empty());
}

TEST_F(WurmRendererTest, FehlendeShaderdateiWirft)
{
    const char* dateien[] = {WurmRenderer::VertexShaderDatei, WurmRenderer::FarbShaderDatei,
                             WurmRenderer::NormalShaderDatei};
    for (const char* fehlt : dateien)
    {
        TestOrdner t;
        // copy_file does not create missing directories, so the folder must exist before the
        // shaders are copied into it.
        std::filesystem::create_directories(t.pfad / "Daten");
        // Copies two of the three files and leaves out the one under test, so the message must
        // name that very file.
        for (const char* datei : dateien)
            if (datei != fehlt)
                std::filesystem::copy_file(std::filesystem::path(TELLWICK_QUELLE) / datei, t.pfad / datei);
        AnwendungsOrdner hier(t.pfad);
        const size_t vorher = Lebende();
        try
        {
            WurmRenderer r;
            ADD_FAILURE() << "no exception without " << fehlt;
        }
        catch (const Quarn_Ausnahme& a)
        {
            EXPECT_EQ(a.meldung, std::string("Shadercode \"") + fehlt + "\" not readable.");
            EXPECT_EQ(a.funktion, "Logik::WurmRenderer::WurmRenderer");
        }
        // A throwing constructor gets no destructor call, so objects made before the failed read
        // have to be released on the way out.
        EXPECT_EQ(Lebende(), vorher);
    }
}

TEST_F(WurmRendererTest, KaputterShaderWirdGemeldetUndZeichnetNichts)
{
    TestOrdner t;
    std::filesystem::create_directories(t.pfad / "Daten");
    for (const char* datei : {WurmRenderer::VertexShaderDatei, WurmRenderer::NormalShaderDatei})
        std::filesystem::copy_file(std::filesystem::path(TELLWICK_QUELLE) / datei, t.pfad / datei);
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the renderer reads it.
    std::ofstream(t.pfad / WurmRenderer::FarbShaderDatei) << "$rein float4 a;\n$main() { kaputt( }\n";
    AnwendungsOrdner hier(t.pfad);
    // Has to exist before the renderer, whose constructor compiles the shaders and reports the
    // failure.
    LogMitschnitt log;
    WurmRenderer r;
    bool gemeldet = false;
    for (const auto& z : log.zeilen)
        gemeldet |= !z.empty() && z[0] == '!';
    EXPECT_TRUE(gemeldet);
    // Unlike a missing file, source that fails to compile does not throw: the object stays, with
    // device handle 0, and a flush that needs it draws nothing.
    EXPECT_EQ(r.farbe.pixelShader->geraetShader, 0u);
    ZeichenDurchgang d(1.0f, ZeichenDurchgang::FARBE, TVektor(0, 0, 0));
    const float e[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    r.AddSegment(d, atlas.get(), kGrafik, Segment(e, TAlphaFarbe(1, 1, 1, 1)));
    geraet->Vergiss();
    r.Zeichne();
    EXPECT_EQ(geraet->Anzahl(Op::ZeichneIndiziert), 0u);
    EXPECT_TRUE(r.GetWarteschlange().empty());
    // The normal program is unaffected.
    r.AddSegment(d, normalen.get(), kGrafik, Segment(e, TAlphaFarbe(1, 1, 1, 1)));
    r.Zeichne();
    // No reset is needed in between, since the failed colour flush added no draw to the count.
    EXPECT_EQ(geraet->Anzahl(Op::ZeichneIndiziert), 1u);
}

TEST_F(WurmRendererTest, DieGrafikverwaltungBesitztEinen)
{
    const size_t vorher = Lebende();
    {
        GrafikVerwaltung g(64);
        ASSERT_NE(g.wurmRenderer, nullptr);
        EXPECT_NE(g.wurmRenderer->instanzBuffer, nullptr);
    }
    // Destroying the manager must release the renderer's device objects along with its own.
    EXPECT_EQ(Lebende(), vorher);
    AnwendungsOrdner nirgends("/nonexistent-folder");
    // The manager lets the renderer's exception through, so it cannot be made without readable
    // shader files.
    EXPECT_THROW(GrafikVerwaltung(64), Quarn_Ausnahme);
}
} // namespace
