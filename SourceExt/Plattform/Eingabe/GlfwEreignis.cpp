// GlfwEreignis.cpp -- GLFW events to device reports.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <linux/input-event-codes.h>

#include "EvdevTastencode.h"
#include "GlfwEreignis.h"

namespace
{
// The result is used as a shift count, so callers must drop the -1 given for further buttons
// before shifting.
int MausKnopf(int glfw)
{
    switch (glfw)
    {
    case GLFW_MOUSE_BUTTON_LEFT: return 0;
    case GLFW_MOUSE_BUTTON_RIGHT: return 1;
    case GLFW_MOUSE_BUTTON_MIDDLE: return 2;
    case GLFW_MOUSE_BUTTON_4: return 3;
    case GLFW_MOUSE_BUTTON_5: return 4;
    default: return -1;
    }
}
} // namespace

// Walks the queue once in order and sends each usable event as its own report. A press may use up
// two entries, its own and the character directly behind it. A null device just has its events
// skipped.
void GlfwVerteiler::Verteile(const std::vector<GlfwEreignis>& ereignisse, Orvix::StandardKeyboard* tastatur,
                             Orvix::StandardMouse* maus)
{
    for (size_t i = 0; i < ereignisse.size(); ++i)
    {
        const GlfwEreignis& e = ereignisse[i];
        switch (e.art)
        {
        case GlfwEreignis::Taste: {
            if (!tastatur || e.aktion == GLFW_REPEAT)
                break;
            Orvix::TastenBericht b;
            // X keycode 38 becomes 30, which is KEY_A. The Num Lock bit is present in mods only
            // because GlfwEingabe switches on GLFW_LOCK_KEY_MODS.
            b.code = DikAusEvdev(e.scancode - 8, (e.mods & GLFW_MOD_NUM_LOCK) != 0);
            b.down = e.aktion == GLFW_PRESS;
            // Pressed with Num Lock off, the key sends 0xB3; if Num Lock is on by the release,
            // 0x53 is replaced by the remembered 0xB3, so no key stays down. 0 means no press was
            // seen yet.
            if (e.scancode - 8 == KEY_KPDOT)
            {
                if (b.down)
                    kommaCode = b.code;
                else if (kommaCode != 0)
                    b.code = kommaCode;
            }
            if (b.down && i + 1 < ereignisse.size() && ereignisse[i + 1].art == GlfwEreignis::Zeichen)
            {
                // The increment consumes the character, even one that does not fit a single UTF-16
                // unit, such as U+1F600; the key is then reported without that text.
                unsigned z = ereignisse[++i].zeichen;
                if (z < 0x10000 && (z < 0xD800 || z > 0xDFFF))
                    b.einheit = static_cast<char16_t>(z);
            }
            tastatur->VerarbeiteBericht(b);
            break;
        }
        case GlfwEreignis::Zeichen:
            // A character without its press (an input method's text) has no key to go with.
            break;
        case GlfwEreignis::Knopf: {
            int knopf = MausKnopf(e.taste);
            if (!maus || knopf < 0)
                break;
            Orvix::MausBericht b;
            (e.aktion == GLFW_PRESS ? b.runter : b.hoch) = 1u << knopf;
            maus->VerarbeiteBericht(b);
            break;
        }
        case GlfwEreignis::Rad: {
            // Purely horizontal scrolling arrives with rad 0 and makes no report.
            if (!maus || e.rad == 0.0)
                break;
            Orvix::MausBericht b;
            // Fractions of a notch are kept: 0.5 becomes 60.
            b.rad = static_cast<float>(e.rad * 120.0);
            maus->VerarbeiteBericht(b);
            break;
        }
        }
    }
}
