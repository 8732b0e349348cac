// AnalogChannel.cpp -- binding list of an analog channel.
#include "AnalogChannel.h"

namespace Orvix
{

namespace
{
// Fills a channel's binding list, where device, control and kind together identify an entry. The
// three adders differ only in the record they pass here, so a button and an axis with the same
// number can coexist on one device.
void Haenge(std::vector<AnalogChannel::Binding>& liste, const AnalogChannel::Binding& neu)
{
    for (const auto& b : liste)
        if (b.deviceId == neu.deviceId && b.control == neu.control && b.kind == neu.kind)
            return;
    liste.push_back(neu);
}
} // namespace

void AnalogChannel::AddAxis(int32_t deviceId, int32_t axis) { Haenge(bindings, {deviceId, axis, RawAxis, 0.0f, 1.0f}); }

void AnalogChannel::AddButton(int32_t deviceId, int32_t button, float value)
{
    Haenge(bindings, {deviceId, button, Button, value, 1.0f});
}

void AnalogChannel::AddAxisWithThreshold(int32_t deviceId, int32_t axis, float threshold, float factor)
{
    Haenge(bindings, {deviceId, axis, AxisWithThreshold, threshold, factor});
}

} // namespace Orvix
