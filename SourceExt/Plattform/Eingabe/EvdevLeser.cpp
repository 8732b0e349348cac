// EvdevLeser.cpp -- evdev records to mouse and keyboard reports.
#include "EvdevLeser.h"

namespace
{
// Left, right, middle, back, forward, as the buttons 0 to 4 of the input system.
int MausKnopf(int code)
{
    switch (code)
    {
    case BTN_LEFT: return 0;
    case BTN_RIGHT: return 1;
    case BTN_MIDDLE: return 2;
    case BTN_SIDE: return 3;
    case BTN_EXTRA: return 4;
    default: return -1;
    }
}

// One wheel notch in the units the host's bindings expect.
constexpr float radRaste = 120.0f;
} // namespace

void EvdevLeser::Verarbeite(const input_event& e)
{
    if (maus)
    {
        Orvix::MausBericht b;
        if (e.type == EV_KEY && (e.value == 0 || e.value == 1))
        {
            int knopf = MausKnopf(e.code);
            if (knopf < 0)
                return;
            (e.value ? b.runter : b.hoch) = 1u << knopf;
        }
        else if (e.type == EV_REL && e.code == REL_X)
            b.x = static_cast<float>(e.value);
        else if (e.type == EV_REL && e.code == REL_Y)
            b.y = static_cast<float>(e.value);
        else if (e.type == EV_REL && e.code == REL_WHEEL)
            b.rad = static_cast<float>(e.value) * radRaste;
        else
            return;
        maus->VerarbeiteBericht(b);
        return;
    }
    if (!tastatur)
        return;
    if (e.type == EV_LED && e.code == LED_NUML)
        uebersetzer.numLock = e.value != 0;
    if (e.type == EV_LED && e.code == LED_CAPSL)
        uebersetzer.capsLock = e.value != 0;
    if (e.type != EV_KEY || (e.value != 0 && e.value != 1))
        return;
    tastatur->VerarbeiteBericht(uebersetzer.Uebersetze(e.code, e.value == 1));
}
