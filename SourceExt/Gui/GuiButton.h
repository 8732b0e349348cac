// GuiButton.h -- a button: caption and/or picture, optional hotkey, click signal.
#pragma once

#include <string>

#include "GuiAktivSchnittstelle.h"
#include "GuiBasis.h"
#include "GuiBildQuelle.h"
#include "GuiTasten.h"

namespace Gui
{
// Fires on a press of the primary button or confirm through the focus chain, or of its hotkey through
// the surface's key list (also while disabled: only the focus is refused then).
class Button : public Basis, public AktivSchnittstelle
{
public:
    // A picture without caption gives a fixed size of the graphic.
    explicit Button(const std::string& beschriftung, BildQuelle bild = BildQuelle());

    void Zeichne(Renderer& renderer) override;
    std::string GetTypName() const override { return "button"; }
    bool NimmtFokus() override { return aktiv; }
    void Taste(TasteEreignis& ereignis) override;
    void SetVater(VaterBasis* neuerVater, Oberflaeche* neueOberflaeche) override;

    // 270 unbinds.
    void SetTaste(int taste);
    int GetTaste() const { return hotkey; }
    // Replaces the picture; the size stays as it is.
    void SetBild(BildQuelle neu) { bild = std::move(neu); }

    std::string beschriftung;
    boost::signals2::signal<void()> klickSignal;
    TZeit klickZeit;
    BildQuelle bild;

private:
    int hotkey = TASTE_KEINE;
};
}
