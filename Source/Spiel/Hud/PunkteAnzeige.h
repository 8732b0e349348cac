// PunkteAnzeige.h -- the HUD's score: a seven-digit number that swells on change, the running combo, the money.
#pragma once

#include <cstdint>
#include <vector>

#include "Kern/TZeit.h"
#include "Welt/PunkteZaehler.h"

namespace Logik
{
class ObjektDef;
struct BildBereich;
}

namespace Spiel
{
// A member of the campaign and arcade modes, drawn once per frame with a copy of a player's score state. Its
// times are the engine clock's, so it goes on animating during pauses.
class PunkteAnzeige
{
public:
    static constexpr uint32_t GrafikHinten = 3;
    static constexpr uint32_t Unbekannt = 0xFFFFFFFFu;
    static constexpr size_t MaxGewinne = 3;

    PunkteAnzeige();

    // Records score and money, then draws (only while `zeigeHUD` is set and sichtbar): background, score,
    // label, combo, and with mitGeld the money and its recent gains.
    void Zeichne(const Logik::Punktestand& stand, bool mitGeld, bool sichtbar);
    // Where the score stands with its label and the money below it, the number swollen and the money at its most
    // digits; the running combo and the recent gains beside them come and go.
    static Logik::BildBereich Bereich();

    // Read by the modes and tests.
    const Logik::ObjektDef* def;
    uint32_t punkte = Unbekannt;
    TZeit punkteZeit;
    // The last state of a running combo, kept so that a finished combo fades out with its values.
    Logik::Punktestand kombo;
    TZeit komboZeit;
    float komboAlpha = 0.0f;
    uint32_t geld = Unbekannt;
    TZeit geldZeit;
    // Oldest first.
    std::vector<uint32_t> geldGewinne;

private:
    void ZeichneKombo(float x, float y, float b, float skal);
    void ZeichneGeld(float x, float y, float b, float skal);
};
}
