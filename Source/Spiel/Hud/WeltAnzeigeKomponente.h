// WeltAnzeigeKomponente.h -- a GUI element that runs a level's world and shows it: the multiplayer start pages'
// live preview, in which the players move and aim.
#pragma once

#include <cstdint>
#include <string>

#include "GuiBasis.h"

namespace Logik
{
class Welt;
}

namespace Spiel
{
// Owns its world for its whole life. The world is stepped by a timed callback of the engine clock, which
// re-arms itself every frame whether the page is shown or not; deleting the element breaks the chain.
class WeltAnzeigeKomponente : public Gui::Basis
{
public:
    // Loads the level file; a file that cannot be read throws Quarn_Ausnahme and no element is made.
    explicit WeltAnzeigeKomponente(const std::string& pfad);
    ~WeltAnzeigeKomponente() override;

    // The world inside the element's rectangle (at most the map's size), and each player's number above it.
    // Nothing is drawn while the rectangle is at most 100 pixels in both directions.
    void Zeichne(Gui::Renderer& renderer) override;
    // 300 x 300 unless the size was fixed.
    TVektor GetGroesse() override;

    // The timed callback: mouse players aim at their cursor, one world step, players kept inside the element.
    void Bewege();

    Logik::Welt* welt = nullptr;
    int32_t timerId = -1;
};
}
