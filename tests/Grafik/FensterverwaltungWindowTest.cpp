// FensterverwaltungWindowTest.cpp -- the screen's window and a window manager that starts while the game runs: full
// screen covers the screen inside the manager's frame and comes back as the manager's window of its own size.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

#include "Grafik/Quarn_Screen3D.h"
#include "Kern/Quarn_System.h"
#include "Quarn_GlfwFensterSystem.h"

namespace
{
// A window manager of the smallest kind, on a connection of its own, as ICCCM and EWMH have managers announce
// themselves (the manager selection, the check window): it frames the window it is given (a title bar of 20 pixels),
// answers size requests of a window it frames, puts a window on the whole screen and back on the full-screen request
// and keeps that state in the window's _NET_WM_STATE. As real managers do, it shows a window it takes as that property
// says, and when it ends it puts its window back as it was before full screen and leaves the property for the next.
class KleineFensterverwaltung
{
public:
    KleineFensterverwaltung() : d(XOpenDisplay(nullptr))
    {
        if (!d)
            return;
        wurzel = DefaultRootWindow(d);
        XSelectInput(d, wurzel, SubstructureRedirectMask | SubstructureNotifyMask);
        pruef = XCreateSimpleWindow(d, wurzel, -10, -10, 1, 1, 0, 0, 0);
        XSetSelectionOwner(d, XInternAtom(d, "WM_S0", False), pruef, CurrentTime);
        const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
        XChangeProperty(d, wurzel, check, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&pruef), 1);
        XChangeProperty(d, pruef, check, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&pruef), 1);
        zustand = XInternAtom(d, "_NET_WM_STATE", False);
        vollbild = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
        Atom unterstuetzt[] = {zustand, vollbild};
        XChangeProperty(d, wurzel, XInternAtom(d, "_NET_SUPPORTED", False), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(unterstuetzt), 2);
        XSync(d, False);
    }
    ~KleineFensterverwaltung()
    {
        if (!d)
            return;
        if (kunde)
        {
            // The window goes back as it was before full screen, where its frame stood; its state stays.
            const XWindowAttributes& r = imVollbild ? vorher : Rahmen();
            XResizeWindow(d, kunde, unsigned(r.width - 2), unsigned(r.height - 21));
            XReparentWindow(d, kunde, wurzel, r.x + 1, r.y + 20);
            XRemoveFromSaveSet(d, kunde);
        }
        XDeleteProperty(d, wurzel, XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False));
        XDeleteProperty(d, wurzel, XInternAtom(d, "_NET_SUPPORTED", False));
        XCloseDisplay(d);
    }
    bool Da() const { return d != nullptr; }

    void Rahme(Window w)
    {
        kunde = w;
        XWindowAttributes a;
        XGetWindowAttributes(d, w, &a);
        rahmen = XCreateSimpleWindow(d, wurzel, a.x - 1, a.y - 20, unsigned(a.width + 2), unsigned(a.height + 21), 0, 0,
                                     0x808080);
        XAddToSaveSet(d, w);
        XReparentWindow(d, w, rahmen, 1, 20);
        XMapWindow(d, rahmen);
        if (HatVollbildZustand())
            Vollbild(true);
        XSync(d, False);
    }

    bool HatVollbildZustand() const
    {
        Atom typ = 0;
        int format = 0;
        unsigned long n = 0, rest = 0;
        unsigned char* daten = nullptr;
        bool hat = false;
        if (XGetWindowProperty(d, kunde, zustand, 0, 64, False, XA_ATOM, &typ, &format, &n, &rest, &daten) == Success &&
            daten && typ == XA_ATOM && format == 32)
            for (unsigned long i = 0; i < n; ++i)
                hat |= reinterpret_cast<const unsigned long*>(daten)[i] == vollbild;
        if (daten)
            XFree(daten);
        return hat;
    }

    void Bearbeite()
    {
        XSync(d, False);
        while (XPending(d))
        {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == ConfigureRequest && e.xconfigurerequest.window == kunde && !imVollbild)
            {
                // The size is the window's; the place is the frame's.
                const XConfigureRequestEvent& r = e.xconfigurerequest;
                XWindowAttributes k;
                XGetWindowAttributes(d, kunde, &k);
                const int b = (r.value_mask & CWWidth) ? r.width : k.width;
                const int h = (r.value_mask & CWHeight) ? r.height : k.height;
                XResizeWindow(d, kunde, unsigned(b), unsigned(h));
                XResizeWindow(d, rahmen, unsigned(b + 2), unsigned(h + 21));
                if (r.value_mask & (CWX | CWY))
                    XMoveWindow(d, rahmen, r.x - 1, r.y - 20);
            }
            else if (e.type == ConfigureRequest && e.xconfigurerequest.window != kunde)
            {
                XWindowChanges c{e.xconfigurerequest.x, e.xconfigurerequest.y, e.xconfigurerequest.width,
                                 e.xconfigurerequest.height, 0, 0, 0};
                XConfigureWindow(d, e.xconfigurerequest.window, unsigned(e.xconfigurerequest.value_mask & 0xF), &c);
            }
            else if (e.type == MapRequest)
                XMapWindow(d, e.xmaprequest.window);
            else if (e.type == ClientMessage && e.xclient.message_type == zustand && Atom(e.xclient.data.l[1]) == vollbild)
            {
                const bool an = e.xclient.data.l[0] == 1;
                wuensche.push_back(an);
                Vollbild(an);
            }
            XSync(d, False);
        }
    }

    void Vollbild(bool an)
    {
        if (an && !imVollbild)
        {
            vorher = Rahmen();
            XMoveResizeWindow(d, rahmen, 0, 0, unsigned(Breite()), unsigned(Hoehe()));
            XMoveResizeWindow(d, kunde, 0, 0, unsigned(Breite()), unsigned(Hoehe()));
        }
        else if (!an && imVollbild)
        {
            XMoveResizeWindow(d, rahmen, vorher.x, vorher.y, unsigned(vorher.width), unsigned(vorher.height));
            XMoveResizeWindow(d, kunde, 1, 20, unsigned(vorher.width - 2), unsigned(vorher.height - 21));
        }
        imVollbild = an;
        if (an)
            XChangeProperty(d, kunde, zustand, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&vollbild), 1);
        else
            XDeleteProperty(d, kunde, zustand);
    }
    XWindowAttributes Rahmen() const
    {
        XWindowAttributes r;
        XGetWindowAttributes(d, rahmen, &r);
        return r;
    }

    int Breite() const { return DisplayWidth(d, DefaultScreen(d)); }
    int Hoehe() const { return DisplayHeight(d, DefaultScreen(d)); }

    // What of the window shows on the screen: the window's rectangle cut to its frame's, in root coordinates.
    struct Rechteck
    {
        int x0, y0, x1, y1;
    };
    Rechteck Sichtbar() const
    {
        XWindowAttributes k, r;
        XGetWindowAttributes(d, kunde, &k);
        XGetWindowAttributes(d, rahmen, &r);
        const int kx = r.x + k.x, ky = r.y + k.y;
        return {std::max(kx, r.x), std::max(ky, r.y), std::min(kx + k.width, r.x + r.width),
                std::min(ky + k.height, r.y + r.height)};
    }
    bool Umgeleitet() const
    {
        XWindowAttributes k;
        XGetWindowAttributes(d, kunde, &k);
        return k.override_redirect != 0;
    }

    Display* d;
    Window wurzel = 0, pruef = 0, rahmen = 0, kunde = 0;
    Atom zustand = 0, vollbild = 0;
    std::vector<bool> wuensche;
    bool imVollbild = false;
    XWindowAttributes vorher{};
};

