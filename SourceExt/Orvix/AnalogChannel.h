// AnalogChannel.h -- a logical analog control: the sum of its bindings.
#pragma once

#include <cstdint>
#include <vector>

namespace Orvix
{

class AnalogChannel
{
public:
    enum Art : int32_t
    {
        RawAxis = 0,
        Button = 1,
        AxisWithThreshold = 2
    };

    struct Binding
    {
        int32_t deviceId;
        int32_t control;
        int32_t kind; // Art
        float value;  // button: value added while held; threshold axis: the threshold
        float factor; // threshold axis only
    };

    // Each appends unless a binding with the same device, control and kind exists; the existing
    // one keeps its value, threshold and factor.
    void AddAxis(int32_t deviceId, int32_t axis);
    void AddButton(int32_t deviceId, int32_t button, float value);
    void AddAxisWithThreshold(int32_t deviceId, int32_t axis, float threshold, float factor);
    void RemoveAllBindings() { bindings.clear(); }

    int32_t id = -1;
    std::vector<Binding> bindings;
    float value = 0.0f;
    float delta = 0.0f; // sum of the value changes since the start of the last Update
};

} // namespace Orvix
