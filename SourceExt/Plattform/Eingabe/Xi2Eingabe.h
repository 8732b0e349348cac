// Xi2Eingabe.h -- the multi-device back end on X11 without /dev/input: XInput2 raw events of
// every physical mouse and keyboard, told apart by their source device.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include "GlfwBasis.h"
#include "X11Tastenbelegung.h"
#include "Xi2Verteiler.h"

class Xi2Eingabe : public GlfwBasis
{
public:
    // The server's XTEST devices (remote desktops, on-screen keyboards, automation) become devices
    // when they first deliver input, so an idle one never counts as a player's mouse or keyboard.
    // Throws std::runtime_error without X server, XInput 2, or a mouse and a keyboard.
    explicit Xi2Eingabe(void* fenster);
    ~Xi2Eingabe() override;

protected:
    void LiesEreignisse() override;

private:
    // xtestJetzt: an XTEST device that is delivering input. The device now reading the source, or null.
    Orvix::Device* NimmGeraet(const XIDeviceInfo& info, bool xtestJetzt = false);
    void NimmXtest(int quelle);
    void Hierarchie(const XIHierarchyEvent& e);
    // The window's pointer events, wanted in multi-mouse mode only.
    void WaehleZeigerBewegung(bool ein);
    void MerkeRoh(const XIRawEvent& e);
    void ZeigerBewegt(const XIDeviceEvent& e);
    // The evdev node the server reads the device from, which a replugged device usually gets again.
    std::string GeraeteKnoten(int quelle);

    struct Kennung
    {
        std::string name;
        std::string knoten;
    };
    std::map<int, Kennung> kennungen;
    std::set<int> xtestWartend;
    Sperrlichter sperrLichter;
    Display* anzeige = nullptr;
    int opcode = 0;
    bool zeigerBewegungGewaehlt = false;
    // The last raw movement of both axes since the pointer's last event, and where that event put the pointer.
    struct RohBewegung
    {
        bool da = false;
        int quelle = 0;
        double x = 0.0, y = 0.0;
    };
    RohBewegung letzteRoh;
    double zeigerX = 0.0, zeigerY = 0.0;
    bool zeigerBekannt = false;
    std::unique_ptr<X11Tastenbelegung> belegung;
    Xi2Verteiler verteiler;
};

// Slave keyboards that are switches, not keyboards (power and sleep buttons, video bus).
bool IstSchalterTastatur(const std::string& name);
