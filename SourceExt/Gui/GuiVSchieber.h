// GuiVSchieber.h -- the vertical slider.
#pragma once

#include "GuiSchieber.h"

namespace Gui
{
// Fixes a slider to the VERTIKAL direction and passes maximum and grip size on unchanged.
class VSchieber : public Schieber
{
public:
    VSchieber(float maximum, float griffGroesse) : Schieber(maximum, VERTIKAL, griffGroesse) {}
    std::string GetTypName() const override { return "vschieb"; }
};
}
