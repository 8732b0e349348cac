// TastencodeTest.cpp -- Linux key codes to the scan codes profiles store, and keysyms to text.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <linux/input-event-codes.h>

#include "EvdevTastencode.h"
#include "KeysymText.h"

namespace
{

// Checks two pure conversions against tables: evdev key codes to scan codes, where Num Lock can
// matter, and keysyms to a UTF-16 unit with a flag for dead keys. In both, 0 stands for "nothing":
// a key without a scan code, or a keysym without text.
TEST(Tastencode, TableOfKeys)
{
    struct Fall
    {
        int evdev;
        bool numLock;
        int dik;
    };
    // Num Lock changes only the keypad decimal, 0x53 or 0xB3, and 0xB3 keeps it apart from the
    // Delete key's 0xD3. Navigation keys are the matching keypad code plus 0x80: Home is 0xC7,
    // keypad 7 is 0x47. Codes below 0 or above KEY_MAX must give 0 too.
    const Fall faelle[] = {
        {KEY_ESC, false, 0x01},
        {KEY_A, false, 0x1E},
        {KEY_LEFTSHIFT, false, 0x2A},
        {KEY_RIGHTSHIFT, false, 0x36},
        {KEY_NUMLOCK, true, 0x45},
        {KEY_NUMLOCK, false, 0x45},
        {KEY_PAUSE, false, 0xC5},
        {KEY_F12, false, 0x58},
        {KEY_KPASTERISK, false, 0x37},
        {KEY_KP7, false, 0x47},
        {KEY_KP0, true, 0x52},
        {KEY_KPDOT, true, 0x53},
        {KEY_KPDOT, false, 0xB3},
        {KEY_DELETE, false, 0xD3},
        {KEY_DELETE, true, 0xD3},
        {KEY_KPENTER, false, 0x9C},
        {KEY_ENTER, false, 0x1C},
        {KEY_RIGHTCTRL, false, 0x9D},
        {KEY_LEFTCTRL, false, 0x1D},
        {KEY_RIGHTALT, false, 0xB8},
        {KEY_LEFTALT, false, 0x38},
        {KEY_HOME, false, 0xC7},
        {KEY_UP, false, 0xC8},
        {KEY_PAGEUP, false, 0xC9},
        {KEY_LEFT, false, 0xCB},
        {KEY_RIGHT, false, 0xCD},
        {KEY_END, false, 0xCF},
        {KEY_DOWN, false, 0xD0},
        {KEY_PAGEDOWN, false, 0xD1},
        {KEY_INSERT, false, 0xD2},
        {KEY_KPSLASH, false, 0x35},
        {KEY_LEFTMETA, false, 0x5B},
        {KEY_102ND, false, 0x56},
        {KEY_MUTE, false, 0},
        {KEY_VOLUMEUP, false, 0},
        {0, false, 0},
        {-3, false, 0},
        {KEY_MAX + 1, false, 0},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(DikAusEvdev(f.evdev, f.numLock), f.dik) << "evdev " << f.evdev << " num lock " << f.numLock;
    // Up to F12, which is 88, evdev numbers equal the scan codes. Keypad decimal, 83, is left out
    // because without Num Lock it gives 0xB3. The slash key, 53, is 0x35 here, the same code the
    // table expects for the keypad slash.
    for (int code = 1; code <= 88; ++code)
    {
        if (code != KEY_KPDOT)
        {
            EXPECT_EQ(DikAusEvdev(code, false), code);
        }
    }
}

TEST(Tastencode, KeysymText)
{
    struct Fall
    {
        uint32_t keysym;
        char16_t einheit;
        bool tot;
    };
    // Keysyms from 0x01000000 up carry a code point in the low bits: 0x0100263A gives 0x263A,
    // while 0x0101F600 needs two UTF-16 units and gives 0. Dead keys return the accent as a
    // character of its own with tot set, so the caller can still combine it with the next letter.
    const Fall faelle[] = {
        {XK_a, u'a', false},
        {XK_A, u'A', false},
        {XK_udiaeresis, 0xFC, false},
        {XK_EuroSign, 0x20AC, false},
        {0x0100263A, 0x263A, false},
        {0x0101F600, 0, false},
        {XK_BackSpace, 0x08, false},
        {XK_Return, 0x0D, false},
        {XK_KP_Enter, 0x0D, false},
        {XK_Escape, 0x1B, false},
        {XK_KP_7, u'7', false},
        {XK_KP_Home, 0, false},
        {XK_KP_Decimal, u'.', false},
        {XK_dead_circumflex, u'^', true},
        {XK_dead_acute, 0xB4, true},
        {XK_dead_grave, u'`', true},
        {XK_dead_diaeresis, 0xA8, true},
        {XK_dead_cedilla, 0xB8, true},
        {XK_Shift_L, 0, false},
        {XK_F1, 0, false},
        {0, 0, false},
    };
    for (const Fall& f : faelle)
    {
        KeysymText t = TextAusKeysym(f.keysym);
        EXPECT_EQ(t.einheit, f.einheit) << std::hex << f.keysym;
        EXPECT_EQ(t.tot, f.tot) << std::hex << f.keysym;
    }
}

} // namespace