void Pumpe(KleineFensterverwaltung& wm)
{
    for (int i = 0; i < 6; ++i)
    {
        XSync(glfwGetX11Display(), False);
        wm.Bearbeite();
        gSystem.EreignisPumpe();
    }
}

// The game's frames with no manager running: its own connection and its event pump.
void Pumpe()
{
    for (int i = 0; i < 6; ++i)
    {
        XSync(glfwGetX11Display(), False);
        gSystem.EreignisPumpe();
    }
}

// The game's window as the X server has it, in root coordinates, and whether it says it is on the whole screen.
struct Fensterbild
{
    int x = 0, y = 0, breite = 0, hoehe = 0;
    bool vollbildZustand = false;
};
Fensterbild SpielFenster()
{
    Display* d = glfwGetX11Display();
    const Window w = glfwGetX11Window(gGlfwFensterSystem.Fenster());
    Fensterbild bild;
    XWindowAttributes a;
    XGetWindowAttributes(d, w, &a);
    Window kind = 0;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &bild.x, &bild.y, &kind);
    bild.breite = a.width;
    bild.hoehe = a.height;
    Atom typ = 0;
    int format = 0;
    unsigned long n = 0, rest = 0;
    unsigned char* daten = nullptr;
    const Atom vollbild = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &typ, &format, &n,
                           &rest, &daten) == Success &&
        daten && typ == XA_ATOM && format == 32)
        for (unsigned long i = 0; i < n; ++i)
            bild.vollbildZustand |= reinterpret_cast<const unsigned long*>(daten)[i] == vollbild;
    if (daten)
        XFree(daten);
    return bild;
}
} // namespace

