// Mouse.h -- a mouse: axes 0 and 1 are the position, axis 2 the wheel.
#pragma once

#include "Device.h"

namespace Orvix
{

class Mouse : public Device
{
public:
    explicit Mouse(InputSystem* system) : Device(system, Kind::Mouse) {}

    virtual float GetMouseX() const = 0;
    virtual float GetMouseY() const = 0;
    // Movement of the last frame.
    virtual float GetRelMouseX() const = 0;
    virtual float GetRelMouseY() const = 0;
};

} // namespace Orvix
