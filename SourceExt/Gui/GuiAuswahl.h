// GuiAuswahl.h -- a choice that cycles through options, each a text with an optional picture.
#pragma once

#include <string>
#include <vector>

#include "GuiAktivSchnittstelle.h"
#include "GuiBasis.h"
#include "GuiBildQuelle.h"

namespace Gui
{
class Auswahl : public Basis, public AktivSchnittstelle
{
public:
    struct Option
    {
        std::string text;
        BildQuelle bild;
    };

    Auswahl();
    // The first text always becomes an option, the other four only when not empty; the start index is
    // clamped to the last option.
    Auswahl(unsigned start, const std::string& t1, const std::string& t2 = "", const std::string& t3 = "",
            const std::string& t4 = "", const std::string& t5 = "");
    static Auswahl* AuswahlMitOptionen(unsigned start, const std::string& t1, const std::string& t2 = "",
                                       const std::string& t3 = "", const std::string& t4 = "",
                                       const std::string& t5 = "")
    {
        return new Auswahl(start, t1, t2, t3, t4, t5);
    }

    void Zeichne(Renderer& renderer) override;
    std::string GetTypName() const override { return "auswahl"; }
    bool NimmtFokus() override { return aktiv && !optionen.empty(); }
    void Taste(TasteEreignis& ereignis) override;

    void AddOption(const std::string& text, BildQuelle bild = BildQuelle());
    // Removes every option; selection and previous selection become 0.
    void LeereOptionen();
    // Clamps to the last option and emits, even when the clamped index is the current one.
    void SetAuswahl(unsigned n);
    unsigned GetAuswahl() const { return auswahl; }

    std::vector<Option> optionen;
    unsigned auswahl = 0;
    TZeit aenderungsZeit;
    // Whether the last change went forward; the renderer slides the options that way.
    bool vorwaerts = false;
    unsigned vorherigeAuswahl = 0;
    boost::signals2::signal<void(unsigned)> auswahlSignal;
};
}
