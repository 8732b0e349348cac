// RendererGpuTest.cpp -- whole frames of the renderer on GL, read back: a point light over the floor, a wall's
// shadow at every shadow level, and what the normal and relief pictures change. The frames are kept as PNG files
// in the build folder.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "LogMitschnitt.h"
#include "Quarn_EglGeraet.h"
#include "RendererTestHilfe.h"
#include "TestDatei.h"
#include "TileTestUmgebung.h"
#include "Welt/Welt.h"

using namespace Logik;

namespace
{
constexpr int RENDER_B = 256, RENDER_H = 256;
// Cells of "boden.png": floor, wall, floor whose normal leans towards +x, floor raised half a tile.
constexpr uint32_t kBoden = 0xFFC0C0C0u, kWand = 0xFF808080u;
const char* kTiles = R"(<tiles>
  <tile id="0"><grafik bild="boden.png" x="4" y="0"/></tile>
  <tile><grafik bild="boden.png" x="0" y="0"/></tile>
  <tile><grafik bild="boden.png" x="1" y="0"/><blockiertLicht/><schattenSkal skal="1.0"/></tile>
  <tile><grafik bild="boden.png" x="2" y="0"/></tile>
  <tile><grafik bild="boden.png" x="3" y="0"/><blockiertLicht/><schattenSkal skal="1.0"/></tile>
</tiles>)";

class RendererGlTest : public ::testing::Test
{
protected:
    std::unique_ptr<Quarn_ZeichenKontext> kontext;
    std::unique_ptr<TileTestUmgebung> tiles;
    std::unique_ptr<RendererUmgebung> umgebung;
    std::unique_ptr<Welt> welt;

    void SetUp() override
    {
        GeraetModus m;
        m.breite = RENDER_B;
        m.hoehe = RENDER_H;
        auto geraet = Quarn_EglGeraet::Erzeuge(m);
        ASSERT_TRUE(geraet) << "no surfaceless EGL context";
        kontext = std::make_unique<Quarn_ZeichenKontext>(std::move(geraet),
                                                         Quarn_Darstellungsmodus{RENDER_B, RENDER_H, 0, 0}, 0);
        SetZeichenKontext(kontext.get());
        umgebung = std::make_unique<RendererUmgebung>(RENDER_B, RENDER_H);
        tiles = std::make_unique<TileTestUmgebung>();
        const auto& o = tiles->ordner.pfad;
        const auto zelle = [](uint32_t x, uint32_t y, uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3) {
            (void)y;
            const uint32_t z = x / 64;
            return z == 0 ? w0 : z == 1 ? w1 : z == 2 ? w2 : z == 3 ? w3 : 0u;
        };
        SchreibeTestBild(o / "boden.png", 320, 64,
                         [&](uint32_t x, uint32_t y) { return zelle(x, y, kBoden, kWand, kBoden, kBoden); });
        // Normals: flat, flat, leaning towards +x (0.7, 0, 0.7), flat.
        SchreibeTestBild(o / "boden_nm.png", 320, 64, [&](uint32_t x, uint32_t y) {
            return zelle(x, y, 0xFF8080FFu, 0xFF8080FFu, 0xFFD980D9u, 0xFF8080FFu);
        });
        // Heights: the wall one tile, the raised floor half a tile.
        SchreibeTestBild(o / "boden_rl.png", 320, 64, [&](uint32_t x, uint32_t y) {
            return zelle(x, y, 0xFF000000u, 0xFFFFFFFFu, 0xFF000000u, 0xFF808080u);
        });
        tiles->Lade(kTiles);
        KopiereRendererDaten(o);
        gBildEffektVerwaltung = new BildEffektVerwaltung;
        welt = std::make_unique<Welt>();
        welt->karte.SetGroesse(16, 16);
        for (Zelle& z : welt->karte.zellen)
            z.tile[0] = 1;
        welt->karte.umlicht = TFarbe{0.3f, 0.3f, 0.3f};
    }
    void TearDown() override
    {
        welt.reset();
        delete gRenderer;
        gRenderer = nullptr;
        delete gBildEffektVerwaltung;
        gBildEffektVerwaltung = nullptr;
        tiles.reset();
        umgebung.reset();
        SetZeichenKontext(nullptr);
        kontext.reset();
    }

