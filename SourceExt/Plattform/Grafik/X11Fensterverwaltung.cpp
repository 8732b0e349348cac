// X11Fensterverwaltung.cpp -- asking the X server for its window manager, and full screen by its rules.
#include "X11Fensterverwaltung.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <vector>

namespace
{
int gFehler = 0;
int MerkeFehler(Display*, XErrorEvent*)
{
    ++gFehler;
    return 0;
}

// Xlib's own handler ends the process on an error: a window named by a manager that has just ended is gone.
class FehlerFang
{
public:
    explicit FehlerFang(Display* d) : d(d)
    {
        XSync(d, False);
        gFehler = 0;
        vorher = XSetErrorHandler(MerkeFehler);
    }
    ~FehlerFang()
    {
        XSync(d, False);
        XSetErrorHandler(vorher);
    }
    bool Fehler() const
    {
        XSync(d, False);
        return gFehler != 0;
    }

private:
    Display* d;
    int (*vorher)(Display*, XErrorEvent*) = nullptr;
};

// The values of a property of 32-bit items (windows, atoms), at most `anzahl`.
template <class F> void LiesListe(Display* d, Window w, Atom eigenschaft, Atom typ, long anzahl, F mitJedem)
{
    Atom echterTyp = 0;
    int format = 0;
    unsigned long n = 0, rest = 0;
    unsigned char* daten = nullptr;
    if (XGetWindowProperty(d, w, eigenschaft, 0, anzahl, False, typ, &echterTyp, &format, &n, &rest, &daten) ==
            Success &&
        daten && echterTyp == typ && format == 32)
    {
        const auto* werte = reinterpret_cast<const unsigned long*>(daten);
        for (unsigned long i = 0; i < n; ++i)
            mitJedem(werte[i]);
    }
    if (daten)
        XFree(daten);
}

Window LiesFenster(Display* d, Window w, Atom eigenschaft)
{
    Window gefunden = 0;
    LiesListe(d, w, eigenschaft, XA_WINDOW, 1, [&gefunden](unsigned long v) { gefunden = Window(v); });
    return gefunden;
}

// The window manager's full-screen state on or off: a request to the root window as EWMH names it.
void SendeVollbild(Display* d, Window w, bool an)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = an ? 1 : 0;
    e.xclient.data.l[1] = long(XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False));
    e.xclient.data.l[2] = 0;
    e.xclient.data.l[3] = 1;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureNotifyMask | SubstructureRedirectMask, &e);
}

// The window's own _NET_WM_STATE with full screen on or off, its other states kept. Only while no manager runs: a
// running manager owns the property and is asked instead.
void SchreibeVollbild(Display* d, Window w, bool an)
{
    const Atom eigenschaft = XInternAtom(d, "_NET_WM_STATE", False);
    const Atom vollbild = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
    std::vector<unsigned long> zustaende;
    bool hatte = false;
    LiesListe(d, w, eigenschaft, XA_ATOM, 64, [&](unsigned long v) {
        if (v == vollbild)
            hatte = true;
        else
            zustaende.push_back(v);
    });
    if (hatte == an)
        return;
    if (an)
        zustaende.push_back(vollbild);
    XChangeProperty(d, w, eigenschaft, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(zustaende.data()), int(zustaende.size()));
}
}

namespace X11Fensterverwaltung
{
bool Laeuft()
{
    Display* d = glfwGetX11Display();
    if (!d)
        return false;
    FehlerFang fang(d);
    const Window wurzel = DefaultRootWindow(d);
    // The manager names a window of its own on the root window and on that window itself; a name left behind by
    // one that ended names a window that is gone or does not name itself.
    const Atom pruef = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    const Window a = LiesFenster(d, wurzel, pruef);
    if (!a || LiesFenster(d, a, pruef) != a || fang.Fehler())
        return false;
    const Atom zustand = XInternAtom(d, "_NET_WM_STATE", False);
    const Atom vollbild = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
    bool hatZustand = false, hatVollbild = false;
    LiesListe(d, wurzel, XInternAtom(d, "_NET_SUPPORTED", False), XA_ATOM, 1 << 14, [&](unsigned long v) {
        hatZustand |= v == zustand;
        hatVollbild |= v == vollbild;
    });
    return hatZustand && hatVollbild && !fang.Fehler();
}

void GleicheAn(GLFWwindow* fenster, bool vollbild, bool damals, int breite, int hoehe)
{
    Display* d = glfwGetX11Display();
    const Window w = fenster ? glfwGetX11Window(fenster) : 0;
    if (!d || !w || breite <= 0 || hoehe <= 0)
        return;
    const bool jetzt = Laeuft();
    FehlerFang fang(d);
    if (!jetzt)
        SchreibeVollbild(d, w, vollbild);
    if (jetzt == damals)
        return;
    if (jetzt)
    {
        // GLFW made the window override-redirect and grew it inside the frame the manager had given it. It becomes
        // the manager's window again, which the manager puts on the screen whole, or back to its size.
        XSetWindowAttributes attribute{};
        attribute.override_redirect = False;
        XChangeWindowAttributes(d, w, CWOverrideRedirect, &attribute);
        SendeVollbild(d, w, vollbild);
        // The manager had never seen the window grow: a request of its old size would change nothing.
        if (!vollbild)
            XResizeWindow(d, w, unsigned(breite), unsigned(hoehe));
    }
    else if (vollbild)
    {
        // GLFW asked a manager that has gone: the window covers the screen and takes the focus itself.
        XMoveResizeWindow(d, w, 0, 0, unsigned(breite), unsigned(hoehe));
        XRaiseWindow(d, w);
        XSetInputFocus(d, w, RevertToParent, CurrentTime);
    }
    XFlush(d);
}

unsigned long Verwalter()
{
    Display* d = glfwGetX11Display();
    if (!d)
        return 0;
    char name[32];
    std::snprintf(name, sizeof name, "WM_S%d", DefaultScreen(d));
    return XGetSelectionOwner(d, XInternAtom(d, name, False));
}

void Erneuere(GLFWwindow* fenster, bool vollbild, int breite, int hoehe)
{
    Display* d = glfwGetX11Display();
    const Window w = fenster ? glfwGetX11Window(fenster) : 0;
    if (!d || !w || breite <= 0 || hoehe <= 0)
        return;
    const bool jetzt = Laeuft();
    FehlerFang fang(d);
    if (jetzt)
        SendeVollbild(d, w, vollbild);
    else
    {
        SchreibeVollbild(d, w, vollbild);
        if (vollbild)
        {
            XMoveResizeWindow(d, w, 0, 0, unsigned(breite), unsigned(hoehe));
            XRaiseWindow(d, w);
            XSetInputFocus(d, w, RevertToParent, CurrentTime);
        }
    }
    XFlush(d);
}
}