TEST(Fensterverwaltung, StartetWaehrendDasSpielLaeuft)
{
    gScreen.SetFensterSystem(&gGlfwFensterSystem);
    gSystem.beenden = false;
    // The game starts without a window manager, as a window.
    ASSERT_TRUE(gScreen.Init("t", {960, 540, 0, 0}, 2));
    {
        KleineFensterverwaltung wm;
        ASSERT_TRUE(wm.Da());
        ASSERT_GE(wm.Breite(), 1000) << "the X server's screen is smaller than the test needs";
        wm.Rahme(glfwGetX11Window(gGlfwFensterSystem.Fenster()));
        Pumpe(wm);

        // Full screen: the manager was asked, and the whole screen shows the window.
        gScreen.AendereDarstellung(gScreen.modus, true, false);
        Pumpe(wm);
        EXPECT_EQ(wm.wuensche, std::vector<bool>{true});
        EXPECT_FALSE(wm.Umgeleitet());
        const auto voll = wm.Sichtbar();
        EXPECT_EQ(voll.x0, 0);
        EXPECT_EQ(voll.y0, 0);
        EXPECT_EQ(voll.x1, wm.Breite());
        EXPECT_EQ(voll.y1, wm.Hoehe());

        // Back: a window of its own size again, whole inside its frame, the picture as large as the window.
        gScreen.AendereDarstellung({960, 540, 0, 0}, false, false);
        Pumpe(wm);
        EXPECT_EQ(wm.wuensche, (std::vector<bool>{true, false}));
        const auto fenster = wm.Sichtbar();
        EXPECT_EQ(fenster.x1 - fenster.x0, 960);
        EXPECT_EQ(fenster.y1 - fenster.y0, 540);
        int b = 0, h = 0;
        glfwGetWindowSize(gGlfwFensterSystem.Fenster(), &b, &h);
        EXPECT_EQ(b, 960);
        EXPECT_EQ(h, 540);
        EXPECT_EQ(gScreen.modus.breite, 960);
        EXPECT_EQ(gScreen.modus.hoehe, 540);
    }
    gScreen.Schliessen();
}

// A manager starts and ends twice while the game runs, the second time after it ended with the game on the whole
// screen: the window keeps its own size through all of it, the game's mode with it, and each switch shows.
TEST(Fensterverwaltung, KommtUndGehtZweimal)
{
    gScreen.SetFensterSystem(&gGlfwFensterSystem);
    gSystem.beenden = false;
    ASSERT_TRUE(gScreen.Init("t", {960, 540, 0, 0}, 2));
    const Window fenster = glfwGetX11Window(gGlfwFensterSystem.Fenster());
    int breite = 0, hoehe = 0;
    int runden = 0;
    for (int runde = 0; runde < 2; ++runde)
    {
        SCOPED_TRACE(runde == 0 ? "the first manager" : "the second manager");
        {
            KleineFensterverwaltung wm;
            ASSERT_TRUE(wm.Da());
            breite = wm.Breite();
            hoehe = wm.Hoehe();
            ASSERT_GE(breite, 1000) << "the X server's screen is smaller than the test needs";
            wm.Rahme(fenster);
            Pumpe(wm);
            // The manager takes the window at its own size.
            const Fensterbild gerahmt = SpielFenster();
            EXPECT_EQ(gerahmt.breite, 960);
            EXPECT_EQ(gerahmt.hoehe, 540);
            EXPECT_FALSE(gerahmt.vollbildZustand);
            EXPECT_EQ(gScreen.modus.breite, 960);
            EXPECT_EQ(gScreen.modus.hoehe, 540);

            gScreen.AendereDarstellung(gScreen.modus, true, false);
            Pumpe(wm);
            ASSERT_TRUE(wm.imVollbild) << "the manager was not asked for full screen";
        }
        // The manager ended with the game on the whole screen, and put the window back to its window's size: the
        // game covers the screen again.
        Pumpe();
        const Fensterbild voll = SpielFenster();
        EXPECT_EQ(voll.x, 0);
        EXPECT_EQ(voll.y, 0);
        EXPECT_EQ(voll.breite, breite);
        EXPECT_EQ(voll.hoehe, hoehe);
        EXPECT_TRUE(gGlfwFensterSystem.AufMonitor());

        // The switch back shows: a window of its own size, which says it is no longer on the whole screen.
        gScreen.AendereDarstellung({960, 540, 0, 0}, false, false);
        Pumpe();
        const Fensterbild zurueck = SpielFenster();
        EXPECT_EQ(zurueck.breite, 960);
        EXPECT_EQ(zurueck.hoehe, 540);
        EXPECT_FALSE(zurueck.vollbildZustand);
        EXPECT_EQ(gScreen.modus.breite, 960);
        EXPECT_EQ(gScreen.modus.hoehe, 540);
        ++runden;
    }
    EXPECT_EQ(runden, 2);
    gScreen.Schliessen();
}
