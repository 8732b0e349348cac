// Quarn_GlfwFensterSystem.cpp -- GLFW window, monitors, callbacks and the GL context the device draws with.
#include "Quarn_GlfwFensterSystem.h"

#include <algorithm>
#include <memory>
#include <thread>

#include <epoxy/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "BildTakt.h"
#include "Konsole/Quarn_Konsole.h"
#include "Quarn_GlGeraet.h"
#include "X11Fensterverwaltung.h"

Quarn_GlfwFensterSystem gGlfwFensterSystem;

namespace
{
Quarn_FensterEreignisse* Ereignisse(GLFWwindow* f)
{
    return static_cast<Quarn_FensterEreignisse*>(glfwGetWindowUserPointer(f));
}

void Fehler(int code, const char* text) { gKonsole.Print("?GLFW-Fehler 0x%x: %s", code, text); }
} // namespace

// Nothing is torn down at exit: the screen may close after this object is gone, and the process ends anyway.
Quarn_GlfwFensterSystem::~Quarn_GlfwFensterSystem() = default;

bool Quarn_GlfwFensterSystem::Starte()
{
    if (laeuft)
        return true;
    glfwSetErrorCallback(Fehler);
    laeuft = glfwInit() == GLFW_TRUE;
    // GLFW decides its way of full screen now, once; the switches compare with it.
    fensterverwaltungBeimStart = laeuft && X11Fensterverwaltung::Laeuft();
    return laeuft;
}

void Quarn_GlfwFensterSystem::Beende()
{
    if (fenster)
        ZerstoereFenster();
    if (laeuft)
        glfwTerminate();
    laeuft = false;
}

void Quarn_GlfwFensterSystem::PumpeEreignisse()
{
    if (!laeuft)
        return;
    glfwPollEvents();
    FolgeFensterverwaltung();
}

void Quarn_GlfwFensterSystem::FolgeFensterverwaltung()
{
    // A window comes through a manager's coming and going as it is: a new manager frames it at its own size (its
    // full-screen state is kept right at each switch), one that ends leaves it where it stood. Full screen is what
    // a manager that ends undoes, shrinking the window to its window's size while the game still covers the screen:
    // only then is there something to put right, once per change of manager (one request a frame to notice it).
    GLFWmonitor* monitor = fenster ? glfwGetWindowMonitor(fenster) : nullptr;
    const GLFWvidmode* modus = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (!modus)
        return;
    const unsigned long jetzt = X11Fensterverwaltung::Verwalter();
    if (jetzt == verwalter)
        return;
    verwalter = jetzt;
    X11Fensterverwaltung::Erneuere(fenster, true, modus->width, modus->height);
}

bool Quarn_GlfwFensterSystem::HatMonitor() { return laeuft && glfwGetPrimaryMonitor(); }

bool Quarn_GlfwFensterSystem::AktuellerModus(Quarn_MonitorModus& m)
{
    GLFWmonitor* monitor = laeuft ? glfwGetPrimaryMonitor() : nullptr;
    const GLFWvidmode* v = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (!v)
        return false;
    m = {v->width, v->height, v->redBits, v->greenBits, v->blueBits, v->refreshRate};
    return true;
}

std::vector<Quarn_MonitorModus> Quarn_GlfwFensterSystem::Modi()
{
    std::vector<Quarn_MonitorModus> liste;
    GLFWmonitor* monitor = laeuft ? glfwGetPrimaryMonitor() : nullptr;
    int anzahl = 0;
    const GLFWvidmode* v = monitor ? glfwGetVideoModes(monitor, &anzahl) : nullptr;
    for (int i = 0; v && i < anzahl; ++i)
        liste.push_back({v[i].width, v[i].height, v[i].redBits, v[i].greenBits, v[i].blueBits, v[i].refreshRate});
    return liste;
}

bool Quarn_GlfwFensterSystem::ErzeugeFenster(const Quarn_FensterWunsch& w, Quarn_FensterEreignisse* e)
{
    if (!laeuft || fenster)
        return false;
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_RED_BITS, w.bit16 ? 5 : 8);
    glfwWindowHint(GLFW_GREEN_BITS, w.bit16 ? 6 : 8);
    glfwWindowHint(GLFW_BLUE_BITS, w.bit16 ? 5 : 8);
    if (w.vollbild)
        glfwWindowHint(GLFW_REFRESH_RATE, w.bildfrequenz ? w.bildfrequenz : GLFW_DONT_CARE);
    else if (!w.rahmen)
        glfwWindowHint(GLFW_DECORATED, GLFW_FALSE);
    if (w.breite <= 0 || w.hoehe <= 0)
        return false;
    fenster =
        glfwCreateWindow(w.breite, w.hoehe, w.titel.c_str(), w.vollbild ? glfwGetPrimaryMonitor() : nullptr, nullptr);
    if (!fenster)
        return false;
    ereignisse = e;
    glfwSetWindowUserPointer(fenster, e);
    glfwSetWindowSizeCallback(fenster, [](GLFWwindow* f, int b, int h) {
        // X11 delivers size events late: one from before a mode change would undo the change.
        int jetztB = 0, jetztH = 0;
        glfwGetWindowSize(f, &jetztB, &jetztH);
        if (jetztB != b || jetztH != h)
            return;
        if (auto* e = Ereignisse(f))
            e->FensterGroesse(b, h);
    });
    glfwSetWindowFocusCallback(fenster, [](GLFWwindow* f, int fokus) {
        if (auto* e = Ereignisse(f))
            e->FensterFokus(fokus == GLFW_TRUE);
    });
    glfwSetWindowIconifyCallback(fenster, [](GLFWwindow* f, int minimiert) {
        if (auto* e = Ereignisse(f))
            e->FensterMinimiert(minimiert == GLFW_TRUE);
    });
    glfwSetWindowCloseCallback(fenster, [](GLFWwindow* f) {
        if (auto* e = Ereignisse(f))
            e->FensterSchliessen();
    });
    if (w.vollbild)
        NimmFokus();
    else
        Zentriere(w.breite, w.hoehe);
    verwalter = X11Fensterverwaltung::Verwalter();
    glfwMakeContextCurrent(fenster);
    return true;
}

