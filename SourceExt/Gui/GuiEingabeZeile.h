// GuiEingabeZeile.h -- a one-line UTF-8 text input of at most 30 characters.
#pragma once

#include <string>

#include "GuiAktivSchnittstelle.h"
#include "GuiBasis.h"

namespace Gui
{
// The cursor counts characters. While typed into, the line holds the surface's focus lock, so mouse
// movement does not take the focus away; confirm, back, a mouse button or an unhandled direction key
// end it.
class EingabeZeile : public Basis, public AktivSchnittstelle
{
public:
    static constexpr int MaxZeichenStandard = 30;

    // The text is cut after its first 30 characters; the cursor goes behind it.
    explicit EingabeZeile(const std::string& anfangsText);

    void Zeichne(Renderer& renderer) override;
    std::string GetTypName() const override { return "eingabe"; }
    bool NimmtFokus() override { return aktiv; }
    bool WillText() override { return aktiv; }
    void Taste(TasteEreignis& ereignis) override;
    void Unicode(UnicodeEreignis& ereignis) override;
    void SetVater(VaterBasis* neuerVater, Oberflaeche* neueOberflaeche) override;

    // Emits the change signal when the text differs; does not cut to the maximum.
    void SetText(const std::string& neu);
    // Removes `anzahl` characters from character `erstes` on, moving the cursor along.
    void Loesche(int erstes, int anzahl);

    std::string text;
    int zeichenAnzahl = 0;
    int maxZeichen = MaxZeichenStandard;
    int cursor = 0;
    // Only ASCII letters, digits, blank and '_' below code point 128.
    bool eingeschraenkt = false;
    TZeit aenderungsZeit;
    boost::signals2::signal<void(std::string)> aenderungsSignal;
    boost::signals2::signal<void(std::string)> bestaetigungsSignal;

private:
    size_t ByteStelle(int zeichen) const;
};
}
