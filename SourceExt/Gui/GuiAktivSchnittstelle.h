// GuiAktivSchnittstelle.h -- the second base of the widgets that can be switched off.
#pragma once

namespace Gui
{
// A disabled widget cannot take the focus (its NimmtFokus answers this flag), so the focus chain never
// delivers clicks to it; a hotkey bound through the surface's key list still does.
class AktivSchnittstelle
{
public:
    virtual ~AktivSchnittstelle() = default;
    virtual void SetAktiv(bool wert) { aktiv = wert; }
    bool IstAktiv() const { return aktiv; }

    bool aktiv = true;
};
}
