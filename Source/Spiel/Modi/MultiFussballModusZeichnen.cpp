// MultiFussballModusZeichnen.cpp -- the football picture: the world through the lens and the players' displays.
#include "Modi/ModusHilfe.h"
#include "Modi/MultiFussballModus.h"
#include "Modi/SpielDienste.h"
#include "Welt/Welt.h"

namespace Spiel
{
void MultiFussballModus::Zeichne()
{
    if (!welt)
        return;
    ZeichneModusWelt(*welt, fortsetzung, effektParameter, kamera.wackelZentrum, kamera.zoom, "Linse.effekt", true);
    SpielDienste& d = Spieldienste();
    ZeichneSpielerAnzeigen(anzeigen, *welt, einstellungen.spielerAnzahl, !d.filmLaeuft());
    d.zeichneFilme();
    ZeichneHudWarteschlangen();
}
}
