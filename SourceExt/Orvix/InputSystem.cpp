// InputSystem.cpp -- dispatch rules, channels, key repeat, focus and grab of the input system.
#include "InputSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "InputHandler.h"
#include "Joystick.h"
#include "Keyboard.h"
#include "Mouse.h"

namespace Orvix
{

InputSystem* InputSystem::instanz = nullptr;
InputSystem::LogCallback InputSystem::logCallback = nullptr;
InputSystem::BackEndFabrik InputSystem::backEnd = nullptr;
InputSystem::MillisekundenUhr InputSystem::uhr = nullptr;

namespace
{
uint64_t SteadyMillisekunden()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

uint64_t LiesUhr(InputSystem::MillisekundenUhr uhr) { return uhr ? uhr() : SteadyMillisekunden(); }
} // namespace

void InputSystem::SetUhr(MillisekundenUhr neu)
{
    uhr = neu;
    // The running instance is rebased at once; otherwise the next Update would subtract a reading
    // of the old clock from one of the new, and their zero points need not agree.
    if (instanz)
        instanz->lastClock = LiesUhr(uhr);
}

bool InputSystem::Initialize(void* fenster)
{
    // This check stands outside the try block so that the exception reaches the caller instead of
    // becoming a logged false.
    if (instanz)
        throw std::runtime_error("Input already initialized");
    try
    {
        if (!backEnd)
            throw std::runtime_error("No input back end installed");
        // The returned pointer is not used. The InputSystem constructor registers the object in
        // instanz, and the result below is judged by that alone.
        backEnd(fenster);
    }
    catch (const std::exception& e)
    {
        Log("Exception while creating Orvix instance: %s", e.what());
        instanz = nullptr;
        return false;
    }
    return instanz != nullptr;
}

void InputSystem::Log(const char* format, ...)
{
    if (!logCallback)
        return;
    char text[1023];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    logCallback(text);
}

InputSystem::InputSystem()
{
    // Registration happens before the derived constructor's body runs, so from here on GetInstance
    // yields an object whose back end part is not built yet.
    instanz = this;
    lastClock = LiesUhr(uhr);
    Log("Orvix instance created.");
}

InputSystem::~InputSystem()
{
    Log("Orvix instance going down.");
    digitalChannels.clear();
    analogChannels.clear();
    // The derived back end is already destroyed at this point, so a device's destructor must not
    // call its overrides or use its members.
    for (Device* d : devices)
        delete d;
    devices.clear();
    if (instanz == this)
        instanz = nullptr;
}

void InputSystem::AddDevice(Device* device)
{
    devices.push_back(device);
    switch (device->GetKind())
    {
    case Device::Kind::Mouse:
        // The index is the count before the increment: the first mouse gets 0 and becomes
        // firstMouse, the second gets 1. The id is not touched here and must already be set.
        device->index = mouseCount++;
        if (!firstMouse)
            firstMouse = static_cast<Mouse*>(device);
        break;
    case Device::Kind::Keyboard:
        device->index = keyboardCount++;
        if (!firstKeyboard)
            firstKeyboard = static_cast<Keyboard*>(device);
        break;
    case Device::Kind::Joystick:
        device->index = joystickCount++;
        if (!firstJoystick)
            firstJoystick = static_cast<Joystick*>(device);
        break;
    }
}

namespace
{
Device* NtesGeraet(const std::vector<Device*>& liste, Device::Kind art, uint32_t n)
{
    // The countdown comes last in the condition, so it runs only for devices of the right kind. In
    // a list of mouse, keyboard, mouse, asking for mouse 1 lowers n to 0 at the first entry,
    // passes the keyboard without counting and returns the third.
    for (Device* d : liste)
        if (d && d->GetKind() == art && n-- == 0)
            return d;
    return nullptr;
}
} // namespace

Mouse* InputSystem::GetMouse(uint32_t n) const
{
    return static_cast<Mouse*>(NtesGeraet(devices, Device::Kind::Mouse, n));
}

Keyboard* InputSystem::GetKeyboard(uint32_t n) const
{
    return static_cast<Keyboard*>(NtesGeraet(devices, Device::Kind::Keyboard, n));
}

Joystick* InputSystem::GetJoystick(uint32_t n) const
{
    return static_cast<Joystick*>(NtesGeraet(devices, Device::Kind::Joystick, n));
}

Device* InputSystem::GetDevice(int32_t id) const
{
    if (id < 0 || static_cast<size_t>(id) >= devices.size())
        return nullptr;
    return devices[static_cast<size_t>(id)];
}

DigitalChannel& InputSystem::GetDigitalChannel(int32_t id)
{
    // The channel is created on first request. Inserting into a std::map leaves references to its
    // other elements valid, so a caller can keep the result while further channels are added.
    auto [it, neu] = digitalChannels.try_emplace(id);
    if (neu)
        it->second.id = id;
    return it->second;
}

AnalogChannel& InputSystem::GetAnalogChannel(int32_t id)
{
    auto [it, neu] = analogChannels.try_emplace(id);
    if (neu)
        it->second.id = id;
    return it->second;
}

// The devices are not consulted: a channel whose key is still held goes off and stays off until an
// event on one of its bindings reaches UpdateChannels again.
void InputSystem::ResetChannels()
{
    for (auto& [id, kanal] : digitalChannels)
    {
        if (!kanal.state)
            continue;
        kanal.state = false;
        kanal.changed = true;
        if (handler)
            handler->OnDigitalChannelChanged(kanal);
    }
    for (auto& [id, kanal] : analogChannels)
    {
        if (kanal.value == 0.0f)
            continue;
        // The delta stays the sum of the changes since Update cleared it: a channel that rose from
        // 0 to 0.75 in this frame ends with a delta of 0.
        kanal.delta -= kanal.value;
        kanal.value = 0.0f;
        if (handler)
            handler->OnAnalogChannelChanged(kanal);
    }
}

// State and value stay as they are. Since UpdateChannels passes over a channel without a matching
// binding, one that is on remains on until ResetChannels or a new binding's event changes it.
void InputSystem::RemoveAllBindings()
{
    for (auto& [id, kanal] : digitalChannels)
        kanal.RemoveAllBindings();
    for (auto& [id, kanal] : analogChannels)
        kanal.RemoveAllBindings();
}

void InputSystem::Update()
{
    uint64_t jetzt = LiesUhr(uhr);
    // A clock that went backwards gives no time rather than a huge step.
    float dt = jetzt >= lastClock ? static_cast<float>(jetzt - lastClock) * 0.001f : 0.0f;
    lastClock = jetzt;
    if (repeatTimer > 0.0f)
    {
        // At most one repeat per frame, however long the frame took.
        repeatTimer -= std::min(std::max(dt, 0.0f), 0.1f);
        if (repeatTimer <= 0.0f)
        {
            RepeatKey();
            // The overshoot is carried into the next interval: a timer of 0.02 after a step of
            // 0.05 stands at -0.03, and with an interval of 0.1 the next repeat follows in 0.07.
            // The lower bound keeps the timer above 0, because 0 means that nothing is armed.
            repeatTimer = std::max(repeatTimer + keyRepeatInterval, 0.00001f);
        }
    }
    for (auto& [id, kanal] : digitalChannels)
        kanal.changed = false;
    for (auto& [id, kanal] : analogChannels)
        kanal.delta = 0.0f;
}

void InputSystem::RepeatKey()
{
    Keyboard* tastatur = repeatKeyboard;
    int taste = repeatKey;
    // Update sets the timer again even when the repeat was stopped in here, so it can run out with
    // no keyboard armed.
    if (!tastatur)
        return;
    // A key repeats for the receiver that saw it go down: held on into a console that has just opened, it
    // would type itself there ("sobj").
    if (handler != repeatHandler)
    {
        StopKeyRepeat(taste);
        return;
    }
    // The key stays down: the synthetic release leaves its channels as they are. Reading them afresh would
    // switch them on for a key whose press a receiver took (a letter typed into a console).
    if (handler && !handler->OnKeyboardButton(tastatur, taste, false))
        handler->OnDigitalEvent(tastatur, taste, false);
    DispatchKey(tastatur, taste, repeatCharacter, true);
}

void InputSystem::ArmKeyRepeat(Keyboard* keyboard, int key, char16_t character)
{
    if (!keyRepeatEnabled)
        return;
    // There is one slot for the whole system, so a newly pressed key replaces the one repeating
    // before. Releasing the older key then leaves the repeat alone, because StopKeyRepeat compares
    // the key numbers.
    repeatKeyboard = keyboard;
    repeatHandler = handler;
    repeatKey = key;
    repeatCharacter = character;
    repeatTimer = keyRepeatDelay;
}

void InputSystem::StopKeyRepeat(int key)
{
    if (key != repeatKey)
        return;
    repeatKeyboard = nullptr;
    repeatKey = 0;
    repeatCharacter = 0;
    repeatTimer = 0.0f;
}

// The first operation that returns true ends the chain. A receiver that takes OnKeyboardButton
// therefore gets no OnUnicode for that press, and releases never carry a character.
void InputSystem::DispatchKey(Keyboard* keyboard, int key, char16_t character, bool down)
{
    if (handler)
    {
        if (handler->OnKeyboardButton(keyboard, key, down))
            return;
        if (down && character != 0 && handler->OnUnicode(keyboard, character))
            return;
        if (handler->OnDigitalEvent(keyboard, key, down))
            return;
    }
    UpdateChannels(keyboard, key, false);
}

void InputSystem::DispatchMouseButton(Mouse* mouse, int button, bool down)
{
    if (handler && (handler->OnMouseButton(mouse, button, down) || handler->OnDigitalEvent(mouse, button, down)))
        return;
    UpdateChannels(mouse, button, false);
}

void InputSystem::DispatchMouseWheel(Mouse* mouse, float delta)
{
    if (handler && (handler->OnMouseWheel(mouse, delta) || handler->OnAnalogEvent(mouse, 2, delta)))
        return;
    UpdateChannels(mouse, 2, true);
}

void InputSystem::DispatchMouseMove(Mouse* mouse, float x, float y, float dx, float dy)
{
    if (handler && handler->OnMouseMoved(mouse, x, y))
        return;
    // The differences only decide which axes are reported; the receiver gets positions. With dx 3
    // and dy 0, axis 0 is reported and axis 1 is not. Each axis is taken or passed on to the
    // channels separately.
    if (dx != 0.0f && !(handler && handler->OnAnalogEvent(mouse, 0, x)))
        UpdateChannels(mouse, 0, true);
    if (dy != 0.0f && !(handler && handler->OnAnalogEvent(mouse, 1, y)))
        UpdateChannels(mouse, 1, true);
}

void InputSystem::DispatchJoystickAxis(Joystick* joystick, int axis, float value)
{
    if (handler && (handler->OnJoystickAxis(joystick, axis, value) || handler->OnAnalogEvent(joystick, axis, value)))
        return;
    UpdateChannels(joystick, axis, true);
}

void InputSystem::DispatchJoystickButton(Joystick* joystick, int button, bool down)
{
    if (handler &&
        (handler->OnJoystickButton(joystick, button, down) || handler->OnDigitalEvent(joystick, button, down)))
        return;
    UpdateChannels(joystick, button, false);
}

// Affected channels are recomputed from the current state of all their bindings, not from the
// event. With two keys on one channel, releasing one while the other is held leaves it on. A
// device must therefore store its new state before it dispatches, or the channels read the old
// one.
void InputSystem::UpdateChannels(Device* device, int control, bool isAxis)
{
    const int32_t geraet = device->id;
    for (auto& [id, kanal] : digitalChannels)
    {
        bool betroffen = std::any_of(kanal.bindings.begin(), kanal.bindings.end(), [&](const auto& b) {
            return b.deviceId == geraet && b.control == control && b.isAxis == isAxis;
        });
        if (!betroffen)
            continue;
        bool alt = kanal.state;
        bool neu = false;
        for (const auto& b : kanal.bindings)
        {
            const Device* d = GetDevice(b.deviceId);
            // A binding whose id has no device contributes nothing, and the remaining bindings
            // still count.
            if (!d)
                continue;
            if (b.isAxis)
            {
                float v = d->GetAxisAbsolute(b.control);
                neu = neu || (b.threshold < 0.0f ? v < b.threshold : v > b.threshold);
            }
            else
                neu = neu || d->IsButtonDown(b.control);
        }
        kanal.state = neu;
        kanal.changed = neu != alt;
        if (kanal.changed && handler)
            handler->OnDigitalChannelChanged(kanal);
    }
    for (auto& [id, kanal] : analogChannels)
    {
        bool betroffen = std::any_of(kanal.bindings.begin(), kanal.bindings.end(), [&](const auto& b) {
            bool passt = isAxis ? b.kind != AnalogChannel::Button : b.kind == AnalogChannel::Button;
            return b.deviceId == geraet && b.control == control && passt;
        });
        if (!betroffen)
            continue;
        float alt = kanal.value;
        float neu = 0.0f;
        for (const auto& b : kanal.bindings)
        {
            const Device* d = GetDevice(b.deviceId);
            if (!d)
                continue;
            if (b.kind == AnalogChannel::Button)
            {
                // Contributions add up without a limit: held buttons worth 1 and -1 cancel to 0,
                // and two worth 1 give 2.
                if (d->IsButtonDown(b.control))
                    neu += b.value;
                continue;
            }
            float v = d->GetAxisAbsolute(b.control);
            // A raw axis ignores value and factor. Otherwise value is a threshold and 0 lets
            // everything through. With value 0.2 and factor 2, a reading of 0.5 adds 1.0 and one
            // of 0.1 adds nothing; the threshold is not subtracted from the reading.
            if (b.kind == AnalogChannel::RawAxis)
                neu += v;
            else if (b.value == 0.0f || (b.value < 0.0f ? v < b.value : v > b.value))
                neu += v * b.factor;
        }
        kanal.value = neu;
        // Several events in one frame accumulate: going from 0 to 0.5 and on to 0.25 leaves a
        // delta of 0.25.
        kanal.delta += neu - alt;
        if (neu != alt && handler)
            handler->OnAnalogChannelChanged(kanal);
    }
}

void InputSystem::SetFocus(bool f)
{
    if (f == focus)
        return;
    Log("Orvix: %s focus", f ? "got" : "lost");
    focus = f;
    // This runs before the grab is updated. In StandardInput, regaining focus makes the mouse
    // adopt the pointer's position, and the grab then places the pointer where the mouse is; the
    // other way round, it would jump back to the old position.
    OnFocusChange(f);
    UpdateMouseGrab();
}

void InputSystem::UpdateMouseGrab()
{
    // The wish and the actual grab are kept apart. SetMouseGrab(true) without focus only records
    // the wish, and the later SetFocus(true) carries it out. The hook runs only when the combined
    // result changes.
    bool neu = grabWanted && focus && !multiDevice;
    if (neu == grabbed)
        return;
    Log("Orvix: %s mouse", neu ? "grabbing" : "releasing");
    grabbed = neu;
    OnMouseGrabChange(neu);
}

void InputSystem::SetMouseGrab(bool want)
{
    if (want == grabWanted)
        return;
    Log("Orvix: %s mouse grab", want ? "enabled" : "disabled");
    grabWanted = want;
    UpdateMouseGrab();
}

void InputSystem::SetMultiDeviceMode(bool multi)
{
    if (multi == multiDevice)
        return;
    Log("Orvix: %s multi mouse mode", multi ? "enabled" : "disabled");
    multiDevice = multi;
    UpdateMouseGrab();
}

void InputSystem::MeldeAktivitaet(Device* device)
{
    if (device->hadActivity)
        return;
    device->hadActivity = true;
    const Device::Kind art = device->GetKind();
    // Joysticks keep their order, and a device with index 0 is already the primary one.
    if (art == Device::Kind::Joystick || device->index == 0)
        return;
    Device* anderes = nullptr;
    for (uint32_t n = 0; n < device->index && !anderes; ++n)
    {
        Device* d = NtesGeraet(devices, art, n);
        if (d && !d->hadActivity)
            anderes = d;
    }
    if (!anderes)
        return;
    Log(art == Device::Kind::Mouse ? "Swap mice due to activity: %d,%d and %d,%d"
                                   : "Swap keyboards due to activity: %d,%d and %d,%d",
        device->id, static_cast<int>(device->index), anderes->id, static_cast<int>(anderes->index));
    // List place, id and index are exchanged together, so that GetDevice(id) still returns the
    // device carrying that id. If mouse 3 with index 1 is touched while mouse 0 with index 0 is
    // not, the touched one becomes id 0, index 0. Bindings store ids, so those made for id 0 now
    // read it.
    std::swap(devices[static_cast<size_t>(device->id)], devices[static_cast<size_t>(anderes->id)]);
    std::swap(device->id, anderes->id);
    std::swap(device->index, anderes->index);
    if (device->index == 0)
    {
        // Joysticks have returned above, so the else branch can only be a keyboard.
        if (art == Device::Kind::Mouse)
            firstMouse = static_cast<Mouse*>(device);
        else
            firstKeyboard = static_cast<Keyboard*>(device);
    }
}

} // namespace Orvix
