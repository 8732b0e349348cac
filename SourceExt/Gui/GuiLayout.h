// GuiLayout.h -- how a container arranges its children: one row or one column, and where it sits.
#pragma once

namespace Gui
{
struct Layout
{
    static constexpr int HORIZONTAL = 0;
    static constexpr int VERTIKAL = 1;

    // Any other direction lays nothing out and gives the container a natural size of zero.
    int richtung = HORIZONTAL;
    // 0 left or top, 0.5 centred, 1 right or bottom; no effect once a child stretches along the axis.
    float ausrichtungX = 0.5f;
    float ausrichtungY = 0.5f;
};
}