    // The back buffer as it stands.
    std::vector<uint32_t> Lies()
    {
        std::vector<uint32_t> bild(size_t(RENDER_B) * RENDER_H, 0);
        TBereich ziel;
        ziel.pixel = reinterpret_cast<uint8_t*>(bild.data());
        ziel.breite = RENDER_B;
        ziel.hoehe = RENDER_H;
        ziel.pitch = RENDER_B * 4;
        kontext->LiesBildschirmInhalt(ziel);
        return bild;
    }
    // One frame of the whole map (16 pixels per tile) on a fresh renderer, read back and kept as a PNG.
    std::vector<uint32_t> Frame(const std::string& name)
    {
        Renderer r;
        kontext->SetRenderZiel(nullptr);
        kontext->Leeren(1, TAlphaFarbe(1, 0, 1, 1));
        r.Zeichne(welt.get(), TVektor(8, 8, 0), 0.25f, "", {}, Sichtfenster{});
        std::vector<uint32_t> bild = Lies();
        Quarn_Bild png(RENDER_B, RENDER_H, PXFMT_A8R8G8B8, 1);
        for (int y = 0; y < RENDER_H; ++y)
            std::memcpy(png.pixel + size_t(y) * png.pitch, &bild[size_t(y) * RENDER_B], size_t(RENDER_B) * 4);
        png.SpeicherePNG(std::string(TELLWICK_TESTBIN) + "/Renderer_" + name + ".png");
        return bild;
    }
    // The green channel at the centre of a tile.
    static int Gruen(const std::vector<uint32_t>& bild, float x, float y)
    {
        return int((bild[size_t(y * 16.0f) * RENDER_B + size_t(x * 16.0f)] >> 8) & 0xFF);
    }
    void Licht(const Logik::Licht& l) { new TestLicht(welt.get(), l); }
};

TEST_F(RendererGlTest, PunktlichtHellerAmLichtAlsInDerEcke)
{
    Licht(Punktlicht(8.5f, 8.5f, 1.0f, 6.0f));
    const auto bild = Frame("Punktlicht");
    const int amLicht = Gruen(bild, 8.5f, 8.5f), daneben = Gruen(bild, 11.5f, 8.5f), ecke = Gruen(bild, 0.5f, 0.5f);
    EXPECT_GT(amLicht, 150);
    EXPECT_GT(amLicht, daneben + 20);
    EXPECT_GT(daneben, ecke + 20);
    // Out of the light's reach the floor has the ambient light alone: 0.75 x 0.3².
    EXPECT_NEAR(ecke, 0.75 * 0.09 * 255, 3);
    EXPECT_NEAR(Gruen(bild, 15.5f, 15.5f), ecke, 1);
}

TEST_F(RendererGlTest, WandWirftSchattenInAllenStufen)
{
    // A wall one tile high across x = 7, between a light at x = 4.5 and the floor at x = 10.5.
    for (uint32_t y = 5; y <= 11; ++y)
        welt->karte.GetZelle(7, y).tile[4] = 2;
    Licht(Punktlicht(4.5f, 8.5f, 1.5f, 10.0f, 1.0f, true));
    std::vector<int> dahinter, seitlich, davor;
    for (float stufe : {0.0f, 1.0f, 2.0f, 3.0f})
    {
        SCOPED_TRACE(stufe);
        RendererUmgebung::Schatten(stufe);
        const auto bild = Frame("Schatten" + std::to_string(int(stufe)));
        dahinter.push_back(Gruen(bild, 10.5f, 8.5f));
        seitlich.push_back(Gruen(bild, 4.5f, 12.5f));
        davor.push_back(Gruen(bild, 5.5f, 8.5f));
    }
    for (size_t i = 1; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        // Behind the wall the floor falls to about the ambient level; elsewhere the light is unchanged.
        EXPECT_LT(dahinter[i], dahinter[0] - 15);
        EXPECT_NEAR(seitlich[i], seitlich[0], 3);
        EXPECT_NEAR(davor[i], davor[0], 3);
    }
}

