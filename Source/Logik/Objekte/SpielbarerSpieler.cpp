// SpielbarerSpieler.cpp -- the test of player 1 a save must pass to be read.
#include "Objekte/SpielbarerSpieler.h"

#include "Objekte/SpielerObjekt.h"
#include "Objekte/ZahlGrenze.h"
#include "Welt/Welt.h"

namespace Logik::SpielbarerSpieler
{
std::string Mangel(const Welt& welt)
{
    const auto* spieler = dynamic_cast<const SpielerObjekt*>(welt.spieler[0]);
    if (!spieler)
        return "kein Spieler 1";
    const float gesundheit = spieler->GetGesundheit(), maximum = spieler->GetMaxGesundheit();
    // A maximum of 0, below or not finite makes the difficulty's rescale on loading NaN: dead by reading.
    if (!ZahlGrenze::MaxGesundheit(maximum))
        return "Spieler 1 hat die maximale Gesundheit " + ZahlGrenze::Text(maximum);
    // "Not above 0" is how the game's death check asks: NaN is dead there too.
    if (!ZahlGrenze::Endlich(gesundheit) || !(gesundheit > 0.0f))
        return "Spieler 1 lebt nicht (Gesundheit " + ZahlGrenze::Text(gesundheit) + ")";
    return {};
}
}
