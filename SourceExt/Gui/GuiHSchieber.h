// GuiHSchieber.h -- the horizontal slider.
#pragma once

#include "GuiSchieber.h"

namespace Gui
{
// Fixes the direction of Schieber to horizontal; range and grip size pass through unchanged.
class HSchieber : public Schieber
{
public:
    HSchieber(float maximum, float griffGroesse) : Schieber(maximum, HORIZONTAL, griffGroesse) {}
    std::string GetTypName() const override { return "hschieb"; }
};
}