TEST_F(RendererGlTest, NormaleUndReliefAendernDasLicht)
{
    RendererUmgebung::Schatten(0.0f);
    Licht(Punktlicht(8.5f, 8.5f, 1.0f, 6.0f));
    const int flach = Gruen(Frame("Flach"), 10.5f, 8.5f);
    // A normal leaning away from the light darkens the point; leaning towards it brightens it.
    welt->karte.GetZelle(10, 8).tile[0] = 3;
    welt->karte.GetZelle(6, 8).tile[0] = 3;
    const auto geneigt = Frame("Normale");
    EXPECT_LT(Gruen(geneigt, 10.5f, 8.5f), flach - 20);
    EXPECT_GT(Gruen(geneigt, 6.5f, 8.5f), flach + 20);
    // Raised half a tile, the point sees the light at a flatter angle.
    welt->karte.GetZelle(10, 8).tile[0] = 1;
    welt->karte.GetZelle(6, 8).tile[0] = 1;
    welt->karte.GetZelle(10, 8).tile[4] = 4;
    const int erhoben = Gruen(Frame("Relief"), 10.5f, 8.5f);
    EXPECT_LT(erhoben, flach - 5);
}

// A storm of lights is shaded at half the view's size: the frame looks as when every light is drawn whole, and a
// scene changes picture only past a gap, so lights coming and going near the edge do not flip it every frame.
TEST_F(RendererGlTest, VieleLichterWerdenHalbGezeichnetUndSehenAusWieGanze)
{
    // A wall casting a shadow and floor leaning towards +x, so that the light has edges a coarse picture would blur.
    for (uint32_t y = 5; y <= 11; ++y)
        welt->karte.GetZelle(11, y).tile[4] = 2;
    welt->karte.GetZelle(9, 12).tile[0] = 3;
    welt->karte.GetZelle(4, 5).tile[0] = 3;
    RendererUmgebung::Schatten(2.0f);
    // Lamps of reach 7 at height 1.5 each light a square of 13.7 tiles, near 0.7 of the 16 x 16-tile view. Six cast
    // shadows, within what a level may shadow at once; the other four stand further left, where their light stops
    // short of the ground behind the wall.
    std::vector<TestLicht*> lampen;
    for (int i = 0; i < 10; ++i)
    {
        const bool schatten = i < 6;
        const float x = schatten ? 6.0f + 0.3f * float(i) : 2.0f + 0.3f * float(i - 6);
        lampen.push_back(new TestLicht(welt.get(), Punktlicht(x, 8.5f, 1.5f, 7.0f, 0.1f, schatten)));
    }
    const auto zeichne = [&](Renderer& r, size_t an) {
        for (size_t i = 0; i < lampen.size(); ++i)
            lampen[i]->licht.kegel.x = i < an ? 7.0f : 0.0f;
        kontext->SetRenderZiel(nullptr);
        kontext->Leeren(1, TAlphaFarbe(1, 0, 1, 1));
        r.Zeichne(welt.get(), TVektor(8, 8, 0), 0.25f, "", {}, Sichtfenster{});
        return Lies();
    };

    std::vector<uint32_t> ganz, halb;
    {
        Renderer r;
        r.halbesLichtErlaubt = false;
        ganz = zeichne(r, 10);
        EXPECT_FALSE(r.lichtHalb);
    }
    {
        Renderer r;
        halb = zeichne(r, 10);
        EXPECT_TRUE(r.lichtHalb);
    }
    // Lit well above the ambient light, with the wall's shadow: the comparison has something to see.
    ASSERT_GT(Gruen(ganz, 8.5f, 8.5f), Gruen(ganz, 15.5f, 0.5f) + 60);
    ASSERT_GT(Gruen(ganz, 10.5f, 8.5f), Gruen(ganz, 15.5f, 0.5f) + 20);
    ASSERT_LE(Gruen(ganz, 12.5f, 8.5f), Gruen(ganz, 15.5f, 0.5f) + 2);
    size_t verglichen = 0;
    for (float y = 0.5f; y < 16.0f; y += 1.0f)
        for (float x = 0.5f; x < 16.0f; x += 1.0f, ++verglichen)
            EXPECT_NEAR(Gruen(halb, x, y), Gruen(ganz, x, y), 4) << x << ", " << y;
    EXPECT_EQ(verglichen, 256u);
    double summe = 0;
    for (size_t i = 0; i < ganz.size(); ++i)
        summe += std::abs(int((halb[i] >> 8) & 0xFF) - int((ganz[i] >> 8) & 0xFF));
    EXPECT_LT(summe / double(ganz.size()), 1.0);

    // Cut by the view's left edge, 10 lamps are about 6 views, 5 are 3.4 (inside the gap), 3 are 2.1.
    struct Schritt
    {
        size_t lampen;
        bool halb;
    };
    Renderer r;
    const Schritt folge[] = {{5, false}, {10, true}, {5, true}, {3, false}, {5, false}, {0, false}, {10, true}};
    for (const Schritt& s : folge)
    {
        SCOPED_TRACE(s.lampen);
        const auto bild = zeichne(r, s.lampen);
        EXPECT_EQ(r.lichtHalb, s.halb);
        // The lighting effect reads the picture the light was drawn into.
        if (s.lampen == 10)
        {
            EXPECT_EQ(bild, halb);
        }
    }
}

