// FensterWindowTest.cpp -- the screen with a real GLFW window and GL context under an X server.
#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Kern/Quarn_System.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "LogMitschnitt.h"
#include "Quarn_GlfwFensterSystem.h"

namespace
{
class FensterTest : public ::testing::Test
{
protected:
    LogMitschnitt log;
    int signale = 0;
    boost::signals2::connection verbindung;

    void SetUp() override
    {
        gScreen.SetFensterSystem(&gGlfwFensterSystem);
        verbindung = gScreen.darstellungGeaendert.connect([this] { ++signale; });
        gSystem.beenden = false;
    }
    void TearDown() override
    {
        verbindung.disconnect();
        if (gScreen.initialisiert)
            gScreen.Schliessen();
    }
    // The back buffer's pixel (x, y) after clearing it to a colour.
    uint32_t LeereUndLies(float r, float g, float b, int x, int y)
    {
        Quarn_ZeichenKontext* k = gScreen.kontext;
        k->SetRenderZiel(nullptr);
        k->Leeren(1, {r, g, b, 1});
        std::vector<uint32_t> bild(size_t(gScreen.modus.breite) * gScreen.modus.hoehe);
        TBereich ziel;
        ziel.pixel = reinterpret_cast<uint8_t*>(bild.data());
        ziel.breite = uint32_t(gScreen.modus.breite);
        ziel.hoehe = uint32_t(gScreen.modus.hoehe);
        ziel.pitch = ziel.breite * 4;
        k->LiesBildschirmInhalt(ziel);
        k->Praesentiere();
        return bild[size_t(y) * gScreen.modus.breite + x];
    }
    // What the log said, for the message of a failed assertion.
    std::string Protokoll() const
    {
        std::string text;
        for (const auto& zeile : log.zeilen)
            text += zeile + "\n";
        return text;
    }
    // The window lies in the middle of the X server's screen.
    static void PruefeZentriert(int breite, int hoehe)
    {
        const GLFWvidmode* desktop = glfwGetVideoMode(glfwGetPrimaryMonitor());
        ASSERT_TRUE(desktop);
        int x = -1, y = -1;
        glfwGetWindowPos(gGlfwFensterSystem.Fenster(), &x, &y);
        EXPECT_EQ((desktop->width - breite) / 2, x);
        EXPECT_EQ((desktop->height - hoehe) / 2, y);
    }
    static void Pumpe()
    {
        for (int i = 0; i < 5; ++i)
            gSystem.EreignisPumpe();
    }
};
} // namespace

TEST_F(FensterTest, FensterMitGlKontextZeichnetUndPraesentiert)
{
    ASSERT_TRUE(gScreen.Init("Tellwick Test", {320, 240, 0, 0}, 2 | Quarn_Screen3D::FLAG_VSYNC)) << Protokoll();
    ASSERT_TRUE(gScreen.kontext);
    ASSERT_TRUE(gScreen.nativesFenster);
    EXPECT_FALSE(fullscreen.boolWert);
    EXPECT_EQ(320, gScreen.kontext->zielBreite);
    EXPECT_EQ(0xFF00FF00u, LeereUndLies(0, 1, 0, 319, 239));
    Pumpe();
    int b = 0, h = 0;
    glfwGetWindowSize(gGlfwFensterSystem.Fenster(), &b, &h);
    EXPECT_EQ(320, b);
    EXPECT_EQ(240, h);
}

TEST_F(FensterTest, GroessenWechselSetztEinmalZurueck)
{
    ASSERT_TRUE(gScreen.Init("t", {320, 240, 0, 0}, 2)) << Protokoll();
    gScreen.AendereDarstellung({400, 300, 0, 0}, false, false);
    Pumpe();
    EXPECT_EQ(1, signale);
    EXPECT_EQ(400, gScreen.kontext->zielBreite);
    EXPECT_EQ(300, gScreen.kontext->viewport.hoehe);
    EXPECT_EQ(400, displaywidth.intWert);
    EXPECT_FALSE(vsync.boolWert);
    int b = 0, h = 0;
    glfwGetWindowSize(gGlfwFensterSystem.Fenster(), &b, &h);
    EXPECT_EQ(400, b);
    EXPECT_EQ(300, h);
    EXPECT_EQ(0xFF0000FFu, LeereUndLies(0, 0, 1, 399, 299));
    // The size the window reports back changes nothing more.
    EXPECT_EQ(1, signale);
}

TEST_F(FensterTest, VollbildUndZurueck)
{
    // Near the X server's only mode: a much smaller window has the empty mode as its nearest.
    ASSERT_TRUE(gScreen.Init("t", {1200, 700, 0, 0}, 2)) << Protokoll();
    const auto modi = gScreen.GetBildschirmModi(0, 0);
    ASSERT_FALSE(modi.empty());
    gScreen.AendereDarstellung(gScreen.modus, true, true);
    Pumpe();
    EXPECT_EQ(1, signale);
    EXPECT_TRUE(gScreen.vollbildAktiv);
    EXPECT_TRUE(gGlfwFensterSystem.AufMonitor());
    EXPECT_TRUE(fullscreen.boolWert);
    // The nearest listed mode of the X server's screen.
    EXPECT_EQ(modi.back().breite, gScreen.modus.breite);
    EXPECT_EQ(0xFFFF0000u, LeereUndLies(1, 0, 0, gScreen.modus.breite - 1, gScreen.modus.hoehe - 1));
    gScreen.AendereDarstellung({320, 240, 0, 0}, false, true);
    Pumpe();
    EXPECT_EQ(2, signale);
    EXPECT_FALSE(gScreen.vollbildAktiv);
    EXPECT_FALSE(gGlfwFensterSystem.AufMonitor());
    EXPECT_FALSE(fullscreen.boolWert);
    // Back in a window, centred as a windowed start is, not with its title bar off the screen's top left.
    PruefeZentriert(320, 240);
}

