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
        if (IsGrabbed())
        {
            // The cursor is put back to the centre each frame; its offset is the movement.
            int breite, hoehe;
            GetFenstergroesse(breite, hoehe);
            float mx = static_cast<float>(breite / 2), my = static_cast<float>(hoehe / 2);
            float dx = cx - mx, dy = cy - my;
            maus->SetBewegung(dx, dy);
            maus->SetPosition(maus->GetMouseX() + dx, maus->GetMouseY() + dy);
            if (dx != 0.0f || dy != 0.0f)
                SetCursor(mx, my);
        }
        else if (cx >= 0.0f && cx < 20000.0f && cy >= 0.0f && cy < 20000.0f)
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
    if (grab)
    {
        SetCursor(static_cast<float>(breite / 2), static_cast<float>(hoehe / 2));
        return;
    }
    float x = 0.0f, y = 0.0f;
    if (const Mouse* erste = GetFirstMouse())
    {
        x = std::clamp(std::trunc(erste->GetMouseX()), 0.0f, static_cast<float>(std::max(breite, 0)));
        y = std::clamp(std::trunc(erste->GetMouseY()), 0.0f, static_cast<float>(std::max(hoehe, 0)));
    }
    SetCursor(x, y);
}

} // namespace Orvix
