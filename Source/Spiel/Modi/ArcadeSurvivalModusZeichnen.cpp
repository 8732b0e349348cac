// ArcadeSurvivalModusZeichnen.cpp -- the arcade's picture: the world through the lens, the HUD, and the game-over
// display with the score and the record.
#include <algorithm>
#include <cstdio>

#include "Grafik/Quarn_Screen3D.h"
#include "Logik.h"
#include "Modi/ArcadeSurvivalModus.h"
#include "Modi/ModusHilfe.h"
#include "Modi/SpielDienste.h"
#include "Schrift/Quarn_Font3D.h"
#include "Welt/Welt.h"

namespace Spiel
{
// Draws one frame of the arcade run in layers: world, player display and score, films, then the
// game-over text once laufend is false. The zoom is the same product that Bewege uses for aiming,
// so the mouse matches the picture. Without a world nothing is drawn.
void ArcadeSurvivalModus::Zeichne()
{
    if (!welt)
        return;
    const float zoom = kamera.zoom * kamera.bildSkalierung;
    ZeichneModusWelt(*welt, fortsetzung, effektParameter, kamera.wackelZentrum, zoom, "Linse.effekt", true);
    SpielDienste& d = Spieldienste();
    const bool ohneFilm = !d.filmLaeuft();
    spielerAnzeige.Zeichne(0, Spieler1(), true, false, ohneFilm);
    punkteAnzeige.Zeichne(welt->GetPunkteZaehler(0), false, ohneFilm);
    d.zeichneFilme();
    if (!laufend)
        ZeichneSpielVorbei();
    ZeichneHudWarteschlangen();
}

void ArcadeSurvivalModus::ZeichneSpielVorbei()
{
    // World seconds since the death; they alone drive both text animations.
    const float t = (welt->zeit.jetzt - todesZeit).Sekunden();
    ZeichneSpielVorbeiDunkel(t);
    Quarn_Font3D* schrift = Logik::gSchriftGross.get();
    if (!schrift)
        return;
    const float b = float(gScreen.modus.breite), h = float(gScreen.modus.hoehe);
    const float basis = schrift->groesse > 0.0f ? schrift->groesse : schrift->zeilenhoehe;
    schrift->ausrichtungH = Quarn_Font3D::MITTE_H;
    schrift->ausrichtungV = Quarn_Font3D::MITTE_V;
    const float groesse = 1.0f + 0.5f * WachsKurve(t, 5.0f);
    schrift->SetSkalierung(groesse);
    // The score fades in from 5 to 5.5 s: at 5.25 s alpha is 0.5. The record line does the same
    // from 7 s.
    schrift->farbe = TAlphaFarbe(1.0f, 1.0f, 1.0f, std::clamp(2.0f * (t - 5.0f), 0.0f, 1.0f));
    char text[16];
    std::snprintf(text, sizeof text, "%d", Punkte());
    schrift->SchreibeAusgerichtet(b / 2, h / 2, text);
    schrift->SetSkalierung(0.4f + 0.2f * WachsKurve(t, 7.0f));
    schrift->farbe.a = std::clamp(2.0f * (t - 7.0f), 0.0f, 1.0f);
    // The distance contains groesse, so the line moves down as the score grows.
    schrift->SchreibeAusgerichtet(b / 2, h / 2 + 1.4f * basis * groesse, RekordText().c_str());
    // The font is shared, so scale, colour and alignment are put back for the next user.
    schrift->SetSkalierung(1.0f);
    schrift->farbe = TAlphaFarbe(1.0f, 1.0f, 1.0f, 1.0f);
    schrift->ausrichtungH = Quarn_Font3D::LINKS;
    schrift->ausrichtungV = Quarn_Font3D::OBEN;
}
}
