// TestInput.h -- the back end without a platform: tests create devices, inject reports and
// set the cursor, the window size and the controllers' states.
#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "StandardInput.h"
#include "StandardKeyboard.h"
#include "StandardMouse.h"

namespace Orvix
{

class TestInput : public StandardInput
{
public:
    TestInput() = default;
    // Back-end factory for Initialize; a null window fails as a real back end would.
    static InputSystem* Fabrik(void* fenster);

    StandardMouse* NeueMaus();
    StandardKeyboard* NeueTastatur();
    StandardJoystick* NeuerJoystick(int tasten = 13, int achsen = 8);

    // Run inside Update where a platform back end reads its queued reports.
    std::function<void()> ereignisse;
    // Controller states by platform id; an id missing here fails its read.
    std::map<int, PadZustand> pads;
    float cursorX = 0.0f, cursorY = 0.0f;
    bool cursorLesbar = true;
    int breite = 800, hoehe = 600;
    bool gefangen = false;
    std::vector<std::pair<float, float>> gesetzteCursor;

protected:
    void LiesEreignisse() override;
    bool LiesPad(StandardJoystick& pad, PadZustand& zustand) override;
    bool GetCursor(float& x, float& y) override;
    void SetCursor(float x, float y) override;
    void GetFenstergroesse(int& b, int& h) override;
    void FangeCursor(bool fangen) override { gefangen = fangen; }

private:
    int naechstesPad = 0;
};

} // namespace Orvix
