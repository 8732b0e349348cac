// EingabeWindowTest.cpp -- keys, motion and clicks injected with XTest reach a receiver through
// the real back ends on an X server (run under xvfb-run).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "OrvixProtokoll.h"
#include "SystemEingabe.h"

namespace
{

class EingabeFenster : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(glfwInit()); }
    static void TearDownTestSuite() { glfwTerminate(); }

    void SetUp() override
    {
        glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
        fenster = glfwCreateWindow(640, 480, "Eingabe", nullptr, nullptr);
        ASSERT_NE(fenster, nullptr);
        anzeige = glfwGetX11Display();
        glfwShowWindow(fenster);
        glfwGetWindowPos(fenster, &fx, &fy);
        // Without a window manager the keyboard follows the pointer: put it inside.
        XTestFakeMotionEvent(anzeige, -1, fx + 10, fy + 10, 0);
        XSync(anzeige, False);
        Pumpe(nullptr, 100);
        gOrvixLog.clear();
        Orvix::InputSystem::SetLogCallback(OrvixLogMerken);
        Orvix::InputSystem::SetBackEnd(ErzeugeSystemEingabe);
    }
    void TearDown() override
    {
        delete Orvix::InputSystem::GetInstance();
        Orvix::InputSystem::SetBackEnd(nullptr);
        Orvix::InputSystem::SetLogCallback(nullptr);
        unsetenv("TELLWICK_EINGABE");
        if (fenster)
            glfwDestroyWindow(fenster);
    }

    // Polls the window and runs the input system's frames for a while, and three frames at least: what was sent is
    // with the server after the first sync, and GLFW hands its part to the next frame, however busy the machine.
    void Pumpe(Orvix::InputSystem* sys, int ms)
    {
        auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (int frame = 0; frame < 3 || std::chrono::steady_clock::now() < ende; ++frame)
        {
            XSync(anzeige, False);
            if (sys)
                sys->Update();
            glfwPollEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    void Taste(KeySym sym, bool runter) { XTestFakeKeyEvent(anzeige, XKeysymToKeycode(anzeige, sym), runter, 0); }
    Orvix::InputSystem* Starte()
    {
        if (!Orvix::InputSystem::Initialize(fenster))
            return nullptr;
        auto* sys = Orvix::InputSystem::GetInstance();
        Pumpe(sys, 50); // the devices' first frame
        sys->handler = &h;
        h.aufrufe.clear();
        return sys;
    }
    bool Hat(const std::string& aufruf) const
    {
        return std::find(h.aufrufe.begin(), h.aufrufe.end(), aufruf) != h.aufrufe.end();
    }

    GLFWwindow* fenster = nullptr;
    Display* anzeige = nullptr;
    int fx = 0, fy = 0;
    Protokoll h;
};

TEST_F(EingabeFenster, WithoutDevInputXInput2IsChosenAndIdleXTestDevicesAreLeftOut)
{
    auto* sys = Starte();
    ASSERT_NE(sys, nullptr);
    // Xvfb's own mouse and keyboard; its XTEST devices count only once they deliver input.
    EXPECT_EQ(gOrvixLog, (std::vector<std::string>{"Orvix instance created.",
                                                   "Orvix: using xi2 input, 1 mice, 1 keyboards, 0 pads"}));
}

TEST_F(EingabeFenster, GlfwBackEndDeliversKeysMotionAndClicks)
{
    setenv("TELLWICK_EINGABE", "glfw", 1);
    auto* sys = Starte();
    ASSERT_NE(sys, nullptr);
    EXPECT_EQ(gOrvixLog.back(), "Orvix: using glfw input, 1 mice, 1 keyboards, 0 pads");
    sys->GetDigitalChannel(1).AddButton(sys->GetFirstKeyboard()->id, 0x1E);

    Taste(XK_a, true);
    XTestFakeMotionEvent(anzeige, -1, fx + 50, fy + 40, 0);
    XTestFakeButtonEvent(anzeige, 1, True, 0);
    Taste(XK_Right, true);
    Taste(XK_Right, false);
    XTestFakeButtonEvent(anzeige, 1, False, 0);
    XTestFakeButtonEvent(anzeige, 4, True, 0);
    XTestFakeButtonEvent(anzeige, 4, False, 0);
    Pumpe(sys, 300);

    EXPECT_TRUE(Hat("Key 1 30 down"));
    EXPECT_TRUE(Hat("Unicode 1 97"));
    EXPECT_TRUE(Hat("Move 0 50 40"));
    EXPECT_TRUE(Hat("Button 0 0 down"));
    EXPECT_TRUE(Hat("Button 0 0 up"));
    EXPECT_TRUE(Hat("Key 1 205 down"));
    EXPECT_TRUE(Hat("Key 1 205 up"));
    EXPECT_TRUE(Hat("Wheel 0 120"));
    EXPECT_TRUE(sys->GetDigitalChannel(1).state);
    EXPECT_EQ(sys->GetFirstMouse()->GetMouseX(), 50.0f);

    // Losing the focus releases the held A.
    sys->SetFocus(false);
    EXPECT_FALSE(sys->GetFirstKeyboard()->IsKeyDown(0x1E));
    EXPECT_FALSE(sys->GetDigitalChannel(1).state);
    Taste(XK_a, false);
    Pumpe(sys, 50);
}

// The grab hides the pointer and keeps it inside the window where it is: a warp (a tablet, a remote desktop,
// xdotool) puts the game's mouse where it points, a mouse pushed past the edge stops there, and it moves back
// from the edge at once, without a dead stretch.
TEST_F(EingabeFenster, GrabConfinesTheHiddenPointerAndTheMouseSitsWhereItIs)
{
    for (const char* art : {"glfw", "xi2"})
    {
        SCOPED_TRACE(art);
        setenv("TELLWICK_EINGABE", art, 1);
        auto* sys = Starte();
        ASSERT_NE(sys, nullptr);
        int breite = 0, hoehe = 0;
        glfwGetWindowSize(fenster, &breite, &hoehe);
        sys->SetMouseGrab(true);
        ASSERT_TRUE(sys->IsGrabbed());
        EXPECT_EQ(glfwGetInputMode(fenster, GLFW_CURSOR), GLFW_CURSOR_HIDDEN);
        Pumpe(sys, 100);
        const auto zeiger = [&] {
            Window wurzel = 0, kind = 0;
            int rx = 0, ry = 0, wx = 0, wy = 0;
            unsigned maske = 0;
            XQueryPointer(anzeige, glfwGetX11Window(fenster), &wurzel, &kind, &rx, &ry, &wx, &wy, &maske);
            return std::pair{wx, wy};
        };

        XTestFakeMotionEvent(anzeige, -1, fx + 200, fy + 150, 0);
        Pumpe(sys, 200);
        EXPECT_EQ(sys->GetFirstMouse()->GetMouseX(), 200.0f);
        EXPECT_EQ(sys->GetFirstMouse()->GetMouseY(), 150.0f);
        EXPECT_EQ(zeiger(), (std::pair{200, 150})) << "the pointer stays where it was put";

        XTestFakeRelativeMotionEvent(anzeige, 12, -5, 0);
        Pumpe(sys, 200);
        EXPECT_EQ(sys->GetFirstMouse()->GetMouseX(), 212.0f);
        EXPECT_EQ(sys->GetFirstMouse()->GetMouseY(), 145.0f);

        // Past the right and the bottom edge: the pointer stops inside the window, and so does the mouse.
        XTestFakeRelativeMotionEvent(anzeige, 2 * breite, 2 * hoehe, 0);
        Pumpe(sys, 200);
        EXPECT_EQ(zeiger(), (std::pair{breite - 1, hoehe - 1}));
        EXPECT_EQ(sys->GetFirstMouse()->GetMouseX(), float(breite - 1));
        XTestFakeRelativeMotionEvent(anzeige, -30, -20, 0);
        Pumpe(sys, 200);
        EXPECT_EQ(sys->GetFirstMouse()->GetMouseX(), float(breite - 31));
        EXPECT_EQ(sys->GetFirstMouse()->GetMouseY(), float(hoehe - 21));

        // Let go, the pointer is shown and leaves the window freely.
        sys->SetMouseGrab(false);
        EXPECT_EQ(glfwGetInputMode(fenster, GLFW_CURSOR), GLFW_CURSOR_NORMAL);
        XTestFakeRelativeMotionEvent(anzeige, 100, 0, 0);
        XSync(anzeige, False);
        EXPECT_EQ(zeiger().first, breite + 69);
        delete sys;
        XTestFakeMotionEvent(anzeige, -1, fx + 10, fy + 10, 0);
        Pumpe(nullptr, 50);
    }
}

TEST_F(EingabeFenster, GlfwMouseKeepsMovingInMultiDeviceMode)
{
    setenv("TELLWICK_EINGABE", "glfw", 1);
    auto* sys = Starte();
    ASSERT_NE(sys, nullptr);
    sys->SetMultiDeviceMode(true);
    XTestFakeMotionEvent(anzeige, -1, fx + 100, fy + 100, 0);
    Pumpe(sys, 150);
    float x0 = sys->GetFirstMouse()->GetMouseX();
    XTestFakeMotionEvent(anzeige, -1, fx + 130, fy + 100, 0);
    Pumpe(sys, 150);
    EXPECT_EQ(sys->GetFirstMouse()->GetMouseX() - x0, 30.0f);
    EXPECT_TRUE(Hat("Move 0 " + Protokoll::F(x0 + 30.0f) + " " + Protokoll::F(sys->GetFirstMouse()->GetMouseY())));
}

TEST_F(EingabeFenster, Xi2BackEndSplitsDevicesBySource)
{
    setenv("TELLWICK_EINGABE", "xi2", 1);
    auto* sys = Starte();
    ASSERT_NE(sys, nullptr);
    EXPECT_EQ(gOrvixLog.back(), "Orvix: using xi2 input, 1 mice, 1 keyboards, 0 pads");
    sys->SetMultiDeviceMode(true);

    Taste(XK_a, true);
    Taste(XK_a, false);
    XTestFakeButtonEvent(anzeige, 3, True, 0);
    XTestFakeButtonEvent(anzeige, 3, False, 0);
    Pumpe(sys, 300);
    float x0 = sys->GetFirstMouse()->GetMouseX(), y0 = sys->GetFirstMouse()->GetMouseY();
    XTestFakeRelativeMotionEvent(anzeige, 7, -3, 0);
    Pumpe(sys, 200);
    EXPECT_EQ(sys->GetFirstMouse()->GetMouseX() - x0, 7.0f);
    EXPECT_EQ(sys->GetFirstMouse()->GetMouseY() - y0, -3.0f);
    std::string kb = std::to_string(sys->GetFirstKeyboard()->id);
    std::string maus = std::to_string(sys->GetFirstMouse()->id);
    EXPECT_TRUE(Hat("Key " + kb + " 30 down"));
    EXPECT_TRUE(Hat("Unicode " + kb + " 97"));
    EXPECT_TRUE(Hat("Key " + kb + " 30 up"));
    EXPECT_TRUE(Hat("Button " + maus + " 1 down"));
    EXPECT_TRUE(Hat("Button " + maus + " 1 up"));
    // The XTEST devices joined with their first input, as devices plugged in while running do.
    EXPECT_EQ(sys->GetMouseCount(), 2u);
    EXPECT_EQ(sys->GetKeyboardCount(), 2u);
    EXPECT_NE(std::find(gOrvixLog.begin(), gOrvixLog.end(), "Orvix: device \"Virtual core XTEST keyboard\" connected"),
              gOrvixLog.end());

    // Raw events reach every client: unfocused, the game ignores them.
    sys->SetFocus(false);
    h.aufrufe.clear();
    Taste(XK_b, true);
    Taste(XK_b, false);
    Pumpe(sys, 200);
    EXPECT_TRUE(h.aufrufe.empty());
}

// In multi-mouse mode each mouse moves its own cursor by its raw movements. A pointer put on a point (a remote
// desktop, xdotool) reports no movement: its device's cursor goes there all the same, so a click that follows
// lands where the pointer is, also the first one after the mode came on. The other mouse stays where it is, and
// raw movements still move only their own mouse.
TEST_F(EingabeFenster, Xi2MultiDeviceModeTakesAPointerPutOnAPoint)
{
    setenv("TELLWICK_EINGABE", "xi2", 1);
    auto* sys = Starte();
    ASSERT_NE(sys, nullptr);
    ASSERT_EQ(sys->GetMouseCount(), 1u);
    const Orvix::Mouse* andere = sys->GetMouse(0);
    // The XTEST pointer joins with its first movement, as a second mouse, before the mode is on.
    XTestFakeRelativeMotionEvent(anzeige, 3, 2, 0);
    Pumpe(sys, 200);
    ASSERT_EQ(sys->GetMouseCount(), 2u);
    const Orvix::Mouse* xtest = sys->GetMouse(0) == andere ? sys->GetMouse(1) : sys->GetMouse(0);
    sys->SetMultiDeviceMode(true);
    Pumpe(sys, 50);
    const float vorherX = andere->GetMouseX(), vorherY = andere->GetMouseY();
    // A warp, as xdotool's "mousemove" makes one, has no raw event at all; it is the device's that moved last.
    XWarpPointer(anzeige, None, glfwGetX11Window(fenster), 0, 0, 0, 0, 333, 222);
    Pumpe(sys, 150);
    EXPECT_EQ(xtest->GetMouseX(), 333.0f);
    EXPECT_EQ(xtest->GetMouseY(), 222.0f);
    // XTEST's absolute moves have raw values that are the point.
    for (const auto& [x, y] : {std::pair{200, 150}, std::pair{20, 300}, std::pair{20, 300}, std::pair{450, 40}})
    {
        XTestFakeMotionEvent(anzeige, -1, fx + x, fy + y, 0);
        Pumpe(sys, 150);
        EXPECT_EQ(xtest->GetMouseX(), float(x));
        EXPECT_EQ(xtest->GetMouseY(), float(y));
    }
    XTestFakeRelativeMotionEvent(anzeige, 7, -4, 0);
    Pumpe(sys, 150);
    EXPECT_EQ(xtest->GetMouseX(), 457.0f);
    EXPECT_EQ(xtest->GetMouseY(), 36.0f);
    EXPECT_EQ(andere->GetMouseX(), vorherX);
    EXPECT_EQ(andere->GetMouseY(), vorherY);
}

} // namespace
