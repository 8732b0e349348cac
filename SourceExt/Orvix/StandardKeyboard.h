// StandardKeyboard.h -- a keyboard that keeps its own key set, fed with reports by a back end.
#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "Keyboard.h"

namespace Orvix
{

// One key report, already translated to a DirectInput scan code by the back end.
struct TastenBericht
{
    int code = 0; // 1..255; 0 = a key without a code, ignored
    bool down = false;
    char16_t einheit = 0; // the UTF-16 unit the press produced, 0 = none
    bool tot = false;     // the unit is a dead key's spacing form
};

class StandardKeyboard : public Keyboard
{
public:
    explicit StandardKeyboard(InputSystem* system) : Keyboard(system) {}

    int GetButtonCount() const override { return 256; }
    // An English name of the key; empty for codes without one.
    void GetButtonText(std::string& text, int key) const override;
    bool IsButtonDown(int key) const override;
    bool WasButtonPressed(int key) const override;
    bool WasButtonReleased(int key) const override;
    int GetPressesWhileHeld(int key, int heldKey) const override;

    // Ignored while the keyboard is new; composes a pending dead key with the next character.
    void VerarbeiteBericht(const TastenBericht& bericht);
    // State change, key repeat and dispatch; in single-device mode it acts on keyboard 0.
    void SetKey(int key, char16_t character, bool down);

    void BeginneFrame()
    {
        vorTasten = tasten;
        gedrueckt.reset();
        losgelassen.reset();
        druecke.clear();
    }
    // Focus loss: every held key is released with ordinary events.
    void LasseAllesLos();

private:
    void SetzeTaste(int key, char16_t character, bool down);

    std::bitset<256> tasten, vorTasten;
    // The edges of the frame so far: a key tapped down and up between two frames was still pressed (and released)
    // in that frame, though its state before and after is the same.
    std::bitset<256> gedrueckt, losgelassen;
    // Each press of the frame so far with the keys held as it came: the state at the frame's end cannot tell
    // Alt+Return from Return alone when Alt was let go before the frame ended.
    struct Druck
    {
        uint8_t taste;
        std::bitset<256> gehalten;
    };
    std::vector<Druck> druecke;
    char16_t offeneMarke = 0;
};

} // namespace Orvix
