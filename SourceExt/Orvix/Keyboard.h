// Keyboard.h -- a keyboard; keys are numbered by DirectInput scan codes.
#pragma once

#include "Device.h"

namespace Orvix
{

class Keyboard : public Device
{
public:
    explicit Keyboard(InputSystem* system) : Device(system, Kind::Keyboard) {}

    virtual bool IsKeyDown(int key) const { return IsButtonDown(key); }
    virtual bool WasKeyReleased(int key) const { return WasButtonReleased(key); }
    virtual bool WasKeyPressed(int key) const { return WasButtonPressed(key); }
    // How often the key went down this frame while the held key was down: a combination such as Alt+Return. A
    // keyboard that keeps no events judges by the state at the end of the frame.
    virtual int GetPressesWhileHeld(int key, int heldKey) const
    {
        return WasKeyPressed(key) && IsKeyDown(heldKey) ? 1 : 0;
    }
};

} // namespace Orvix
