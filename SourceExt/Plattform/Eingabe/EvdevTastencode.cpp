// EvdevTastencode.cpp -- the key-code table of the Linux back ends.
#include "EvdevTastencode.h"

#include <linux/input-event-codes.h>

// Turns a Linux key code into the scan code stored in profiles, in three steps whose order
// matters: the keypad's decimal key, the range that passes through unchanged, then a table for the
// rest. A code that none of them knows, zero and negative ones included, gives 0.
int DikAusEvdev(int code, bool numLock)
{
    // KEY_KPDOT is 83 (0x53), inside the range below, so it must be caught first or Num Lock would
    // have no effect on it.
    if (code == KEY_KPDOT)
        return numLock ? 0x53 : 0xB3;
    if (code >= 1 && code <= 88)
        return code;
    // Home, for example, is 0xC7, which is keypad 7's 0x47 with 0x80 set, so the two keys stay
    // distinct.
    switch (code)
    {
    case KEY_KPENTER: return 0x9C;
    case KEY_RIGHTCTRL: return 0x9D;
    // The keypad's slash and Print report the make codes of "/" and keypad "*".
    case KEY_KPSLASH: return 0x35;
    case KEY_SYSRQ: return 0x37;
    case KEY_RIGHTALT: return 0xB8;
    case KEY_HOME: return 0xC7;
    case KEY_UP: return 0xC8;
    case KEY_PAGEUP: return 0xC9;
    case KEY_LEFT: return 0xCB;
    case KEY_RIGHT: return 0xCD;
    case KEY_END: return 0xCF;
    case KEY_DOWN: return 0xD0;
    case KEY_PAGEDOWN: return 0xD1;
    case KEY_INSERT: return 0xD2;
    case KEY_DELETE: return 0xD3;
    case KEY_PAUSE: return 0xC5;
    case KEY_KPEQUAL: return 0x59;
    case KEY_LEFTMETA: return 0x5B;
    case KEY_RIGHTMETA: return 0x5C;
    case KEY_COMPOSE: return 0x5D;
    case KEY_F13: return 0x64;
    case KEY_F14: return 0x65;
    case KEY_F15: return 0x66;
    case KEY_KATAKANAHIRAGANA: return 0x70;
    case KEY_RO: return 0x73;
    case KEY_HENKAN: return 0x79;
    case KEY_MUHENKAN: return 0x7B;
    case KEY_YEN: return 0x7D;
    case KEY_KPCOMMA: return 0x7E;
    default: return 0;
    }
}
