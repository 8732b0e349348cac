// SpielModus.h -- the base of every game mode: the application switches, updates and draws modes through it.
#pragma once

#include "InputHandler.h"

namespace Spiel
{
class ModulSteuerung;

// Bewege and Zeichne run every frame whether the mode is active or not: `aktiv` only says that no menu
// page lies over the mode. The input events keep the handler's defaults (not handled).
class SpielModus : public Orvix::InputHandler
{
public:
    SpielModus() = default;
    ~SpielModus() override = default;
    SpielModus(const SpielModus&) = delete;
    SpielModus& operator=(const SpielModus&) = delete;

    // The base only stores the flags; every mode adds its own rule (resume on activation, pause its world
    // and show its pause menu through the owner).
    virtual void SetAktiv(bool neuAktiv) { aktiv = neuAktiv; }
    virtual void SetPausiert(bool neuPausiert) { pausiert = neuPausiert; }
    virtual void Bewege() = 0;
    virtual void Zeichne() = 0;
    // Whether the picture stays as it is (a pause, a page over a stopped world): the application then draws it
    // once and lays that picture down in the frames after.
    virtual bool StehtStill() const { return pausiert; }

    // Read by the application; set by SetzeModus and by the two setters above.
    ModulSteuerung* owner = nullptr;
    bool aktiv = false;
    bool pausiert = false;
};
}
