// GlfwEreignis.h -- the input events GLFW's callbacks deliver, queued until the frame's Update,
// and their translation into reports of the one mouse and the one keyboard.
#pragma once

#include <vector>

#include "StandardKeyboard.h"
#include "StandardMouse.h"

struct GlfwEreignis
{
    enum Art
    {
        Taste,
        Zeichen,
        Knopf,
        Rad
    } art;
    int taste = 0, scancode = 0, aktion = 0, mods = 0; // Taste; Knopf uses taste as button
    unsigned zeichen = 0;                              // Zeichen: Unicode code point
    double rad = 0.0;                                  // Rad: vertical offset in notches
};

// A character follows the press that produced it; both go out as one key report. GLFW's own
// repeats are dropped. On X11 a scan code is the X keycode, the Linux key code plus 8.
class GlfwVerteiler
{
public:
    void Verteile(const std::vector<GlfwEreignis>& ereignisse, Orvix::StandardKeyboard* tastatur,
                  Orvix::StandardMouse* maus);

private:
    // The keypad's decimal key releases the code it pressed, whatever Num Lock did meanwhile.
    int kommaCode = 0;
};
