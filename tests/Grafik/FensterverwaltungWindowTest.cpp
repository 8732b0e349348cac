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
// A window manager of the smallest kind, on a connection of its own, as EWMH has managers announce themselves: it
// frames the window it is given (a title bar of 20 pixels), answers size requests of a window it frames, and puts a
// window on the whole screen and back on the full-screen request.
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
        XDeleteProperty(d, wurzel, XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False));
        XDeleteProperty(d, wurzel, XInternAtom(d, "_NET_SUPPORTED", False));
        // The save set hands the framed window back to the root window.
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
        XSync(d, False);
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
                if (an && !imVollbild)
                {
                    XGetWindowAttributes(d, rahmen, &vorher);
                    XMoveResizeWindow(d, rahmen, 0, 0, unsigned(Breite()), unsigned(Hoehe()));
                    XMoveResizeWindow(d, kunde, 0, 0, unsigned(Breite()), unsigned(Hoehe()));
                }
                else if (!an && imVollbild)
                {
                    XMoveResizeWindow(d, rahmen, vorher.x, vorher.y, unsigned(vorher.width), unsigned(vorher.height));
                    XMoveResizeWindow(d, kunde, 1, 20, unsigned(vorher.width - 2), unsigned(vorher.height - 21));
                }
                imVollbild = an;
            }
            XSync(d, False);
        }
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
