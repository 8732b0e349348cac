// WeltPunkte.cpp -- the world's score counters as the game reads and feeds them.
#include "Objekte/BasisObjekt.h"
#include "Welt/Welt.h"

namespace Logik
{
Punktestand Welt::GetPunkteZaehler(int spielerIndex) const
{
    if (spielerIndex < 0 || spielerIndex >= int(punkteZaehler.size()))
        return Punktestand();
    return punkteZaehler[size_t(spielerIndex)].GetStand();
}

void GibPunkte(const BasisObjekt* objekt, int32_t punkte, bool abschuss)
{
    // The score player is script-settable, -1 meaning none: only 0..3 name a counter.
    if (!objekt || !objekt->GetWelt())
        return;
    const int spieler = objekt->GetPunkteZielSpieler();
    if (spieler < 0 || spieler >= 4)
        return;
    objekt->GetWelt()->punkteZaehler[size_t(spieler)].AddPunkte(punkte, abschuss);
}
}
