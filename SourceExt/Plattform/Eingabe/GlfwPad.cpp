// GlfwPad.cpp -- gamepad state mapping.
#include "GlfwPad.h"

#include <algorithm>

// Rebuilds a GLFW gamepad snapshot as the pad state that GlfwBasis::LiesPad returns. Sticks are
// clamped, triggers rescaled, the four d-pad buttons folded into two axes and the other buttons
// gathered into a bit mask through a table.
Orvix::PadZustand PadAusGlfw(const GLFWgamepadstate& s)
{
    Orvix::PadZustand z;
    auto achse = [](float v) { return std::clamp(v, -1.0f, 1.0f); };
    // GLFW's triggers rest at -1; the host's thresholds expect 0 at rest.
    auto abzug = [](float v) { return std::clamp((v + 1.0f) * 0.5f, 0.0f, 1.0f); };
    // GLFW, like the pads' own reports, counts y downwards: up is already negative.
    z.achsen[0] = achse(s.axes[GLFW_GAMEPAD_AXIS_LEFT_X]);
    z.achsen[1] = achse(s.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]);
    // A trigger at -1 gives 0, half pressed at 0 gives 0.5, and fully pressed at 1 gives 1.
    z.achsen[2] = abzug(s.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER]);
    z.achsen[3] = achse(s.axes[GLFW_GAMEPAD_AXIS_RIGHT_X]);
    z.achsen[4] = achse(s.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y]);
    z.achsen[5] = abzug(s.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER]);
    auto gedrueckt = [&](int b) { return s.buttons[b] == GLFW_PRESS; };
    // Left and right held together add up to 0, the same as neither; up and down behave alike.
    z.achsen[6] = (gedrueckt(GLFW_GAMEPAD_BUTTON_DPAD_LEFT) ? -1.0f : 0.0f) +
                  (gedrueckt(GLFW_GAMEPAD_BUTTON_DPAD_RIGHT) ? 1.0f : 0.0f);
    z.achsen[7] = (gedrueckt(GLFW_GAMEPAD_BUTTON_DPAD_UP) ? -1.0f : 0.0f) +
                  (gedrueckt(GLFW_GAMEPAD_BUTTON_DPAD_DOWN) ? 1.0f : 0.0f);
    struct Paar
    {
        int glfw, pad;
    };
    // Pairs of GLFW button and bit number. No entry sets bit 8, 11 or 12, and the d-pad is absent
    // because it is reported as axes 6 and 7.
    constexpr Paar tasten[] = {
        {GLFW_GAMEPAD_BUTTON_A, 0},           {GLFW_GAMEPAD_BUTTON_B, 1},
        {GLFW_GAMEPAD_BUTTON_X, 2},           {GLFW_GAMEPAD_BUTTON_Y, 3},
        {GLFW_GAMEPAD_BUTTON_LEFT_BUMPER, 4}, {GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER, 5},
        {GLFW_GAMEPAD_BUTTON_START, 6},       {GLFW_GAMEPAD_BUTTON_BACK, 7},
        {GLFW_GAMEPAD_BUTTON_LEFT_THUMB, 9},  {GLFW_GAMEPAD_BUTTON_RIGHT_THUMB, 10},
    };
    for (const Paar& p : tasten)
        if (gedrueckt(p.glfw))
            z.tasten |= 1ull << p.pad;
    return z;
}
