// WegenetzZeichnen.cpp -- the debug overlay of the path grid: its regions and the last searched path.
#include <cmath>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Welt/Wegenetz.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
// Queues one tinted rectangle per region, then a dotted line along the last search's points, into
// the shared atlas, and draws the queue once at the end. Tile positions become screen pixels by
// subtracting the view's top left corner and scaling by s. The atlas's centring flag is switched
// for each part and put back last, since other drawing shares it.
void Wegenetz::Zeichne(ZeichenDurchgang& durchgang)
{
    if (!zeigeWegenetz.boolWert || durchgang.art != ZeichenDurchgang::UEBERLAGE || !gGrafikVerwaltung ||
        !gGrafikVerwaltung->farbAtlas)
        return;
    Quarn_ZeichenAtlas& atlas = *gGrafikVerwaltung->farbAtlas;
    const bool warZentriert = atlas.liste.zentriert;
    const float s = ZeichenDurchgang::PixelProTile * durchgang.zoom;
    atlas.liste.zentriert = false;
    for (auto it = regionen.begin(); it != regionen.end(); ++it)
    {
        const Region& r = *it;
        // The moduli 29, 23 and 17 share no factor, so a tint repeats only after 11339 indices.
        // Index 30 of art 1 gives 1, 7 and 13, thus red 0.52, green 0.65, blue 0.88.
        const uint32_t i = it.GetIndex();
        // Neighbouring regions get visibly different tints; breakable ones are dark.
        const TAlphaFarbe farbe =
            r.art == 1 ? TAlphaFarbe(0.5f + float(i % 29) / 58.0f, 0.5f + float(i % 23) / 46.0f,
                                     0.5f + float(i % 17) / 34.0f, 0.3f)
                       : TAlphaFarbe(0.2f + 0.2f * float(i % 29) / 29.0f, 0.2f + 0.2f * float(i % 23) / 23.0f,
                                     0.2f + 0.2f * float(i % 17) / 17.0f, 0.3f);
        // Region coordinates count half tiles, sizes 32 pixels per cell at zoom 1; neighbours meet
        // without gap or overlap only while PixelProTile is 64.
        atlas.ZeichneGrafik(0,
                            TVektor((float(r.x) * 0.5f - durchgang.linksOben.x) * s,
                                    (float(r.y) * 0.5f - durchgang.linksOben.y) * s, 0.5f),
                            farbe, float(r.w) * 32.0f * durchgang.zoom, float(r.h) * 32.0f * durchgang.zoom, 0.0f);
    }
    atlas.liste.zentriert = true;
    if (letzteSuche)
    {
        const std::vector<TVektor>& p = letzteSuche->punkte;
        const TAlphaFarbe weiss(1.0f, 1.0f, 1.0f, 1.0f);
        const float punkt = 10.0f * durchgang.zoom;
        auto Punkt = [&](float x, float y) {
            atlas.ZeichneGrafik(0, TVektor((x - durchgang.linksOben.x) * s, (y - durchgang.linksOben.y) * s, 0.5f),
                                weiss, punkt, punkt, 0.7f);
        };
        for (size_t i = 0; i < p.size(); ++i)
        {
            // The first point has no predecessor; i - 1 would wrap around.
            if (i == 0)
            {
                Punkt(p[0].x, p[0].y);
                continue;
            }
            const float dx = p[i - 1].x - p[i].x, dy = p[i - 1].y - p[i].y;
            const float laenge = std::sqrt(dx * dx + dy * dy);
            // One dot per started tenth of a tile, running from p[i] back towards p[i - 1]: length
            // 0.25 gives 3 dots, at f = 0, 0.4 and 0.8. Equal points give none.
            const int anzahl = int(std::ceil(10.0f * laenge));
            for (int k = 0; k < anzahl; ++k)
            {
                const float f = laenge > 0.0f ? float(k) * 0.1f / laenge : 0.0f;
                Punkt(p[i].x + dx * f, p[i].y + dy * f);
            }
        }
    }
    atlas.Zeichne();
    atlas.liste.zentriert = warZentriert;
}
}
