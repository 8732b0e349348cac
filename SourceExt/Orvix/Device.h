// Device.h -- what the host can ask of every input device.
#pragma once

#include <cstdint>
#include <string>

namespace Orvix
{

class InputSystem;

class Device
{
public:
    enum class Kind
    {
        Mouse,
        Keyboard,
        Joystick
    };

    Device(InputSystem* system, Kind kind) : system(system), kind(kind) {}
    virtual ~Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    virtual int GetButtonCount() const { return 0; }
    virtual void GetButtonText(std::string& text, int /*button*/) const { text.clear(); }
    virtual int GetAxisCount() const { return 0; }
    virtual void GetAxisText(std::string& text, int /*axis*/) const { text.clear(); }
    virtual bool IsButtonDown(int /*button*/) const { return false; }
    // Changes since the state was copied at the start of the back end's Update.
    virtual bool WasButtonPressed(int /*button*/) const { return false; }
    virtual bool WasButtonReleased(int /*button*/) const { return false; }
    virtual float GetAxisAbsolute(int /*axis*/) const { return 0.0f; }
    virtual float GetAxisDifference(int /*axis*/) const { return 0.0f; }

    Kind GetKind() const { return kind; }

    int32_t id = -1;    // position in the input system's device list
    uint32_t index = 0; // rank among the devices of its kind; 0 is the primary one
    bool isNew = true;  // until the end of the first Update after creation
    bool hadActivity = false;
    InputSystem* system;

private:
    Kind kind;
};

} // namespace Orvix
