// GlfwBasis.h -- what every Linux back end takes from the GLFW window: the cursor, the window's
// size, the grab (a hidden cursor confined to the window) and the game pads (GLFW's gamepad API).
#pragma once

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "StandardInput.h"
#include "StandardKeyboard.h"
#include "StandardMouse.h"

class GlfwBasis : public Orvix::StandardInput
{
public:
    // Picks up pads connected since the last frame, then the frame's work.
    void Update() override;

protected:
    // Throws std::runtime_error for a null window. Adds the pads GLFW knows as gamepads.
    explicit GlfwBasis(void* fenster);

    bool LiesPad(Orvix::StandardJoystick& pad, Orvix::PadZustand& zustand) override;
    bool GetCursor(float& x, float& y) override;
    void SetCursor(float x, float y) override;
    void GetFenstergroesse(int& breite, int& hoehe) override;
    void FangeCursor(bool fangen) override;

    // A new mouse with the next id, placed at the cursor and added to the devices.
    Orvix::StandardMouse* NeueMaus();
    // A new keyboard with the next id, added to the devices.
    Orvix::StandardKeyboard* NeueTastatur();

    GLFWwindow* fenster;

private:
    void SucheNeuePads();
    // Confines the X pointer to the window (or lets it go); true while it is confined.
    bool SperreZeigerEin(bool ein);

    bool bekanntesPad[GLFW_JOYSTICK_LAST + 1] = {};
    int cursorModusVorher = GLFW_CURSOR_NORMAL;
    bool eingesperrt = false;
};
