// MultiFussballModusZeichnen.cpp -- the football picture: the world through the lens, the players' displays, and
// the score with the match time left.
#include <algorithm>
#include <cstdio>
#include <string>

#include "Hud/HudHilfe.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Logik.h"
#include "Modi/ModusHilfe.h"
#include "Modi/MultiFussballModus.h"
#include "Modi/SpielDienste.h"
#include "Schrift/Quarn_Font3D.h"
#include "Welt/Welt.h"

namespace Spiel
{
void MultiFussballModus::Zeichne()
{
    if (!welt)
        return;
    ZeichneModusWelt(*welt, fortsetzung, effektParameter, kamera.wackelZentrum, kamera.zoom, "Linse.effekt", true);
    SpielDienste& d = Spieldienste();
    const bool ohneFilm = !d.filmLaeuft();
    ZeichneSpielerAnzeigen(anzeigen, *welt, einstellungen.spielerAnzahl, ohneFilm);
    d.zeichneFilme();
    if (ohneFilm)
        ZeichneStand();
    ZeichneHudWarteschlangen();
}

float MultiFussballModus::StandOben()
{
    const float h = BildschirmHoehe();
    return std::max(0.02f * h, ZaehlerUnterkante() + 0.01f * h);
}

void MultiFussballModus::ZeichneStand()
{
    Quarn_Font3D* schrift = Logik::gPartikelSchrift.get();
    if (!zeigeHUD.boolWert || !schrift)
        return;
    // At the top centre, clear of the players' rings in the corners: the left side's goals, a colon and the right
    // side's, each side in its colour.
    const float h = BildschirmHoehe(), mitte = BildschirmBreite() / 2.0f;
    const float groesse = 0.075f * h, y = StandOben();
    const TAlphaFarbe weiss(1.0f, 1.0f, 1.0f, 1.0f);
    StelleSchrift(*schrift, groesse, weiss, Quarn_Font3D::MITTE_H, Quarn_Font3D::OBEN);
    schrift->SchreibeAusgerichtet(mitte, y, ":");
    const float abstand = 0.4f * groesse;
    StelleSchrift(*schrift, groesse, SeitenFarbe(0), Quarn_Font3D::RECHTS, Quarn_Font3D::OBEN);
    schrift->SchreibeAusgerichtet(mitte - abstand, y, std::to_string(ToreVon(0)).c_str());
    StelleSchrift(*schrift, groesse, SeitenFarbe(1), Quarn_Font3D::LINKS, Quarn_Font3D::OBEN);
    schrift->SchreibeAusgerichtet(mitte + abstand, y, std::to_string(ToreVon(1)).c_str());
    if (einstellungen.spielZeit.ticks > 0)
    {
        // Whole seconds, rounded up: the clock shows 0:00 only when the time is up.
        const int64_t sekunden = (Restzeit().ticks + gZeitFrequenz - 1) / gZeitFrequenz;
        char text[24];
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(sekunden / 60),
                      static_cast<long long>(sekunden % 60));
        StelleSchrift(*schrift, 0.45f * groesse, weiss, Quarn_Font3D::MITTE_H, Quarn_Font3D::OBEN);
        schrift->SchreibeAusgerichtet(mitte, y + 1.05f * groesse, text);
    }
    schrift->Zeichne();
}
}
