// GlfwEreignisTest.cpp -- GLFW's queued key, character, button and scroll events, and pad states.
#include <gtest/gtest.h>

#include <memory>

#include "GlfwEreignis.h"
#include "GlfwPad.h"
#include "OrvixProtokoll.h"
#include "TestInput.h"

namespace
{

// Builds GLFW events by hand and passes them as one queue to the distributor, then checks the
// calls logged for one keyboard and one mouse; a second test converts gamepad states directly.
// Neither needs a window or an initialised GLFW. The order inside the queue matters, because a
// character event belongs to the key press before it.
GlfwEreignis Taste(int scancode, int aktion, int mods = 0)
{
    GlfwEreignis e{GlfwEreignis::Taste};
    e.scancode = scancode;
    e.aktion = aktion;
    e.mods = mods;
    return e;
}
GlfwEreignis Zeichen(unsigned z)
{
    GlfwEreignis e{GlfwEreignis::Zeichen};
    e.zeichen = z;
    return e;
}
// The button number goes into the field taste, whereas key events are identified by scancode.
GlfwEreignis Knopf(int knopf, int aktion)
{
    GlfwEreignis e{GlfwEreignis::Knopf};
    e.taste = knopf;
    e.aktion = aktion;
    return e;
}
GlfwEreignis Rad(double dy)
{
    GlfwEreignis e{GlfwEreignis::Rad};
    e.rad = dy;
    return e;
}

TEST(GlfwEreignis, KeysCarryTheirCharacterAndGlfwRepeatsAreDropped)
{
    Orvix::TestInput sys;
    auto* maus = sys.NeueMaus();
    auto* tastatur = sys.NeueTastatur();
    sys.Update();
    tastatur->hadActivity = maus->hadActivity = true;
    Protokoll h;
    sys.handler = &h;
    // X keycodes: a 38, keypad decimal 91, right ctrl 105, Pause 127.
    GlfwVerteiler verteiler;
    // A key's scan code is found from the X keycode less 8: 38 becomes 30. The character has to be
    // known when its press is handled, since Unicode is logged between Key and Digital. Keypad
    // decimal goes down as 83 with Num Lock and must come up as 83 although the release no longer
    // carries that modifier; the next press is then 179. 0x1F600 does not fit one UTF-16 unit and
    // yields nothing, nor do button 8 and a scroll of 0.
    verteiler.Verteile({Taste(38, GLFW_PRESS), Zeichen(u'a'), Taste(38, GLFW_REPEAT), Zeichen(u'a'),
                        Taste(38, GLFW_RELEASE), Taste(91, GLFW_PRESS, GLFW_MOD_NUM_LOCK), Zeichen(u','),
                        Taste(91, GLFW_RELEASE), // Num Lock went off

                        Taste(91, GLFW_PRESS), Zeichen(0x1F600), Taste(105, GLFW_PRESS), Taste(127, GLFW_PRESS),
                        Zeichen(0x263A), Knopf(GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS),
                        Knopf(GLFW_MOUSE_BUTTON_8, GLFW_PRESS), Knopf(GLFW_MOUSE_BUTTON_4, GLFW_PRESS), Rad(-1.0),
                        Rad(0.0)},
                       tastatur, maus);
    EXPECT_EQ(h.Hole(), (std::vector<std::string>{"Key 1 30 down",    "Unicode 1 97",       "Digital 1 30 down",
                                                  "Key 1 30 up",      "Digital 1 30 up",    "Key 1 83 down",
                                                  "Unicode 1 44",     "Digital 1 83 down",  "Key 1 83 up",
                                                  "Digital 1 83 up",  "Key 1 179 down",     "Digital 1 179 down",
                                                  "Key 1 157 down",   "Digital 1 157 down", "Key 1 197 down",
                                                  "Unicode 1 9786",   "Digital 1 197 down", "Button 0 1 down",
                                                  "Digital 0 1 down", "Button 0 3 down",    "Digital 0 3 down",
                                                  "Wheel 0 -120",     "Analog 0 2 -120"}));
}

TEST(GlfwPad, StatesMapToTheXInputLayout)
{
    GLFWgamepadstate s{};
    for (float& a : s.axes)
        a = 0.0f;
    // GLFW triggers run from -1 at rest to 1 fully pulled, and the result from 0 to 1, so -1
    // becomes 0 and 1 stays 1.
    s.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = -1.0f;
    s.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = 1.0f;
    s.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = -1.0f;  // stick pushed up
    s.axes[GLFW_GAMEPAD_AXIS_RIGHT_X] = -1.5f; // a driver overshooting
    s.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y] = 0.25f;
    s.buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_PRESS;
    s.buttons[GLFW_GAMEPAD_BUTTON_START] = GLFW_PRESS;
    s.buttons[GLFW_GAMEPAD_BUTTON_BACK] = GLFW_PRESS;
    s.buttons[GLFW_GAMEPAD_BUTTON_RIGHT_THUMB] = GLFW_PRESS;
    s.buttons[GLFW_GAMEPAD_BUTTON_GUIDE] = GLFW_PRESS;
    s.buttons[GLFW_GAMEPAD_BUTTON_DPAD_LEFT] = GLFW_PRESS;
    s.buttons[GLFW_GAMEPAD_BUTTON_DPAD_UP] = GLFW_PRESS;
    s.buttons[GLFW_GAMEPAD_BUTTON_DPAD_DOWN] = GLFW_PRESS;
    Orvix::PadZustand z = PadAusGlfw(s);
    // In order: left stick x and y, left trigger, right stick x and y, right trigger, then the
    // direction pad as x and y. The overshooting -1.5 is clamped to -1, and up and down held
    // together cancel to 0.
    const float erwartet[8] = {0.0f, -1.0f, 0.0f, -1.0f, 0.25f, 1.0f, -1.0f, 0.0f};
    for (int a = 0; a < 8; ++a)
        EXPECT_FLOAT_EQ(z.achsen[a], erwartet[a]) << "axis " << a;
    // Bits 0, 6, 7 and 10 are A, Back, Start and the right stick button. The direction pad sets no
    // bit, as it is already in the last two axes.
    EXPECT_EQ(z.tasten, (1u << 0) | (1u << 6) | (1u << 7) | (1u << 10)) << "the guide button has no place";

    s = GLFWgamepadstate{};
    s.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = 0.0f; // half pulled
    // A zeroed state would leave this trigger at 0, which reads as half pulled, so rest has to be
    // set explicitly.
    s.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = -1.0f;
    s.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = 1.0f; // down
    s.buttons[GLFW_GAMEPAD_BUTTON_DPAD_RIGHT] = GLFW_PRESS;
    s.buttons[GLFW_GAMEPAD_BUTTON_X] = GLFW_PRESS;
    s.buttons[GLFW_GAMEPAD_BUTTON_LEFT_BUMPER] = GLFW_PRESS;
    z = PadAusGlfw(s);
    EXPECT_FLOAT_EQ(z.achsen[2], 0.5f);
    EXPECT_FLOAT_EQ(z.achsen[5], 0.0f);
    EXPECT_FLOAT_EQ(z.achsen[1], 1.0f);
    EXPECT_FLOAT_EQ(z.achsen[6], 1.0f);
    EXPECT_EQ(z.tasten, (1u << 2) | (1u << 4));
}

} // namespace
