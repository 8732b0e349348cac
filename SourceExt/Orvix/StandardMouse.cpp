// StandardMouse.cpp -- mouse state, reports, single-device redirection.
#include "StandardMouse.h"

#include "InputSystem.h"

namespace Orvix
{

namespace
{
// Keeps buttons, wheel and position, and finds button edges and wheel changes by comparing with
// the values BeginneFrame saved. Reports enter through VerarbeiteBericht, which hands buttons and
// wheel to SetButton and AddWheel, where single-device mode redirects them to mouse 0. Between
// BeginneFrame and BeendeFrame, reported movement counts for the running frame; outside, it waits
// for the next BeginneFrame.
bool Bit(uint32_t wort, int b) { return b >= 0 && b < StandardMouse::knopfAnzahl && (wort >> b) & 1u; }
} // namespace

bool StandardMouse::IsButtonDown(int b) const { return Bit(knoepfe, b); }
bool StandardMouse::WasButtonPressed(int b) const { return Bit(knoepfe, b) && !Bit(vorKnoepfe, b); }
bool StandardMouse::WasButtonReleased(int b) const { return !Bit(knoepfe, b) && Bit(vorKnoepfe, b); }

float StandardMouse::GetAxisAbsolute(int achse) const
{
    switch (achse)
    {
    case 0: return x;
    case 1: return y;
    case 2: return rad;
    default: return 0.0f;
    }
}

float StandardMouse::GetAxisDifference(int achse) const
{
    switch (achse)
    {
    case 0: return bewegungX;
    case 1: return bewegungY;
    // One notch of 120 gives 120 in its frame, then 0 - 120 = -120 in the next as the wheel
    // returns to rest, then 0.
    case 2: return rad - vorRad;
    default: return 0.0f;
    }
}

void StandardMouse::VerarbeiteBericht(const MausBericht& b)
{
    if (!isNew)
        system->MeldeAktivitaet(this);
    // Down before up per button, as a report that holds both means a click.
    for (int n = 0; n < 5; ++n)
    {
        if ((b.runter >> n) & 1u)
            SetButton(n, true);
        if ((b.hoch >> n) & 1u)
            SetButton(n, false);
    }
    if (b.rad != 0.0f)
        AddWheel(b.rad);
    // In single-device mode reported movement ends here, and x and y change only through
    // SetPosition.
    if (!system->IsMultiDeviceMode())
        return;
    float dx = 0.0f, dy = 0.0f;
    if (b.absolut)
    {
        // A position becomes a movement: with x at 100, a report of 130 gives dx = 30, and adding
        // it below puts x at 130.
        dx = b.x - x;
        dy = b.y - y;
    }
    else
    {
        dx = b.x;
        dy = b.y;
    }
    if (dx == 0.0f && dy == 0.0f)
        return;
    x += dx;
    y += dy;
    if (imUpdate)
    {
        bewegungX += dx;
        bewegungY += dy;
    }
    else
    {
        offenX += dx;
        offenY += dy;
    }
}

void StandardMouse::SetButton(int b, bool down)
{
    StandardMouse* ziel = this;
    if (!system->IsMultiDeviceMode() && index != 0)
        if (auto* erste = static_cast<StandardMouse*>(system->GetMouse(0)))
            ziel = erste;
    ziel->SetzeKnopf(b, down);
}

void StandardMouse::SetzeKnopf(int b, bool down)
{
    // A repeated down or up changes nothing and dispatches nothing.
    if (b < 0 || b >= knopfAnzahl || Bit(knoepfe, b) == down)
        return;
    if (down)
        knoepfe |= 1u << b;
    else
        knoepfe &= ~(1u << b);
    system->DispatchMouseButton(this, b, down);
}

void StandardMouse::AddWheel(float delta)
{
    StandardMouse* ziel = this;
    if (!system->IsMultiDeviceMode() && index != 0)
        if (auto* erste = static_cast<StandardMouse*>(system->GetMouse(0)))
            ziel = erste;
    ziel->rad += delta;
    system->DispatchMouseWheel(ziel, delta);
}

void StandardMouse::BeginneFrame()
{
    vorKnoepfe = knoepfe;
    float altRad = rad;
    vorRad = rad;
    rad = 0.0f;
    // Adding 0 leaves the wheel at rest but still dispatches, so the return to 0 is an event too.
    if (altRad != 0.0f)
        AddWheel(0.0f);
    bewegungX = offenX;
    bewegungY = offenY;
    offenX = offenY = 0.0f;
    imUpdate = true;
}

void StandardMouse::BeendeFrame()
{
    imUpdate = false;
    offenX = offenY = 0.0f;
}

void StandardMouse::LasseAllesLos()
{
    for (int b = 0; b < knopfAnzahl; ++b)
        if (Bit(knoepfe, b))
        {
            SetzeKnopf(b, false);
            // A button pressed since BeginneFrame has no bit in vorKnoepfe; setting it makes
            // WasButtonReleased true for this release as well.
            vorKnoepfe |= 1u << b;
        }
}

} // namespace Orvix
