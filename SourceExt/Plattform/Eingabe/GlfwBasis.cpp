// GlfwBasis.cpp -- cursor, window size, grab and pads through GLFW.
#include "GlfwBasis.h"

#include <stdexcept>

#include "GlfwPad.h"

#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

namespace
{
GLFWwindow* PruefeFenster(void* fenster)
{
    if (!fenster)
        throw std::runtime_error("GLFW window is not valid");
    return static_cast<GLFWwindow*>(fenster);
}
} // namespace

GlfwBasis::GlfwBasis(void* f) : fenster(PruefeFenster(f)) { SucheNeuePads(); }

void GlfwBasis::Update()
{
    SucheNeuePads();
    // A window not yet shown, or a pointer another client holds, refuses the confinement: asked again.
    if (IsGrabbed() && !eingesperrt)
        eingesperrt = SperreZeigerEin(true);
    StandardInput::Update();
}

bool GlfwBasis::SperreZeigerEin(bool ein)
{
    Display* anzeige = glfwGetX11Display();
    const Window fensterX = glfwGetX11Window(fenster);
    if (!anzeige || !fensterX)
        return false;
    if (!ein)
    {
        XUngrabPointer(anzeige, CurrentTime);
        XFlush(anzeige);
        return false;
    }
    // GLFW's own connection, so its window keeps receiving the pointer's events as before.
    const int ergebnis = XGrabPointer(anzeige, fensterX, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                                      GrabModeAsync, GrabModeAsync, fensterX, None, CurrentTime);
    XFlush(anzeige);
    return ergebnis == GrabSuccess;
}

void GlfwBasis::SucheNeuePads()
{
    // A pad that comes back gets its old number and device; its reads fail while it is away.
    for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST; ++jid)
    {
        if (bekanntesPad[jid] || !glfwJoystickIsGamepad(jid))
            continue;
        bekanntesPad[jid] = true;
        auto* pad = new Orvix::StandardJoystick(this, padTasten, padAchsen, jid);
        pad->id = NaechsteId();
        AddDevice(pad);
        if (GetDevices().size() > 1)
            Log("Orvix: game pad \"%s\" connected", glfwGetGamepadName(jid));
    }
}

bool GlfwBasis::LiesPad(Orvix::StandardJoystick& pad, Orvix::PadZustand& zustand)
{
    GLFWgamepadstate s;
    if (!glfwGetGamepadState(pad.plattformId, &s))
        return false;
    zustand = PadAusGlfw(s);
    return true;
}

Orvix::StandardMouse* GlfwBasis::NeueMaus()
{
    auto* maus = new Orvix::StandardMouse(this);
    maus->id = NaechsteId();
    float x, y;
    if (GetCursor(x, y))
        maus->SetPosition(x, y);
    AddDevice(maus);
    return maus;
}

Orvix::StandardKeyboard* GlfwBasis::NeueTastatur()
{
    auto* tastatur = new Orvix::StandardKeyboard(this);
    tastatur->id = NaechsteId();
    AddDevice(tastatur);
    return tastatur;
}

bool GlfwBasis::GetCursor(float& x, float& y)
{
    double cx = 0.0, cy = 0.0;
    glfwGetCursorPos(fenster, &cx, &cy);
    x = static_cast<float>(cx);
    y = static_cast<float>(cy);
    return true;
}

void GlfwBasis::SetCursor(float x, float y) { glfwSetCursorPos(fenster, x, y); }

void GlfwBasis::GetFenstergroesse(int& breite, int& hoehe) { glfwGetWindowSize(fenster, &breite, &hoehe); }

void GlfwBasis::FangeCursor(bool fangen)
{
    // Hidden and confined, not disabled: a disabled cursor reports only movement, and an absolute pointer
    // (a tablet, a remote desktop) would then steer the game's cursor somewhere else than it points.
    if (fangen)
    {
        cursorModusVorher = glfwGetInputMode(fenster, GLFW_CURSOR);
        glfwSetInputMode(fenster, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
        eingesperrt = SperreZeigerEin(true);
    }
    else
    {
        eingesperrt = SperreZeigerEin(false);
        glfwSetInputMode(fenster, GLFW_CURSOR,
                         cursorModusVorher == GLFW_CURSOR_DISABLED ? GLFW_CURSOR_NORMAL : cursorModusVorher);
    }
}
