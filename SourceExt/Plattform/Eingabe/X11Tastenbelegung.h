// X11Tastenbelegung.h -- the keysyms of the X server's keyboard layout, and its Num Lock light.
#pragma once

#include <X11/Xlib.h>

#include "KeysymText.h"

class X11Tastenbelegung : public Tastenbelegung
{
public:
    explicit X11Tastenbelegung(Display* anzeige) : anzeige(anzeige) {}
    uint32_t Keysym(int evdevCode, int ebene) override;
    // Num Lock and Caps Lock as the server's indicators show them.
    Sperrlichter Lichter();

private:
    Display* anzeige;
};
