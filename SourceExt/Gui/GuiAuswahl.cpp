// GuiAuswahl.cpp -- stepping through the options with clicks and confirm.
#include "GuiAuswahl.h"

#include <algorithm>

#include "GuiRenderer.h"
#include "GuiTasteEreignis.h"
#include "GuiTasten.h"
#include "Kern/Quarn_Zeit.h"

namespace Gui
{
Auswahl::Auswahl() { dehnung = TVektor(1.0f, 0.0f, 0.0f); }

Auswahl::Auswahl(unsigned start, const std::string& t1, const std::string& t2, const std::string& t3,
                 const std::string& t4, const std::string& t5)
    : Auswahl()
{
    optionen.push_back({t1, BildQuelle()});
    for (const std::string* t : {&t2, &t3, &t4, &t5})
        if (!t->empty())
            optionen.push_back({*t, BildQuelle()});
    // The first option exists even for an empty t1, so size() - 1 cannot wrap. With three options
    // a start of 7 becomes 2; both indices start equal.
    auswahl = vorherigeAuswahl = std::min(start, unsigned(optionen.size() - 1));
}

void Auswahl::Zeichne(Renderer& renderer) { renderer.ZeichneAuswahl(*this); }

void Auswahl::AddOption(const std::string& text, BildQuelle bild) { optionen.push_back({text, std::move(bild)}); }

void Auswahl::LeereOptionen()
{
    optionen.clear();
    auswahl = vorherigeAuswahl = 0;
}

void Auswahl::SetAuswahl(unsigned n)
{
    if (optionen.empty() || n == auswahl)
        return;
    const unsigned neu = std::min(n, unsigned(optionen.size() - 1));
    aenderungsZeit = gGlobaleZeit.jetzt;
    vorwaerts = neu > auswahl;
    vorherigeAuswahl = auswahl;
    auswahl = neu;
    auswahlSignal(neu);
}

void Auswahl::Taste(TasteEreignis& ereignis)
{
    const bool vor = ereignis.taste == TASTE_MAUS1 || ereignis.taste == TASTE_BESTAETIGEN;
    if (!vor && ereignis.taste != TASTE_MAUS2)
        return;
    // Marked as handled before the pressed test, so the release of these keys is consumed too, as
    // is a press on an empty list.
    ereignis.SetBehandelt();
    if (!ereignis.IstGedrueckt() || optionen.empty())
        return;
    const unsigned anzahl = unsigned(optionen.size());
    // Set here as well because SetAuswahl returns early when the index stays the same, as it does
    // with a single option.
    aenderungsZeit = gGlobaleZeit.jetzt;
    if (vor)
    {
        SetAuswahl((auswahl + 1) % anzahl);
        // SetAuswahl derives the direction by comparing indices, so wrapping from 2 to 0 among
        // three options would count as backward; the step direction replaces that.
        vorwaerts = true;
    }
    else
    {
        // Adding anzahl first keeps the unsigned subtraction from wrapping: from 0 of three
        // options, (0 + 3 - 1) % 3 = 2.
        SetAuswahl((auswahl + anzahl - 1) % anzahl);
        vorwaerts = false;
    }
}
}
