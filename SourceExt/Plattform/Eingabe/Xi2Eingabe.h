// Xi2Eingabe.h -- the multi-device back end on X11 without /dev/input: XInput2 raw events of
// every physical mouse and keyboard, told apart by their source device.
#pragma once

#include <memory>
#include <string>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include "GlfwBasis.h"
#include "X11Tastenbelegung.h"
#include "Xi2Verteiler.h"

class Xi2Eingabe : public GlfwBasis
{
public:
    // xtest: take the server's XTEST devices too (tests inject through them; in play they would
    // only add phantom devices). Throws std::runtime_error without X server, XInput 2, or a
    // mouse and a keyboard.
    Xi2Eingabe(void* fenster, bool xtest);
    ~Xi2Eingabe() override;

protected:
    void LiesEreignisse() override;

private:
    void NimmGeraet(const XIDeviceInfo& info);
    void Hierarchie(const XIHierarchyEvent& e);

    bool xtest;
    Sperrlichter sperrLichter;
    Display* anzeige = nullptr;
    int opcode = 0;
    std::unique_ptr<X11Tastenbelegung> belegung;
    Xi2Verteiler verteiler;
};

// Slave keyboards that are switches, not keyboards (power and sleep buttons, video bus).
bool IstSchalterTastatur(const std::string& name);
