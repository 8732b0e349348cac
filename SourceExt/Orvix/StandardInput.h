// StandardInput.h -- the per-frame work every back end shares: device frames, cursor following,
// movement dispatch, focus-loss release and the grab's cursor placement. Back ends fill the hooks.
#pragma once

#include "GetrennteGeraete.h"
#include "InputSystem.h"
#include "StandardJoystick.h"

namespace Orvix
{

class StandardInput : public InputSystem
{
public:
    void Update() override;
    void OnFocusChange(bool focus) override;
    void OnMouseGrabChange(bool grab) override;

protected:
    StandardInput() = default;

    // Hands this frame's queued platform reports to the devices.
    virtual void LiesEreignisse() {}
    // Reads a controller; false when the read failed.
    virtual bool LiesPad(StandardJoystick& /*pad*/, PadZustand& /*zustand*/) { return false; }
    // The system cursor in client coordinates; false when it cannot be had.
    virtual bool GetCursor(float& /*x*/, float& /*y*/) { return false; }
    virtual void SetCursor(float /*x*/, float /*y*/) {}
    virtual void GetFenstergroesse(int& breite, int& hoehe) { breite = hoehe = 0; }
    // Locks the pointer to the window while the mouse is grabbed.
    virtual void FangeCursor(bool /*fangen*/) {}

    // Id for the next device: its position in the list.
    int32_t NaechsteId() const { return static_cast<int32_t>(devices.size()); }

    // Unplugged devices stay in the list, silent, until they return.
    GetrennteGeraete getrennte;
};

} // namespace Orvix
