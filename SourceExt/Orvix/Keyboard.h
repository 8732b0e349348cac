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
};

} // namespace Orvix
