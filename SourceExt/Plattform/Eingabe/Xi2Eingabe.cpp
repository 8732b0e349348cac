// Xi2Eingabe.cpp -- device list and raw-event reading of the XInput2 back end.
#include "Xi2Eingabe.h"

#include <stdexcept>

#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <X11/Xatom.h>
#include <X11/extensions/XInput2.h>

bool IstSchalterTastatur(const std::string& name)
{
    for (const char* teil : {"Power Button", "Sleep Button", "Video Bus", "Lid Switch"})
        if (name.find(teil) != std::string::npos)
            return true;
    return false;
}

namespace
{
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

Xi2Eingabe::Xi2Eingabe(void* f) : GlfwBasis(f)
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

    sperrLichter = belegung->Lichter();
    int anzahl = 0;
    XIDeviceInfo* infos = XIQueryDevice(anzeige, XIAllDevices, &anzahl);
    for (int i = 0; i < anzahl; ++i)
        NimmGeraet(infos[i]);
    XIFreeDeviceInfo(infos);
    if (GetMouseCount() == 0 || GetKeyboardCount() == 0)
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
    unsigned char hierarchie[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(hierarchie, XI_HierarchyChanged);
    XIEventMask masken[2] = {{XIAllMasterDevices, static_cast<int>(sizeof bits), bits},
                             {XIAllDevices, static_cast<int>(sizeof hierarchie), hierarchie}};
    XISelectEvents(anzeige, DefaultRootWindow(anzeige), masken, 2);
    XFlush(anzeige);
}

Orvix::Device* Xi2Eingabe::NimmGeraet(const XIDeviceInfo& info, bool xtestJetzt)
{
    std::string name = info.name ? info.name : "";
    if (!info.enabled || verteiler.Kennt(info.deviceid))
        return nullptr;
    const bool maus = info.use == XISlavePointer;
    const bool tastatur = info.use == XISlaveKeyboard && !IstSchalterTastatur(name);
    if (!maus && !tastatur)
        return nullptr;
    if (!xtestJetzt && name.find("XTEST") != std::string::npos)
    {
        xtestWartend.insert(info.deviceid);
        return nullptr;
    }
    xtestWartend.erase(info.deviceid);
    Kennung kennung{name, GeraeteKnoten(info.deviceid)};
    using Art = Orvix::Device::Kind;
    Orvix::Device* geraet = nullptr;
    if (maus)
    {
        auto* m = static_cast<Orvix::StandardMouse*>(getrennte.NimmZurueck(Art::Mouse, kennung.name, kennung.knoten));
        if (!m)
            m = NeueMaus();
        verteiler.AddMaus(info.deviceid, m, IstAbsolut(info));
        geraet = m;
    }
    else
    {
        auto* t =
            static_cast<Orvix::StandardKeyboard*>(getrennte.NimmZurueck(Art::Keyboard, kennung.name, kennung.knoten));
        if (!t)
            t = NeueTastatur();
        verteiler.AddTastatur(info.deviceid, t, belegung.get(), sperrLichter);
        geraet = t;
    }
    kennungen[info.deviceid] = std::move(kennung);
    return geraet;
}

void Xi2Eingabe::NimmXtest(int quelle)
{
    int anzahl = 0;
    XIDeviceInfo* info = XIQueryDevice(anzeige, quelle, &anzahl);
    if (info && anzahl == 1)
        if (Orvix::Device* geraet = NimmGeraet(info[0], true))
        {
            // Its first input is why it exists: a new device's first frame, which ignores input, is skipped.
            geraet->isNew = false;
            Log("Orvix: device \"%s\" connected", info[0].name ? info[0].name : "");
        }
    if (info)
        XIFreeDeviceInfo(info);
}

std::string Xi2Eingabe::GeraeteKnoten(int quelle)
{
    Atom eigenschaft = XInternAtom(anzeige, "Device Node", True);
    if (eigenschaft == None)
        return {};
    Atom typ = None;
    int format = 0;
    unsigned long anzahl = 0, rest = 0;
    unsigned char* daten = nullptr;
    std::string knoten;
    if (XIGetProperty(anzeige, quelle, eigenschaft, 0, 256, False, XA_STRING, &typ, &format, &anzahl, &rest, &daten) ==
            Success &&
        typ == XA_STRING && format == 8 && daten)
        knoten.assign(reinterpret_cast<const char*>(daten), anzahl);
    if (daten)
        XFree(daten);
    return knoten;
}

void Xi2Eingabe::Hierarchie(const XIHierarchyEvent& e)
{
    for (int i = 0; i < e.num_info; ++i)
    {
        const XIHierarchyInfo& info = e.info[i];
        if (info.flags & (XISlaveRemoved | XIDeviceDisabled))
        {
            // Gone: what it held is let go; the device stays in the list, silent, until it returns.
            xtestWartend.erase(info.deviceid);
            if (Orvix::Device* d = verteiler.Entferne(info.deviceid))
            {
                if (d->GetKind() == Orvix::Device::Kind::Mouse)
                    static_cast<Orvix::StandardMouse*>(d)->LasseAllesLos();
                else
                    static_cast<Orvix::StandardKeyboard*>(d)->LasseAllesLos();
                Kennung& k = kennungen[info.deviceid];
                getrennte.Merke(d, std::move(k.name), std::move(k.knoten));
                kennungen.erase(info.deviceid);
            }
        }
        else if (info.flags & (XISlaveAdded | XIDeviceEnabled))
        {
            int anzahl = 0;
            XIDeviceInfo* neu = XIQueryDevice(anzeige, info.deviceid, &anzahl);
            if (neu && anzahl == 1 && NimmGeraet(neu[0]))
                Log("Orvix: device \"%s\" connected", neu[0].name ? neu[0].name : "");
            if (neu)
                XIFreeDeviceInfo(neu);
        }
    }
}

Xi2Eingabe::~Xi2Eingabe()
{
    if (anzeige)
        XCloseDisplay(anzeige);
}

void Xi2Eingabe::WaehleZeigerBewegung(bool ein)
{
    const Window fensterX = glfwGetX11Window(fenster);
    if (!fensterX)
        return;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    if (ein)
        XISetMask(bits, XI_Motion);
    XIEventMask maske{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
    XISelectEvents(anzeige, fensterX, &maske, 1);
    XFlush(anzeige);
    zeigerBewegungGewaehlt = ein;
    // Raw movements seen while the pointer's events were not read would pair with the wrong one.
    letzteRoh = {};
    zeigerBekannt = false;
}

void Xi2Eingabe::MerkeRoh(const XIRawEvent& e)
{
    letzteRoh = {};
    if (!zeigerBewegungGewaehlt || e.valuators.mask_len < 1 || !XIMaskIsSet(e.valuators.mask, 0) ||
        !XIMaskIsSet(e.valuators.mask, 1))
        return;
    letzteRoh = {true, e.sourceid, e.raw_values[0], e.raw_values[1]};
}

void Xi2Eingabe::ZeigerBewegt(const XIDeviceEvent& e)
{
    // A mouse's movement comes as a raw event just before the pointer's. A pointer put on a point (remote desktops,
    // automation) comes either without one (a warp) or, through XTEST, with raw values that are the point and not a
    // movement. Read as a movement, or not read at all, it would leave that device's cursor in multi-mouse mode
    // somewhere else than the pointer, and the clicks that follow would land there. The pointer's own event tells
    // them apart.
    const RohBewegung roh = letzteRoh;
    letzteRoh = {};
    const double vorX = zeigerX, vorY = zeigerY;
    const bool vorBekannt = zeigerBekannt;
    zeigerX = e.root_x;
    zeigerY = e.root_y;
    zeigerBekannt = true;
    if (roh.da && (roh.quelle != e.sourceid || roh.x != e.root_x || roh.y != e.root_y ||
                   (vorBekannt && vorX + roh.x == e.root_x && vorY + roh.y == e.root_y)))
        return;
    if (!HasFocus() || !IsMultiDeviceMode())
        return;
    // A warp names the device that moved the pointer last, or the pointer itself: then it is the first mouse's.
    auto* maus = verteiler.GetMaus(e.sourceid);
    if (!maus && e.sourceid == e.deviceid)
        maus = static_cast<Orvix::StandardMouse*>(GetFirstMouse());
    if (!maus)
        return;
    Orvix::MausBericht b;
    b.absolut = true;
    b.x = static_cast<float>(e.event_x);
    b.y = static_cast<float>(e.event_y);
    maus->VerarbeiteBericht(b);
}

void Xi2Eingabe::LiesEreignisse()
{
    // Only then: a client that takes the window's pointer events from the server takes them from GLFW.
    if (IsMultiDeviceMode() != zeigerBewegungGewaehlt)
        WaehleZeigerBewegung(IsMultiDeviceMode());
    while (XPending(anzeige) > 0)
    {
        XEvent e;
        XNextEvent(anzeige, &e);
        XGenericEventCookie* keks = &e.xcookie;
        if (keks->type != GenericEvent || keks->extension != opcode || !XGetEventData(anzeige, keks))
            continue;
        if (keks->evtype == XI_HierarchyChanged)
            Hierarchie(*static_cast<const XIHierarchyEvent*>(keks->data));
        else if (keks->evtype == XI_Motion)
            ZeigerBewegt(*static_cast<const XIDeviceEvent*>(keks->data));
        else
        {
            const auto& roh = *static_cast<const XIRawEvent*>(keks->data);
            if (keks->evtype == XI_RawMotion)
                MerkeRoh(roh);
            // Raw events reach every client; only the focused game may act on them.
            if (HasFocus())
            {
                if (xtestWartend.count(roh.sourceid))
                    NimmXtest(roh.sourceid);
                verteiler.Verarbeite(roh);
            }
        }
        XFreeEventData(anzeige, keks);
    }
}
