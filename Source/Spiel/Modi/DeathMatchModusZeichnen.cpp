// DeathMatchModusZeichnen.cpp -- the deathmatch picture: the world through the standard effect and every player's
// display.
#include "Modi/DeathMatchModus.h"
#include "Modi/ModusHilfe.h"
#include "Welt/Welt.h"

namespace Spiel
{
void DeathMatchModus::Zeichne()
{
    if (!welt)
        return;
    ZeichneModusWelt(*welt, fortsetzung, effektParameter, kamera.wackelZentrum, kamera.zoom, "BildStandard.effekt",
                     false);
    ZeichneSpielerAnzeigen(anzeigen, *welt, einstellungen.spielerAnzahl, true);
    ZeichneHudWarteschlangen();
}
}
