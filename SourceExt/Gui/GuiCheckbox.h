// GuiCheckbox.h -- a caption with an on/off state.
#pragma once

#include <string>

#include "GuiAktivSchnittstelle.h"
#include "GuiBasis.h"

namespace Gui
{
class Checkbox : public Basis, public AktivSchnittstelle
{
public:
    Checkbox(const std::string& beschriftung, bool wert);

    void Zeichne(Renderer& renderer) override;
    std::string GetTypName() const override { return "check"; }
    bool NimmtFokus() override { return aktiv; }
    void Taste(TasteEreignis& ereignis) override;

    // Sets the state and emits the change signal (also when the state stays).
    void SetWert(bool neu);
    bool GetWert() const { return wert; }

    std::string beschriftung;
    bool wert;
    TZeit umschaltZeit;
    TZeit anZeit;
    TZeit ausZeit;
    boost::signals2::signal<void(bool)> aenderungsSignal;
};
}
