// MultiSurvivalModusZeichnen.cpp -- the co-op picture: the world, the players' displays and, after the last death,
// the ranking line by line.
#include <algorithm>

#include "Grafik/Quarn_Screen3D.h"
#include "Logik.h"
#include "Modi/ModusHilfe.h"
#include "Modi/MultiSurvivalModus.h"
#include "Modi/SpielDienste.h"
#include "Schrift/Quarn_Font3D.h"
#include "Spieler/SpielerFarbe.h"
#include "Welt/Welt.h"

namespace Spiel
{
// Builds the co-op picture from back to front: the world through the lens, the players' displays,
// the films, the ranking once nobody lives, and the queued HUD parts last. A running film switches
// off a flag of the displays but does not hold back the ranking. The ranking's animation follows
// from the time since spielVorbeiZeit alone, so no state is kept between frames.
void MultiSurvivalModus::Zeichne()
{
    if (!welt)
        return;
    ZeichneModusWelt(*welt, fortsetzung, effektParameter, kamera.wackelZentrum, kamera.zoom, "Linse.effekt", true);
    SpielDienste& d = Spieldienste();
    ZeichneSpielerAnzeigen(anzeigen, *welt, einstellungen.spielerAnzahl, !d.filmLaeuft());
    d.zeichneFilme();
    if (!jemandLebt)
        ZeichneErgebnis();
    ZeichneHudWarteschlangen();
}

void MultiSurvivalModus::ZeichneErgebnis()
{
    const float t = (welt->zeit.jetzt - spielVorbeiZeit).Sekunden();
    // Comes before the font check, so the picture darkens even without a font.
    ZeichneSpielVorbeiDunkel(t);
    Quarn_Font3D* schrift = Logik::gSchriftGross.get();
    if (!schrift)
        return;
    const std::vector<int> rang = Rangfolge();
    const std::vector<std::string> zeilen = ErgebnisZeilen();
    const float basis = 128.0f;
    // Starts higher the more lines there are: four lines on a height of 1080 begin at 540 - 204.8
    // = 335.2.
    float y = float(gScreen.modus.hoehe) / 2 - float(rang.size()) * 0.4f * basis;
    schrift->ausrichtungH = Quarn_Font3D::MITTE_H;
    for (size_t r = 0; r < zeilen.size(); ++r)
    {
        const float u = t - 5.0f - float(r);
        const float s = WachsKurve(u, 0.0f);
        // Lower places are smaller: 0.52, 0.48, 0.44 at s = 0 and 0.78, 0.72, 0.66 at s = 1.
        const float groesse = 0.52f + 0.26f * s - float(r) * (0.04f + 0.02f * s);
        TAlphaFarbe farbe = Logik::SpielerFarbe(rang[r]);
        farbe.a = std::clamp(2.0f * u, 0.0f, 1.0f);
        schrift->farbe = farbe;
        schrift->SetSkalierung(groesse);
        schrift->SchreibeAusgerichtet(float(gScreen.modus.breite) / 2, y, zeilen[r].c_str());
        y += basis * groesse + 10.0f;
    }
    // The font is a global one, so its next user must not inherit this size, colour or alignment.
    schrift->SetSkalierung(1.0f);
    schrift->farbe = TAlphaFarbe(1.0f, 1.0f, 1.0f, 1.0f);
    schrift->ausrichtungH = Quarn_Font3D::LINKS;
}
}
