// Joystick.h -- a game controller with buttons and axes from -1 to 1 (0 at rest).
#pragma once

#include "Device.h"

namespace Orvix
{

class Joystick : public Device
{
public:
    explicit Joystick(InputSystem* system) : Device(system, Kind::Joystick) {}
};

} // namespace Orvix
