// X11Tastenbelegung.cpp -- keymap look-ups on the X server.
#include "X11Tastenbelegung.h"

#include <X11/XKBlib.h>

// Answers keysym and lock-light questions from the X display's own keyboard layout, group 0;
// without a display it returns 0 or a default Sperrlichter.
uint32_t X11Tastenbelegung::Keysym(int evdevCode, int ebene)
{
    int keycode = evdevCode + 8;
    if (!anzeige || keycode < 8 || keycode > 255)
        return 0;
    return static_cast<uint32_t>(XkbKeycodeToKeysym(anzeige, static_cast<KeyCode>(keycode), 0, ebene));
}

Sperrlichter X11Tastenbelegung::Lichter()
{
    auto licht = [this](const char* name) {
        Bool an = False;
        Atom atom = XInternAtom(anzeige, name, False);
        // A light the keyboard has no indicator for counts as off.
        return XkbGetNamedIndicator(anzeige, atom, nullptr, &an, nullptr, nullptr) && an;
    };
    if (!anzeige)
        return {};
    return {licht("Num Lock"), licht("Caps Lock")};
}
