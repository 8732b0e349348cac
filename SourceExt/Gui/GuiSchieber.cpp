// GuiSchieber.cpp -- slider value limits, page steps and dragging the handle.
#include "GuiSchieber.h"

#include <algorithm>

#include "GuiMausBewegungEreignis.h"
#include "GuiOberflaeche.h"
#include "GuiRenderer.h"
#include "GuiTasteEreignis.h"

namespace Gui
{
// The slider keeps a value in range units and converts it to pixels along its axis for drawing and
// the click test. A press of the first mouse button either grabs the handle or pages towards the
// pointer, and mouse movement then drags until the release. Paging and dragging both go through
// SetWert, which limits the value and notifies listeners.
Schieber::Schieber(float maximum, int ausrichtung, float griffGroesse)
    : ausrichtung(ausrichtung), maximum(maximum), griffGroesse(griffGroesse)
{
    dehnung = ausrichtung == HORIZONTAL ? TVektor(1.0f, 0.0f, 0.0f) : TVektor(0.0f, 1.0f, 0.0f);
}

void Schieber::Zeichne(Renderer& renderer) { renderer.ZeichneSchieber(*this); }

// The handle covers the end of the range: with maximum 500 and handle 200, 400 becomes 300. The
// minimum is applied last and wins when the handle is larger than the range.
float Schieber::Begrenzt(float v) const { return std::max(std::min(v, maximum - griffGroesse), minimum); }

void Schieber::SetWert(float v)
{
    const float neu = Begrenzt(v);
    // Silence on an unchanged value ends the cycle with ScrollBereich, whose signal handler sets
    // the sliders again.
    if (neu == wert)
        return;
    // Stored before the signal, so listeners that read or set the value meet the new one.
    wert = neu;
    wertSignal(neu);
}

float Schieber::Seite() const { return griffGroesse != 0.0f ? griffGroesse : 0.1f * (maximum - minimum); }

float Schieber::GetLaenge() const { return ausrichtung == HORIZONTAL ? groesse.x : groesse.y; }

float Schieber::GetGriffLaenge() const
{
    const float laenge = GetLaenge();
    const float bereich = maximum - minimum;
    // A handle of 200 in a range of 500 takes 120 of 300 pixels; an empty range fills the slider.
    const float griff = bereich != 0.0f ? griffGroesse / bereich * laenge : laenge;
    return std::max(griff, 0.05f * laenge);
}

float Schieber::GetGriffAnfang() const { return GetGriffAnfang(GetGriffLaenge()); }

float Schieber::GetGriffAnfang(float griffLaenge) const
{
    // The handle travels from the slider's start to its end, whatever its drawn length: at the lowest value it
    // starts with the slider, at the highest it ends with it.
    const float weg = maximum - minimum - griffGroesse;
    if (weg <= 0.0f)
        return 0.0f;
    // Continuing that example, value 150 is half of the 300 units of travel, so the handle starts
    // at half of 180 pixels, at 90.
    return (wert - minimum) / weg * (GetLaenge() - griffLaenge);
}

void Schieber::Taste(TasteEreignis& ereignis)
{
    if (ereignis.taste == TASTE_MAUS1)
    {
        ereignis.SetBehandelt();
        if (!ereignis.IstGedrueckt())
        {
            ziehen = false;
            return;
        }
        const TVektor maus = (oberflaeche ? oberflaeche->mausPosition : TVektor()) - GetAbsolutePosition();
        const float m = ausrichtung == HORIZONTAL ? maus.x : maus.y;
        const float anfang = GetGriffAnfang();
        if (m >= anfang && m < anfang + GetGriffLaenge())
            ziehen = true;
        else
            SetWert(m < anfang ? wert - Seite() : wert + Seite());
    }
    else if (ereignis.taste == TASTE_MAUS2)
    {
        ereignis.SetBehandelt();
        if (ereignis.IstGedrueckt())
            SetWert(wert - Seite());
    }
}

void Schieber::MausBewegung(MausBewegungEreignis& ereignis)
{
    if (!ziehen)
        return;
    const float laenge = GetLaenge();
    const float weg = ausrichtung == HORIZONTAL ? ereignis.bewegung.x : ereignis.bewegung.y;
    // Pixels are scaled by the whole length: 30 of 300 pixels over a range of 500 add 50.
    if (laenge != 0.0f)
        SetWert(wert + (maximum - minimum) * (weg / laenge));
    ereignis.SetBehandelt();
}
}