TEST_F(FensterTest, FensterStartIstZentriert)
{
    ASSERT_TRUE(gScreen.Init("t", {320, 240, 0, 0}, 2)) << Protokoll();
    Pumpe();
    PruefeZentriert(320, 240);
}

// A new size is a change of mode: the window is centred again wherever it stood, also where it grew past the screen's
// edge. A change that keeps the size leaves a window where the player put it.
TEST_F(FensterTest, NeueGroesseZentriertDasFenster)
{
    ASSERT_TRUE(gScreen.Init("t", {320, 240, 0, 0}, 2)) << Protokoll();
    const GLFWvidmode* desktop = glfwGetVideoMode(glfwGetPrimaryMonitor());
    ASSERT_TRUE(desktop);
    ASSERT_GE(desktop->width, 640);
    ASSERT_GE(desktop->height, 480);
    GLFWwindow* f = gGlfwFensterSystem.Fenster();
    struct
    {
        int x, y, breite, hoehe;
    } const faelle[] = {{10, 20, 400, 300},
                        {10, 20, 320, 240},
                        {desktop->width - 400, desktop->height - 300, 640, 480}};
    for (const auto& fall : faelle)
    {
        SCOPED_TRACE(fall.breite);
        glfwSetWindowPos(f, fall.x, fall.y);
        Pumpe();
        gScreen.AendereDarstellung({fall.breite, fall.hoehe, 0, 0}, false, false);
        Pumpe();
        PruefeZentriert(fall.breite, fall.hoehe);
    }
    glfwSetWindowPos(f, 10, 20);
    Pumpe();
    gScreen.AendereDarstellung(gScreen.modus, false, true);
    Pumpe();
    int x = -1, y = -1;
    glfwGetWindowPos(f, &x, &y);
    EXPECT_EQ(10, x);
    EXPECT_EQ(20, y);
}

TEST_F(FensterTest, ReinitvideoNimmtDieAnzeigeVariablen)
{
    ASSERT_TRUE(gScreen.Init("t", {320, 240, 0, 0}, 2)) << Protokoll();
    displaywidth.SetInt(480);
    displayheight.SetInt(360);
    fullscreen.SetBool(false);
    vsync.SetBool(true);
    gKonsole.FuehreAus("reinitvideo");
    Pumpe();
    EXPECT_EQ(1, signale);
    EXPECT_EQ(480, gScreen.modus.breite);
    EXPECT_TRUE(gScreen.flags & Quarn_Screen3D::FLAG_VSYNC);
    int b = 0, h = 0;
    glfwGetWindowSize(gGlfwFensterSystem.Fenster(), &b, &h);
    EXPECT_EQ(480, b);
    EXPECT_EQ(360, h);
}

TEST_F(FensterTest, FokusMinimierenUndSchliessenUeberDieRueckrufe)
{
    ASSERT_TRUE(gScreen.Init("t", {320, 240, 0, 0}, 2)) << Protokoll();
    std::vector<bool> eingabe;
    gScreen.eingabeFokus = [&eingabe](bool f) { eingabe.push_back(f); };
    // Xvfb without a window manager sends no focus or iconify events: the callbacks are called as GLFW would.
    gScreen.FensterFokus(false);
    EXPECT_EQ(Quarn_System::OhneFokus, gSystem.praesenz);
    gScreen.FensterMinimiert(true);
    EXPECT_EQ(Quarn_System::Minimiert, gSystem.praesenz);
    gScreen.FensterMinimiert(false);
    gScreen.FensterFokus(true);
    EXPECT_EQ(Quarn_System::Vorne, gSystem.praesenz);
    EXPECT_EQ((std::vector<bool>{false, false, true, true}), eingabe);
    gScreen.eingabeFokus = nullptr;
    EXPECT_FALSE(gSystem.beenden);
    gScreen.FensterSchliessen();
    EXPECT_TRUE(gSystem.beenden);
    gSystem.beenden = false;
}

TEST_F(FensterTest, MauszeigerModi)
{
    ASSERT_TRUE(gScreen.Init("t", {320, 240, 0, 0}, 2)) << Protokoll();
    GLFWwindow* f = gGlfwFensterSystem.Fenster();
    gScreen.SetMauszeigerModus(0);
    EXPECT_EQ(GLFW_CURSOR_HIDDEN, glfwGetInputMode(f, GLFW_CURSOR));
    gScreen.SetMauszeigerModus(3);
    EXPECT_EQ(GLFW_CURSOR_DISABLED, glfwGetInputMode(f, GLFW_CURSOR));
    gScreen.SetMauszeigerModus(7); // refused by GLFW, nothing changes
    EXPECT_EQ(GLFW_CURSOR_DISABLED, glfwGetInputMode(f, GLFW_CURSOR));
    gScreen.SetMauszeigerModus(1);
    EXPECT_EQ(GLFW_CURSOR_NORMAL, glfwGetInputMode(f, GLFW_CURSOR));
}
