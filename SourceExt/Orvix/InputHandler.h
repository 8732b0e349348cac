// InputHandler.h -- the receiver of the input library's events and channel notifications.
#pragma once

namespace Orvix
{

class Device;
class Mouse;
class Keyboard;
class Joystick;
class DigitalChannel;
class AnalogChannel;

// Every event operation returns true when it handled the event. An event goes to its specific
// operation first, then to the generic one, and reaches the channels only when neither took it.
class InputHandler
{
public:
    virtual ~InputHandler() = default;

    // key: DirectInput scan code 0..255.
    virtual bool OnKeyboardButton(Keyboard*, int /*key*/, bool /*down*/) { return false; }
    // x, y: the mouse's new absolute position, not the movement.
    virtual bool OnMouseMoved(Mouse*, float /*x*/, float /*y*/) { return false; }
    virtual bool OnMouseButton(Mouse*, int /*button*/, bool /*down*/) { return false; }
    // Also called with 0 when the wheel comes to rest.
    virtual bool OnMouseWheel(Mouse*, float /*delta*/) { return false; }
    virtual bool OnJoystickButton(Joystick*, int /*button*/, bool /*down*/) { return false; }
    virtual bool OnJoystickAxis(Joystick*, int /*axis*/, float /*value*/) { return false; }
    // A key press that produced a character (one UTF-16 unit).
    virtual bool OnUnicode(Keyboard*, char16_t /*character*/) { return false; }
    virtual bool OnDigitalEvent(Device*, int /*button*/, bool /*down*/) { return false; }
    virtual bool OnAnalogEvent(Device*, int /*axis*/, float /*value*/) { return false; }
    virtual void OnDigitalChannelChanged(const DigitalChannel&) {}
    virtual void OnAnalogChannelChanged(const AnalogChannel&) {}
};

} // namespace Orvix
