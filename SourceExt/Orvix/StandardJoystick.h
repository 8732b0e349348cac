// StandardJoystick.h -- a game controller that keeps its own state, fed once per frame.
#pragma once

#include <cstdint>

#include "Joystick.h"

namespace Orvix
{

// A controller's whole state as read in one frame: axes from -1 to 1 (0 at rest), buttons as bits.
struct PadZustand
{
    static constexpr int maxAchsen = 16;
    float achsen[maxAchsen] = {};
    uint64_t tasten = 0;
};

class StandardJoystick : public Joystick
{
public:
    // Counts beyond 64 buttons or 16 axes are cut: there is no room to keep them.
    StandardJoystick(InputSystem* system, int tastenAnzahl, int achsenAnzahl, int plattformId);

    int GetButtonCount() const override { return tastenAnzahl; }
    int GetAxisCount() const override { return achsenAnzahl; }
    bool IsButtonDown(int b) const override;
    bool WasButtonPressed(int b) const override;
    bool WasButtonReleased(int b) const override;
    float GetAxisAbsolute(int achse) const override;
    float GetAxisDifference(int achse) const override;

    // The frame's read: null when the device is not read (no focus). Changes are dispatched
    // unless the device is new; a failed read is passed as an all-zero state.
    void Update(const PadZustand* neu);
    // Focus loss: axes to 0 and held buttons released, with ordinary events.
    void LasseAllesLos();

    // The back end's own number for the device.
    const int plattformId;

private:
    int tastenAnzahl;
    int achsenAnzahl;
    uint64_t tasten = 0, vorTasten = 0;
    float achsen[PadZustand::maxAchsen] = {};
    float aenderungen[PadZustand::maxAchsen] = {};
};

} // namespace Orvix
