// X11Tastenbelegung.cpp -- keymap look-ups on the X server.
#include "X11Tastenbelegung.h"

#include <X11/XKBlib.h>

uint32_t X11Tastenbelegung::Keysym(int evdevCode, int ebene)
{
    int keycode = evdevCode + 8;
    if (!anzeige || keycode < 8 || keycode > 255)
        return 0;
    return static_cast<uint32_t>(XkbKeycodeToKeysym(anzeige, static_cast<KeyCode>(keycode), 0, ebene));
}

bool X11Tastenbelegung::NumLock()
{
    if (!anzeige)
        return false;
    Bool an = False;
    Atom name = XInternAtom(anzeige, "Num Lock", False);
    if (!XkbGetNamedIndicator(anzeige, name, nullptr, &an, nullptr, nullptr))
        return false;
    return an;
}
