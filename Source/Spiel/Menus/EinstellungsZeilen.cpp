// EinstellungsZeilen.cpp -- the multiplayer start pages' setting rows.
#include "Menus/EinstellungsZeilen.h"

#include <cmath>

#include "GuiLayout.h"
#include "GuiText.h"
#include "TextFormat.h"

namespace Spiel
{
// Turns stored values into what the setting rows show, a time into an option index and a share
// into a percentage, and sets each control beside its translated label.
unsigned ZeitStufe(TZeit zeit, const std::array<float, 5>& sekunden, float toleranz)
{
    std::array<int64_t, 5> schwellen{};
    // With an option of 60 s and a tolerance of 0.6 s the threshold is 59.4 s: a stored 59.5 s
    // still picks that option, 59 s the one before.
    for (size_t i = 0; i < 5; ++i)
        schwellen[i] = TZeit::AusSekunden(sekunden[i] - toleranz).ticks;
    return Stufe(zeit.ticks, schwellen);
}

Gui::Auswahl* Optionen(const OptionsTexte& texte, unsigned start)
{
    return Gui::Auswahl::AuswahlMitOptionen(start, Text(texte[0]), Text(texte[1]), Text(texte[2]), Text(texte[3]),
                                            Text(texte[4]));
}

// Halves round away from zero: 0.125 shows as "13 %".
std::string ProzentText(float anteil) { return std::to_string(std::lround(100.0f * anteil)) + " %"; }

void Zeile(Gui::Seite& spalte, const char* beschriftung, Gui::Basis* element)
{
    Gui::Seite* zeile = new Gui::Seite(Gui::Layout::HORIZONTAL, TVektor(1.0f, 1.0f, 0.0f));
    spalte.AddKind(zeile);
    Gui::Text* text = new Gui::Text(Text(beschriftung), Gui::Text::FESTE_HOEHE);
    text->dehnung = TVektor(1.0f, 0.0f, 0.0f);
    zeile->AddKind(text);
    zeile->AddKind(element);
}
}
