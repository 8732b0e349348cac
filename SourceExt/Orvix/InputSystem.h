// InputSystem.h -- the single input system: device list, event dispatch, channels, key repeat,
// focus, mouse grab and the single-device mode. A back end derives from it and feeds it.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "AnalogChannel.h"
#include "DigitalChannel.h"

namespace Orvix
{

class Device;
class InputHandler;
class Keyboard;
class Mouse;
class Joystick;

class InputSystem
{
public:
    using LogCallback = void (*)(const char* zeile);
    // Creates the back end for a window; throws a standard exception when it cannot.
    using BackEndFabrik = InputSystem* (*)(void* fenster);
    // Milliseconds of a monotonic clock; only differences matter.
    using MillisekundenUhr = uint64_t (*)();

    // Creates the instance through the installed back end. Throws std::runtime_error
    // "Input already initialized" when one exists; false (and one log line) when the back end fails.
    static bool Initialize(void* fenster);
    static InputSystem* GetInstance() { return instanz; }
    // Set before Initialize; null switches logging off.
    static void SetLogCallback(LogCallback callback) { logCallback = callback; }
    static LogCallback GetLogCallback() { return logCallback; }
    static void SetBackEnd(BackEndFabrik fabrik) { backEnd = fabrik; }
    // Replaces the clock of the key repeat (tests); null restores the steady clock.
    static void SetUhr(MillisekundenUhr uhr);
    // printf-style; at most 1022 characters reach the callback.
    static void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

    InputSystem();
    virtual ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Once per frame, before the window's events are pumped: key repeat, then the channels'
    // changed flags and deltas are cleared. Back ends do this first and then read their devices.
    virtual void Update();
    virtual void OnFocusChange(bool focus) = 0;
    virtual void OnMouseGrabChange(bool grab) = 0;

    // The back end sets the device's id to the list length before adding it; the list owns it.
    void AddDevice(Device* device);
    Mouse* GetMouse(uint32_t n) const;
    Keyboard* GetKeyboard(uint32_t n) const;
    Joystick* GetJoystick(uint32_t n) const;
    const std::vector<Device*>& GetDevices() const { return devices; }
    Device* GetDevice(int32_t id) const;

    DigitalChannel& GetDigitalChannel(int32_t id);
    AnalogChannel& GetAnalogChannel(int32_t id);
    // Switches every channel off (value 0), telling the receiver of each one that changes.
    void ResetChannels();
    void RemoveAllBindings();

    void SetFocus(bool focus);
    void SetMouseGrab(bool want);
    void SetMultiDeviceMode(bool multi);
    void UpdateMouseGrab();

    Mouse* GetFirstMouse() const { return firstMouse; }
    Keyboard* GetFirstKeyboard() const { return firstKeyboard; }
    Joystick* GetFirstJoystick() const { return firstJoystick; }
    uint32_t GetMouseCount() const { return mouseCount; }
    uint32_t GetKeyboardCount() const { return keyboardCount; }
    uint32_t GetJoystickCount() const { return joystickCount; }
    bool HasFocus() const { return focus; }
    bool IsMultiDeviceMode() const { return multiDevice; }
    bool IsGrabWanted() const { return grabWanted; }
    bool IsGrabbed() const { return grabbed; }

    // Dispatch, called by the devices and the back end.
    void DispatchKey(Keyboard* keyboard, int key, char16_t character, bool down);
    void DispatchMouseButton(Mouse* mouse, int button, bool down);
    void DispatchMouseWheel(Mouse* mouse, float delta);
    void DispatchMouseMove(Mouse* mouse, float x, float y, float dx, float dy);
    void DispatchJoystickAxis(Joystick* joystick, int axis, float value);
    void DispatchJoystickButton(Joystick* joystick, int button, bool down);
    void UpdateChannels(Device* device, int control, bool isAxis);

    // Key repeat, armed by the keyboards.
    void ArmKeyRepeat(Keyboard* keyboard, int key, char16_t character);
    void StopKeyRepeat(int key);
    bool keyRepeatEnabled = true;
    float keyRepeatDelay = 0.7f;
    float keyRepeatInterval = 0.1f;

    // First activity of a device that is no longer new: the first untouched device of its kind
    // with a lower index swaps places with it, so the device touched first becomes primary.
    void MeldeAktivitaet(Device* device);

    // The receiver; not owned, may be replaced at any time; null sends events to the channels.
    InputHandler* handler = nullptr;

protected:
    std::vector<Device*> devices;

private:
    void RepeatKey();

    static InputSystem* instanz;
    static LogCallback logCallback;
    static BackEndFabrik backEnd;
    static MillisekundenUhr uhr;

    Mouse* firstMouse = nullptr;
    Keyboard* firstKeyboard = nullptr;
    Joystick* firstJoystick = nullptr;
    uint32_t mouseCount = 0;
    uint32_t keyboardCount = 0;
    uint32_t joystickCount = 0;

    bool focus = true;
    bool multiDevice = false;
    bool grabWanted = false;
    bool grabbed = false;

    Keyboard* repeatKeyboard = nullptr;
    InputHandler* repeatHandler = nullptr;
    int32_t repeatKey = 0;
    char16_t repeatCharacter = 0;
    uint64_t lastClock = 0;
    float repeatTimer = 0.0f;

    std::map<int32_t, DigitalChannel> digitalChannels;
    std::map<int32_t, AnalogChannel> analogChannels;
};

} // namespace Orvix
