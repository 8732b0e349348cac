// DigitalChannel.cpp -- binding list of a digital channel.
#include "DigitalChannel.h"

namespace Orvix
{

namespace
{
void Haenge(std::vector<DigitalChannel::Binding>& liste, const DigitalChannel::Binding& neu)
{
    // The threshold takes no part in the comparison, so an axis already bound keeps its first
    // threshold: after AddAxis with 0.5, a second call for that axis with 0.8 leaves 0.5 in place.
    for (const auto& b : liste)
        if (b.deviceId == neu.deviceId && b.control == neu.control && b.isAxis == neu.isAxis)
            return;
    liste.push_back(neu);
}
} // namespace

void DigitalChannel::AddButton(int32_t deviceId, int32_t button) { Haenge(bindings, {deviceId, button, false, 0.0f}); }

void DigitalChannel::AddAxis(int32_t deviceId, int32_t axis, float threshold)
{
    Haenge(bindings, {deviceId, axis, true, threshold});
}

} // namespace Orvix
