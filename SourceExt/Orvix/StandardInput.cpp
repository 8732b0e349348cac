// StandardInput.cpp -- the shared frame of the back ends.
#include "StandardInput.h"

#include <algorithm>
#include <cmath>

#include "StandardKeyboard.h"
#include "StandardMouse.h"

namespace Orvix
{

void StandardInput::Update()
{
    InputSystem::Update();
    for (Device* d : devices)
    {
        switch (d->GetKind())
        {
        case Device::Kind::Mouse: static_cast<StandardMouse*>(d)->BeginneFrame(); break;
        case Device::Kind::Keyboard: static_cast<StandardKeyboard*>(d)->BeginneFrame(); break;
        case Device::Kind::Joystick: {
            auto* pad = static_cast<StandardJoystick*>(d);
            if (!HasFocus())
            {
                pad->Update(nullptr);
                break;
            }
            PadZustand zustand;
            if (!LiesPad(*pad, zustand))
                zustand = PadZustand{};
            pad->Update(&zustand);
            break;
        }
        }
    }

    LiesEreignisse();

    for (Device* d : devices)
    {
        if (d->GetKind() != Device::Kind::Mouse)
            continue;
        auto* maus = static_cast<StandardMouse*>(d);
        maus->BeendeFrame();
        float cx, cy;
        if (IsMultiDeviceMode() || !HasFocus() || maus->index != 0 || !GetCursor(cx, cy))
            continue;
        // Grabbed or not, the system pointer's place is the mouse's: an absolute pointer (a tablet, a remote
        // desktop, a warp) lands where it points, and nothing is carried over from the multi-mouse mode. The
        // grab confines the pointer to the window instead of pulling it back to the centre.
        if (cx >= 0.0f && cx < 20000.0f && cy >= 0.0f && cy < 20000.0f)
        {
            maus->SetBewegung(cx - maus->GetMouseX(), cy - maus->GetMouseY());
            maus->SetPosition(cx, cy);
        }
    }
    for (Device* d : devices)
    {
        if (d->GetKind() != Device::Kind::Mouse)
            continue;
        auto* maus = static_cast<StandardMouse*>(d);
        if (maus->GetRelMouseX() != 0.0f || maus->GetRelMouseY() != 0.0f)
            DispatchMouseMove(maus, maus->GetMouseX(), maus->GetMouseY(), maus->GetRelMouseX(), maus->GetRelMouseY());
    }
    for (Device* d : devices)
        d->isNew = false;
}

void StandardInput::OnFocusChange(bool focus)
{
    for (Device* d : devices)
    {
        switch (d->GetKind())
        {
        case Device::Kind::Keyboard:
            if (!focus)
                static_cast<StandardKeyboard*>(d)->LasseAllesLos();
            break;
        case Device::Kind::Mouse: {
            auto* maus = static_cast<StandardMouse*>(d);
            float cx, cy;
            if (!focus)
                maus->LasseAllesLos();
            else if (!IsMultiDeviceMode() && GetCursor(cx, cy))
            {
                float dx = cx - maus->GetMouseX(), dy = cy - maus->GetMouseY();
                maus->SetPosition(cx, cy);
                if (!maus->isNew && (dx != 0.0f || dy != 0.0f))
                    DispatchMouseMove(maus, cx, cy, dx, dy);
            }
            break;
        }
        case Device::Kind::Joystick:
            if (!focus)
                static_cast<StandardJoystick*>(d)->LasseAllesLos();
            break;
        }
    }
}

void StandardInput::OnMouseGrabChange(bool grab)
{
    int breite, hoehe;
    GetFenstergroesse(breite, hoehe);
    FangeCursor(grab);
    // Either way the system pointer goes where the game's cursor of the first mouse is, so the two agree
    // from here on (after the multi-mouse mode that cursor has moved on its own); the next frame reads it back.
    float x = 0.0f, y = 0.0f;
    if (const Mouse* erste = GetFirstMouse())
    {
        x = std::clamp(std::trunc(erste->GetMouseX()), 0.0f, static_cast<float>(std::max(breite, 0)));
        y = std::clamp(std::trunc(erste->GetMouseY()), 0.0f, static_cast<float>(std::max(hoehe, 0)));
    }
    SetCursor(x, y);
}

} // namespace Orvix
