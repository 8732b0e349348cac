// GuiSchieber.h -- a slider over a value range whose handle stands for a part of the range.
#pragma once

#include <functional>
#include <string>

#include "GuiBasis.h"

namespace Gui
{
class Schieber : public Basis
{
public:
    static constexpr int HORIZONTAL = 0;
    static constexpr int VERTIKAL = 1;

    Schieber(float maximum, int ausrichtung, float griffGroesse);

    void Zeichne(Renderer& renderer) override;
    bool NimmtFokus() override { return true; }
    void Taste(TasteEreignis& ereignis) override;
    void MausBewegung(MausBewegungEreignis& ereignis) override;

    // Limits to [minimum, maximum - handle size] (the maximum first) and emits when the value changes.
    void SetWert(float v);
    float GetWert() const { return wert; }

    // Geometry for drawing and the click test, along the slider's axis in pixels: its length, the
    // handle's length (at least 5 % of the slider) and the handle's start.
    float GetLaenge() const;
    float GetGriffLaenge() const;
    float GetGriffAnfang() const;
    // The start of a handle drawn griffLaenge pixels long.
    float GetGriffAnfang(float griffLaenge) const;

    int ausrichtung;
    float wert = 0.0f;
    float minimum = 0.0f;
    float maximum;
    float griffGroesse; // in range units
    boost::signals2::signal<void(float)> wertSignal;
    // The value as the player reads it (written on the handle); empty for a slider that shows none (a scroll bar).
    std::function<std::string(float)> wertText;
    bool ziehen = false;

private:
    float Begrenzt(float v) const;
    // A page: the handle size, or a tenth of the range without a handle.
    float Seite() const;
};
}
