// EinstellungsZeilen.h -- what the multiplayer start pages' setting rows share: a label beside its control, a
// choice among five options named by their keys, the option a stored value snaps down to, and the match time's
// options, and the value a slider shows on its handle.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "GuiAuswahl.h"
#include "GuiSeite.h"
#include "Kern/TZeit.h"

namespace Spiel
{
using OptionsTexte = std::array<const char*, 5>;

// The match time's options in seconds (0: no limit) and their captions.
inline constexpr std::array<float, 5> SpielzeitSekunden{0.0f, 60.0f, 120.0f, 300.0f, 600.0f};
inline constexpr OptionsTexte SpielzeitTexte{"TXT_DEATHMATCHSTART_RUNDENDAUER_1", "TXT_DEATHMATCHSTART_RUNDENDAUER_2",
                                             "TXT_DEATHMATCHSTART_RUNDENDAUER_3", "TXT_DEATHMATCHSTART_RUNDENDAUER_4",
                                             "TXT_DEATHMATCHSTART_RUNDENDAUER_5"};

// The last option whose threshold the value reaches; the first when none.
template <class T, size_t N> unsigned Stufe(T wert, const std::array<T, N>& schwellen)
{
    unsigned stufe = 0;
    for (unsigned i = 1; i < N; ++i)
        if (wert >= schwellen[i])
            stufe = i;
    return stufe;
}

// Times snap down a little before each option, so that a stored value a hair below it still counts.
unsigned ZeitStufe(TZeit zeit, const std::array<float, 5>& sekunden, float toleranz);

// A choice of the five translated captions, the option `start` chosen.
Gui::Auswahl* Optionen(const OptionsTexte& texte, unsigned start);

// A slider's value as every page shows it on the handle: its share of the most it can set, "50 %".
std::string ProzentText(float anteil);

// A setting row at the end of the column: its translated label, then its control.
void Zeile(Gui::Seite& spalte, const char* beschriftung, Gui::Basis* element);
}
