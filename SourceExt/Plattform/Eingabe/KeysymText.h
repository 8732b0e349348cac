// KeysymText.h -- the text an X keysym produces, and the keysym table of the keyboard layout.
#pragma once

#include <cstdint>

struct KeysymText
{
    char16_t einheit = 0; // one UTF-16 unit, 0 = none
    bool tot = false;     // a dead key: einheit is its spacing form
};

// Latin-1 and Unicode keysyms give their character; Backspace, Tab, Return and Escape their
// control characters; keypad keysyms their characters; dead keys their spacing forms.
KeysymText TextAusKeysym(uint32_t keysym);

// The layout's keysym of a key (evdev code) at a shift level: 0 plain, 1 Shift, 2 AltGr,
// 3 Shift+AltGr. The X11 form asks the server's keymap; tests fill a table.
class Tastenbelegung
{
public:
    virtual ~Tastenbelegung() = default;
    virtual uint32_t Keysym(int evdevCode, int ebene) = 0;
};

// The lock lights a keyboard starts with.
struct Sperrlichter
{
    bool numLock = false;
    bool capsLock = false;
};

// The level a keyboard's own held modifiers select.
int TastenEbene(bool umschalt, bool altGr);
