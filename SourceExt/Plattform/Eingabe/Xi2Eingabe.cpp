// Xi2Eingabe.cpp -- device list and raw-event reading of the XInput2 back end.
#include "Xi2Eingabe.h"

#include <stdexcept>

#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <X11/extensions/XInput2.h>

bool IstSchalterTastatur(const std::string& name)
{
    for (const char* teil : {"Power Button", "Sleep Button", "Video Bus", "Lid Switch"})
        if (name.find(teil) != std::string::npos)
            return true;
    return false;
}

namespace {
bool IstAbsolut(const XIDeviceInfo& info)
{
    for (int i = 0; i < info.num_classes; ++i)
    {
        const XIAnyClassInfo* klasse = info.classes[i];
        if (klasse->type != XIValuatorClass)
            continue;
        auto* v = reinterpret_cast<const XIValuatorClassInfo*>(klasse);
        if (v->number == 0)
            return v->mode == XIModeAbsolute;
    }
    return false;
}
} // namespace

Xi2Eingabe::Xi2Eingabe(void* f, bool xtest) : GlfwBasis(f)
{
    Display* glfwAnzeige = glfwGetX11Display();
    if (!glfwAnzeige)
        throw std::runtime_error("no X11 display");
    // A connection of our own: GLFW's event loop would swallow the raw events.
    anzeige = XOpenDisplay(XDisplayString(glfwAnzeige));
    if (!anzeige)
        throw std::runtime_error("cannot connect to the X server");
    int ereignis = 0, fehler = 0;
    int haupt = 2, neben = 2;
    if (!XQueryExtension(anzeige, "XInputExtension", &opcode, &ereignis, &fehler) ||
        XIQueryVersion(anzeige, &haupt, &neben) != Success || haupt < 2)
    {
        XCloseDisplay(anzeige);
        throw std::runtime_error("XInput 2 missing");
    }
    belegung = std::make_unique<X11Tastenbelegung>(anzeige);
    bool numLock = belegung->NumLock();

    int anzahl = 0;
    XIDeviceInfo* infos = XIQueryDevice(anzeige, XIAllDevices, &anzahl);
    for (int i = 0; i < anzahl; ++i)
    {
        const XIDeviceInfo& info = infos[i];
        std::string name = info.name ? info.name : "";
        if (!info.enabled || (!xtest && name.find("XTEST") != std::string::npos))
            continue;
        if (info.use == XISlavePointer)
        {
            auto* maus = new Orvix::StandardMouse(this);
            maus->id = NaechsteId();
            AddDevice(maus);
            verteiler.AddMaus(info.deviceid, maus, IstAbsolut(info));
        }
        else if (info.use == XISlaveKeyboard && !IstSchalterTastatur(name))
        {
            auto* tastatur = new Orvix::StandardKeyboard(this);
            tastatur->id = NaechsteId();
            AddDevice(tastatur);
            verteiler.AddTastatur(info.deviceid, tastatur, belegung.get(), numLock);
        }
    }
    XIFreeDeviceInfo(infos);
    if (GetMouseCount() == 0 && GetKeyboardCount() == 0)
    {
        XCloseDisplay(anzeige);
        throw std::runtime_error("no XInput2 mouse or keyboard");
    }

    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XISetMask(bits, XI_RawButtonPress);
    XISetMask(bits, XI_RawButtonRelease);
    XISetMask(bits, XI_RawMotion);
    XIEventMask maske{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
    XISelectEvents(anzeige, DefaultRootWindow(anzeige), &maske, 1);
    XFlush(anzeige);
}

Xi2Eingabe::~Xi2Eingabe()
{
    if (anzeige)
        XCloseDisplay(anzeige);
}

void Xi2Eingabe::LiesEreignisse()
{
    while (XPending(anzeige) > 0)
    {
        XEvent e;
        XNextEvent(anzeige, &e);
        XGenericEventCookie* keks = &e.xcookie;
        if (keks->type != GenericEvent || keks->extension != opcode || !XGetEventData(anzeige, keks))
            continue;
        // Raw events reach every client; only the focused game may act on them.
        if (HasFocus())
            verteiler.Verarbeite(*static_cast<const XIRawEvent*>(keks->data));
        XFreeEventData(anzeige, keks);
    }
}
