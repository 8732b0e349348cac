// StandardJoystick.cpp -- controller state and its per-frame changes.
#include "StandardJoystick.h"

#include <algorithm>

#include "InputSystem.h"

namespace Orvix
{

StandardJoystick::StandardJoystick(InputSystem* system, int tasten, int achsen, int plattformId)
    : Joystick(system), plattformId(plattformId), tastenAnzahl(std::clamp(tasten, 0, 64)),
      achsenAnzahl(std::clamp(achsen, 0, PadZustand::maxAchsen))
{
}

bool StandardJoystick::IsButtonDown(int b) const { return b >= 0 && b < tastenAnzahl && (tasten >> b) & 1u; }

bool StandardJoystick::WasButtonPressed(int b) const { return IsButtonDown(b) && !((vorTasten >> b) & 1u); }

bool StandardJoystick::WasButtonReleased(int b) const
{
    return b >= 0 && b < tastenAnzahl && !((tasten >> b) & 1u) && (vorTasten >> b) & 1u;
}

float StandardJoystick::GetAxisAbsolute(int a) const { return a >= 0 && a < achsenAnzahl ? achsen[a] : 0.0f; }

float StandardJoystick::GetAxisDifference(int a) const { return a >= 0 && a < achsenAnzahl ? aenderungen[a] : 0.0f; }

void StandardJoystick::Update(const PadZustand* neu)
{
    vorTasten = tasten;
    std::fill(std::begin(aenderungen), std::end(aenderungen), 0.0f);
    // Without a new state the values stay, but the previous buttons and the differences have
    // already been brought up to date, so old presses and movements are not reported again.
    if (!neu)
        return;
    float alt[PadZustand::maxAchsen];
    std::copy(std::begin(achsen), std::end(achsen), alt);
    // Shifting a 64-bit value by 64 is undefined, hence the separate case. Ten buttons give the
    // mask 0x3FF.
    uint64_t maske = tastenAnzahl >= 64 ? ~0ull : (1ull << tastenAnzahl) - 1;
    tasten = neu->tasten & maske;
    for (int a = 0; a < achsenAnzahl; ++a)
        achsen[a] = neu->achsen[a];
    // Dispatch starts only after all axes and buttons are stored, because a channel may read
    // several controls of this device for one event.
    for (int a = 0; a < achsenAnzahl; ++a)
        if (achsen[a] != alt[a])
        {
            aenderungen[a] = achsen[a] - alt[a];
            // A new device takes over its state silently, so a button held while plugging in
            // triggers no event.
            if (!isNew)
                system->DispatchJoystickAxis(this, a, achsen[a]);
        }
    for (int b = 0; b < tastenAnzahl; ++b)
        if (((tasten ^ vorTasten) >> b) & 1u)
            if (!isNew)
                system->DispatchJoystickButton(this, b, (tasten >> b) & 1u);
}

void StandardJoystick::LasseAllesLos()
{
    for (int a = 0; a < achsenAnzahl; ++a)
        if (achsen[a] != 0.0f)
        {
            aenderungen[a] = -achsen[a];
            // Cleared before the dispatch, since UpdateChannels reads the axis back.
            achsen[a] = 0.0f;
            system->DispatchJoystickAxis(this, a, 0.0f);
        }
    for (int b = 0; b < tastenAnzahl; ++b)
        if ((tasten >> b) & 1u)
        {
            // Marking the button as previously down makes WasButtonReleased true even for one
            // pressed only in this frame.
            vorTasten |= 1ull << b;
            tasten &= ~(1ull << b);
            system->DispatchJoystickButton(this, b, false);
        }
}

} // namespace Orvix