// A shader that does not compile is reported once at the start, and every frame is drawn with what the others
// allow: without shadows when a shadow pass is broken, with the ambient light alone when the light shader is.
TEST_F(RendererGlTest, EinKaputterShaderWirdEinmalGemeldetUndDasLichtBleibtSoweitEsGeht)
{
    for (uint32_t y = 5; y <= 11; ++y)
        welt->karte.GetZelle(7, y).tile[4] = 2;
    Licht(Punktlicht(4.5f, 8.5f, 1.5f, 10.0f, 1.0f, true));
    RendererUmgebung::Schatten(2.0f);
    const std::vector<uint32_t> heil = Frame("Schatten2");
    struct Fall
    {
        const char* datei;
        bool lichtBleibt;
    };
    for (const Fall& f : {Fall{"SchattenWeiter.ps", true}, Fall{"Licht.ps", false}})
    {
        SCOPED_TRACE(f.datei);
        const auto pfad = tiles->ordner.pfad / f.datei;
        const std::string vorher = LiesTestDatei(pfad);
        SchreibeTestDatei(pfad, vorher + "\nfloat4 kaputt( {{{\n");
        LogMitschnitt log;
        std::vector<uint32_t> bild;
        {
            Renderer r;
            for (int i = 0; i < 3; ++i)
            {
                kontext->SetRenderZiel(nullptr);
                kontext->Leeren(1, TAlphaFarbe(1, 0, 1, 1));
                r.Zeichne(welt.get(), TVektor(8, 8, 0), 0.25f, "", {}, Sichtfenster{});
            }
            bild = Lies();
        }
        SchreibeTestDatei(pfad, vorher);
        size_t nichtUebersetzbar = 0, gescheitert = 0;
        for (const std::string& z : log.zeilen)
        {
            nichtUebersetzbar += z.find("nicht übersetzbar") != std::string::npos;
            gescheitert += z.find("Zeichnen gescheitert") != std::string::npos;
        }
        EXPECT_EQ(nichtUebersetzbar, 1u) << ::testing::PrintToString(log.zeilen);
        EXPECT_EQ(gescheitert, 0u) << ::testing::PrintToString(log.zeilen);
        const int ecke = Gruen(heil, 15.5f, 15.5f);
        EXPECT_NEAR(Gruen(bild, 15.5f, 15.5f), ecke, 1);
        if (f.lichtBleibt)
        {
            // Lit as before in front of the wall, and behind it too now: no shadow is cast.
            EXPECT_NEAR(Gruen(bild, 5.5f, 8.5f), Gruen(heil, 5.5f, 8.5f), 3);
            EXPECT_GT(Gruen(bild, 10.5f, 8.5f), Gruen(heil, 10.5f, 8.5f) + 15);
        }
        else
        {
            EXPECT_NEAR(Gruen(bild, 5.5f, 8.5f), ecke, 1);
        }
    }
}
}
