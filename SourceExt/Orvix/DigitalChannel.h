// DigitalChannel.h -- a logical on/off control: on while any of its bindings is active.
#pragma once

#include <cstdint>
#include <vector>

namespace Orvix
{

class DigitalChannel
{
public:
    struct Binding
    {
        int32_t deviceId;
        int32_t control; // button, key or axis number
        bool isAxis;
        float threshold; // below 0: active below it; 0 or above: active above it (both strict)
    };

    // Both append unless a binding with the same device, control and kind exists.
    void AddButton(int32_t deviceId, int32_t button);
    void AddAxis(int32_t deviceId, int32_t axis, float threshold);
    void RemoveAllBindings() { bindings.clear(); }

    int32_t id = -1;
    std::vector<Binding> bindings;
    bool state = false;
    bool changed = false; // the state changed since the start of the last Update
};

} // namespace Orvix
