// StandardMouse.h -- a mouse that keeps its own state, fed with reports by a back end.
#pragma once

#include <cstdint>

#include "Mouse.h"

namespace Orvix
{

// One report of a mouse, whatever the platform delivered.
struct MausBericht
{
    uint32_t runter = 0;  // bit n: button n went down
    uint32_t hoch = 0;    // bit n: button n went up
    float rad = 0.0f;     // wheel delta (120 per notch), 0 = none
    bool absolut = false; // x, y are a position, not a movement
    float x = 0.0f, y = 0.0f;
};

class StandardMouse : public Mouse
{
public:
    static constexpr int knopfAnzahl = 8;

    explicit StandardMouse(InputSystem* system) : Mouse(system) {}

    int GetButtonCount() const override { return knopfAnzahl; }
    int GetAxisCount() const override { return 3; }
    bool IsButtonDown(int b) const override;
    bool WasButtonPressed(int b) const override;
    bool WasButtonReleased(int b) const override;
    float GetAxisAbsolute(int achse) const override;
    float GetAxisDifference(int achse) const override;
    float GetMouseX() const override { return x; }
    float GetMouseY() const override { return y; }
    float GetRelMouseX() const override { return bewegungX; }
    float GetRelMouseY() const override { return bewegungY; }

    // Buttons, then the wheel, then (only in multi-device mode) the movement; in single-device
    // mode buttons and wheel act on mouse 0.
    void VerarbeiteBericht(const MausBericht& bericht);
    void SetButton(int b, bool down);
    void AddWheel(float delta);

    // Per-frame work of the back end: the start copies the previous state and lets the wheel
    // come to rest; the end moves the pending movement into this frame's.
    void BeginneFrame();
    void BeendeFrame();
    // Focus loss: every held button is released with ordinary events.
    void LasseAllesLos();
    void SetPosition(float nx, float ny)
    {
        x = nx;
        y = ny;
    }
    void SetBewegung(float dx, float dy)
    {
        bewegungX = dx;
        bewegungY = dy;
    }

private:
    void SetzeKnopf(int b, bool down);

    float x = 0.0f, y = 0.0f;
    float bewegungX = 0.0f, bewegungY = 0.0f;
    float rad = 0.0f, vorRad = 0.0f;
    uint32_t knoepfe = 0, vorKnoepfe = 0;
    bool imUpdate = false;
    float offenX = 0.0f, offenY = 0.0f;
};

} // namespace Orvix
