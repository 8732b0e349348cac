// MehrspielerKamera.cpp -- framing the players of a multiplayer mode.
#include "Welt/MehrspielerKamera.h"

#include <algorithm>

#include "Grafik/Quarn_Screen3D.h"
#include "Kern/Quarn_Zeit.h"
#include "Objekte/BasisObjekt.h"
#include "Welt/Kamera.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
// Moves the view towards a centre and zoom that hold all players and the points added since the
// last call. The target is the middle of their common bounds, approached in proportion to the game
// time step. The new zoom has to be known before the centre is held to the map, and the shaken
// centre is derived from the result. Without a world it returns early and keeps the added points.
void MehrspielerKamera::Bewege()
{
    if (!welt)
        return;
    const float w = float(welt->karte.breite), h = float(welt->karte.hoehe);
    const float dt = gSpielZeit.letzterSchritt.Sekunden();

    // Every framed point with a margin of 4 tiles, clamped to the map.
    float minX = w, minY = h, maxX = 0.0f, maxY = 0.0f;
    auto Rahme = [&](const TVektor& p) {
        minX = std::min(minX, std::max(p.x - 4.0f, 0.0f));
        minY = std::min(minY, std::max(p.y - 4.0f, 0.0f));
        maxX = std::max(maxX, std::min(p.x + 4.0f, w));
        maxY = std::max(maxY, std::min(p.y + 4.0f, h));
    };
    for (const BasisObjekt* spieler : welt->spieler)
        if (spieler)
            Rahme(spieler->GetPosition());
    for (const TVektor& p : positionen)
        Rahme(p);
    ziel = TVektor((minX + maxX) * 0.5f, (minY + maxY) * 0.5f, 0.0f);

    const float sw = float(gScreen.modus.breite) / ZeichenDurchgang::PixelProTile;
    const float sh = float(gScreen.modus.hoehe) / ZeichenDurchgang::PixelProTile;
    // With nothing framed the bounds stay inverted: the target is then the map's middle and the
    // last zielZoom remains. Otherwise the tighter axis decides: 40 tiles across a 20-tile view
    // give 0.5.
    if (maxX - minX > 0.0f && maxY - minY > 0.0f)
        zielZoom = std::min({sw / (maxX - minX), sh / (maxY - minY), 1.0f});

    zentrum += (ziel - zentrum) * dt;
    zoom = NaeherZoom(zoom, zielZoom, dt);

    // A map narrower than the view is centred; otherwise the view stays on it.
    const float vx = sw / zoom, vy = sh / zoom;
    zentrum.x = w <= vx ? w * 0.5f : std::min(std::max(zentrum.x, vx * 0.5f), w - vx * 0.5f);
    zentrum.y = h <= vy ? h * 0.5f : std::min(std::max(zentrum.y, vy * 0.5f), h - vy * 0.5f);

    wackelZentrum = WackelZentrum(*welt, zentrum);
    positionen.clear();
}
}
