// GuiScrollBereich.h -- shows its first child through a viewport, with sliders when it does not fit.
#pragma once

#include "GuiVaterBasis.h"

namespace Gui
{
class HSchieber;
class Schieber;
class VSchieber;

// Takes no focus itself: keys and mouse movement reach it by bubbling from a focused element inside it.
class ScrollBereich : public VaterBasis
{
public:
    // Slider sides.
    static constexpr int LINKS = 1;
    static constexpr int RECHTS = 2;
    static constexpr int OBEN = 4;
    static constexpr int UNTEN = 8;
    static constexpr float Dicke = 30.0f;
    static constexpr float RadSchritt = 100.0f;

    ScrollBereich();

    void Zeichne(Renderer& renderer) override;
    std::string GetTypName() const override { return "scroll"; }
    void SetGroesse(const TVektor& wert, bool automatisch) override;
    void AddKind(Basis* kind) override;
    void EntferneKind(Basis* kind) override;
    void Taste(TasteEreignis& ereignis) override;
    void MausBewegung(MausBewegungEreignis& ereignis) override;

    // Rebuilds the sliders for the content's size.
    void Einrichten(int seiten);
    // Clamps and applies a scroll offset.
    void SetzeScroll(const TVektor& versatz);
    // A slider on side `seite` moved to v.
    void SchieberPos(int seite, float v);

    // The content: the first child, or null.
    Basis* GetInhalt() const { return kinder.empty() ? nullptr : kinder.front(); }

    int schieberSeiten = RECHTS | UNTEN;
    TVektor scrollVersatz;
    TVektor inhaltGroesse;
    TVektor sichtGroesse;
    TVektor sichtVersatz;
    VSchieber* schieberLinks = nullptr;
    VSchieber* schieberRechts = nullptr;
    HSchieber* schieberOben = nullptr;
    HSchieber* schieberUnten = nullptr;

private:
    void EntferneSchieber();
    bool richtetEin = false;
};
}