void Quarn_GlfwFensterSystem::NimmFokus()
{
    // GLFW gives a new window the focus only when it is not full screen. Without a window manager nobody else does:
    // the X server's focus then follows the pointer, the window never hears that it has the focus, never grabs the
    // pointer, and its cursor never follows the mouse. Asked for, the focus comes with a focus event as the window
    // manager's would; a window manager gets the same request as an activation.
    glfwFocusWindow(fenster);
}

void Quarn_GlfwFensterSystem::ZerstoereFenster()
{
    if (!fenster)
        return;
    glfwMakeContextCurrent(nullptr);
    glfwDestroyWindow(fenster);
    fenster = nullptr;
    ereignisse = nullptr;
}

bool Quarn_GlfwFensterSystem::AufMonitor() { return fenster && glfwGetWindowMonitor(fenster); }

void Quarn_GlfwFensterSystem::SetPosition(int x, int y)
{
    if (fenster)
        glfwSetWindowPos(fenster, x, y);
}

void Quarn_GlfwFensterSystem::SetMonitor(bool vollbild, int b, int h, int frequenz)
{
    if (!fenster)
        return;
    // The monitor's own mode is back once the window leaves it, so the centre is taken afterwards.
    glfwSetWindowMonitor(fenster, vollbild ? glfwGetPrimaryMonitor() : nullptr, 0, 0, b, h,
                         frequenz ? frequenz : GLFW_DONT_CARE);
    // A window manager that started or ended while the game ran gets the switch the way it needs now.
    X11Fensterverwaltung::GleicheAn(fenster, vollbild, fensterverwaltungBeimStart, b, h);
    verwalter = X11Fensterverwaltung::Verwalter();
    // The size asked for counts, not the one the window reports: a window manager may not have answered the
    // change yet, and the window would be centred by its full-screen size.
    if (vollbild)
        NimmFokus();
    else
        Zentriere(b, h);
}

void Quarn_GlfwFensterSystem::Zentriere(int fb, int fh)
{
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (!monitor || !fenster)
        return;
    int x = 0, y = 0, b = 0, h = 0;
    glfwGetMonitorWorkarea(monitor, &x, &y, &b, &h);
    if (b <= 0 || h <= 0)
        return;
    // A window larger than the work area keeps its title bar on screen at the area's top left.
    glfwSetWindowPos(fenster, x + std::max(0, (b - fb) / 2), y + std::max(0, (h - fh) / 2));
}

void Quarn_GlfwFensterSystem::GetGroesse(int& b, int& h)
{
    b = h = 0;
    if (fenster)
        glfwGetWindowSize(fenster, &b, &h);
}

void Quarn_GlfwFensterSystem::SetGroesse(int b, int h)
{
    if (!fenster)
        return;
    glfwSetWindowSize(fenster, b, h);
    // A new size is a new display mode, and a window starts centred: it goes to the middle again, also where it
    // grows past the screen's edge (a page's buttons out of sight, with no window manager to move it back). The
    // size asked for counts: the server may not have answered the change yet.
    Zentriere(b, h);
}

void Quarn_GlfwFensterSystem::SetMauszeiger(unsigned char modus)
{
    if (!fenster)
        return;
    const int wert = modus == 0   ? GLFW_CURSOR_HIDDEN
                     : modus == 1 ? GLFW_CURSOR_NORMAL
                     : modus == 3 ? GLFW_CURSOR_DISABLED
                                  : int(modus);
    glfwSetInputMode(fenster, GLFW_CURSOR, wert);
}

void Quarn_GlfwFensterSystem::GibMauszeigerFrei()
{
    // A captured cursor is released with the window; nothing else holds it on X11.
    if (fenster)
        glfwSetInputMode(fenster, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
}

void* Quarn_GlfwFensterSystem::NativesFenster() { return fenster; }

std::unique_ptr<Quarn_GrafikGeraet> Quarn_GlfwFensterSystem::ErzeugeGeraet(const GeraetModus& modus)
{
    if (!fenster)
        return nullptr;
    glfwMakeContextCurrent(fenster);
    GLFWwindow* f = fenster;
    Quarn_GlGeraet::Fenster anbindung;
    auto takt = std::make_shared<BildTakt>();
    anbindung.tausche = [f, takt] {
        glfwSwapBuffers(f);
        const auto warten = takt->NachPraesentieren(BildTakt::Uhr::now());
        if (warten > BildTakt::Uhr::duration::zero())
            std::this_thread::sleep_for(warten);
    };
    anbindung.setzeVsync = [f, takt](bool an) {
        glfwSwapInterval(an ? 1 : 0);
        GLFWmonitor* monitor = glfwGetWindowMonitor(f);
        if (!monitor)
            monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* modus = monitor ? glfwGetVideoMode(monitor) : nullptr;
        takt->Setze(an, modus ? modus->refreshRate : 0);
    };
    anbindung.groesse = [f](int& b, int& h) { glfwGetFramebufferSize(f, &b, &h); };
    return Quarn_GlGeraet::Erzeuge(modus, std::move(anbindung), nullptr);
}
