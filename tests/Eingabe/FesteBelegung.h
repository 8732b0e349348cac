// FesteBelegung.h -- a German-like keyboard layout for the back-end tests, with a dead circumflex.
#pragma once

#include <X11/keysym.h>
#include <linux/input-event-codes.h>

#include <map>
#include <utility>

#include "KeysymText.h"

// Answers layout queries from a fixed table, so the text tests give the same result whatever
// keyboard layout the machine has. Level 0 is the plain key, 1 the key with Shift or, on the
// keypad, with Num Lock, and 2 with AltGr.
class FesteBelegung : public Tastenbelegung
{
public:
    uint32_t Keysym(int code, int ebene) override
    {
        // A pair missing from the table gives 0, meaning no keysym; KEY_W, for one, is pressed in
        // a test but has no entry.
        auto it = tabelle.find({code, ebene});
        return it == tabelle.end() ? 0 : it->second;
    }
    std::map<std::pair<int, int>, uint32_t> tabelle = {
        {{KEY_A, 0}, XK_a},
        {{KEY_A, 1}, XK_A},
        {{KEY_E, 0}, XK_e},
        {{KEY_E, 1}, XK_E},
        {{KEY_E, 2}, XK_EuroSign},
        {{KEY_GRAVE, 0}, XK_dead_circumflex},
        {{KEY_GRAVE, 1}, XK_degree},
        {{KEY_Q, 2}, XK_at},
        {{KEY_Q, 0}, XK_q},
        {{KEY_KPDOT, 0}, XK_KP_Delete},
        {{KEY_KPDOT, 1}, XK_KP_Separator},
        {{KEY_KP1, 0}, XK_KP_End},
        {{KEY_KP1, 1}, XK_KP_1},
        {{KEY_ENTER, 0}, XK_Return},
    };
};
