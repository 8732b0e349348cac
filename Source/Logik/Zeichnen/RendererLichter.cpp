// RendererLichter.cpp -- the light pass: collecting the lights the objects queue, their lit areas, the places of
// their shadows in the shadow atlas and the occluder map of the shadow casters.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Grafik/Quarn_GrafikZeichner.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/TileVerwaltung.h"
#include "Objekte/Licht.h"
#include "Profil/ProfilOptionen.h"
#include "Welt/Welt.h"
#include "Zeichnen/Renderer.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
constexpr float Pi = std::numbers::pi_v<float>;

// Pixels of the shadow atlas or occluder map for a length in tiles: at least one screen pixel, divided by the
// factor and rounded up. Lengths are clipped to a few dozen tiles before they come here.
uint32_t AtlasPixel(float tiles, float zoom, int32_t faktor)
{
    double pixel = std::round(double(tiles) * double(ZeichenDurchgang::PixelProTile) * double(zoom));
    if (!(pixel >= 1.0))
        pixel = 1.0;
    pixel = std::min(pixel, 1e7);
    return uint32_t(std::ceil(pixel / double(faktor)));
}
}

bool Renderer::Bereich(const Licht& l, const ZeichenDurchgang& d, const TVektor& kamera, LichtEintrag& e)
{
    e.art = l.art == Licht::PARALLEL ? 1 : 0;
    e.achse = l.richtung;
    e.farbe = l.farbe;
    e.kegel = l.kegel;
    const float hx = l.ausdehnung.x, hy = l.ausdehnung.y, rund = l.ausdehnung.z;
    e.ausdehnung = TVektor(rund, hx, hy);
    float x0, y0, x1, y1;
    if (e.art == 0)
    {
        const TVektor& p = l.position;
        const float reichweite = l.kegel.x, h = p.z;
        // The light's sphere does not reach the ground.
        if (!(h < reichweite))
            return false;
        const float r = std::sqrt(reichweite * reichweite - h * h);
        if (!(r > 0.0f))
            return false;
        x0 = p.x - r, y0 = p.y - r, x1 = p.x + r, y1 = p.y + r;
        const float aussen = l.kegel.z;
        if (aussen < Pi / 2 && l.richtung.z < 0.0f)
        {
            // A spot pointing down lights an ellipse; two squares along the axis bound it.
            const float t = std::acos(std::clamp(-l.richtung.z, -1.0f, 1.0f));
            const float d1 = std::min(r, h / std::cos(t - aussen));
            const float d2 = std::min(r, h / std::cos(std::min(t + aussen, 0.49f * Pi)));
            const float k = std::tan(aussen);
            const float ax = l.richtung.x, ay = l.richtung.y;
            const float bx0 = std::min(p.x + ax * d1 - k * d1, p.x + ax * d2 - k * d2);
            const float by0 = std::min(p.y + ay * d1 - k * d1, p.y + ay * d2 - k * d2);
            const float bx1 = std::max(p.x + ax * d1 + k * d1, p.x + ax * d2 + k * d2);
            const float by1 = std::max(p.y + ay * d1 + k * d1, p.y + ay * d2 + k * d2);
            x0 = std::max(x0, bx0), y0 = std::max(y0, by0), x1 = std::min(x1, bx1), y1 = std::min(y1, by1);
        }
        x0 = std::max(x0, d.linksOben.x), y0 = std::max(y0, d.linksOben.y);
        x1 = std::min(x1, d.rechtsUnten.x), y1 = std::min(y1, d.rechtsUnten.y);
        if (!(x1 > x0 && y1 > y0))
            return false;
        e.position = p;
        // The source's own extent lights around it, and its shadows need casters there.
        x0 = std::min(x0, p.x - (hx + rund)), y0 = std::min(y0, p.y - (hy + rund));
        x1 = std::max(x1, p.x + (hx + rund)), y1 = std::max(y1, p.y + (hy + rund));
    }
    else
    {
        // Casters outside the view still throw shadows into it: the area reaches towards the light.
        const TVektor t = l.richtung * (2.0f / std::min(l.richtung.z, -0.2f));
        x0 = d.linksOben.x, y0 = d.linksOben.y, x1 = d.rechtsUnten.x, y1 = d.rechtsUnten.y;
        const float wx = std::fabs(t.x) + hx + rund, wy = std::fabs(t.y) + hy + rund;
        (t.x < 0.0f ? x0 : x1) += t.x < 0.0f ? -wx : wx;
        (t.y < 0.0f ? y0 : y1) += t.y < 0.0f ? -wy : wy;
        e.position = t;
    }
    x0 = std::max(x0, kamera.x - MaxLichtReichweite), y0 = std::max(y0, kamera.y - MaxLichtReichweite);
    x1 = std::min(x1, kamera.x + MaxLichtReichweite), y1 = std::min(y1, kamera.y + MaxLichtReichweite);
    if (!(x1 > x0 && y1 > y0))
        return false;
    e.min = TVektor(x0, y0, 0);
    e.max = TVektor(x1, y1, 0);
    return true;
}

void Renderer::ZeichneLichter()
{
    lichter.clear();
    packer.Leere();
    ErstelleSchattenatlas();
    const bool schattenAn = GetKonfigSchatten() != 0 && schattenAtlas[0].ziel;
    SetzeZiel(bilder[LICHTBILD].ziel);
    ZeichenDurchgang d(zoom, ZeichenDurchgang::LICHTER, kamera);
    welt->ZeichneObjekte(d);

    gruppen = {};
    for (const Licht& l : d.lichter)
    {
        LichtEintrag e;
        if (!Bereich(l, d, kamera, e))
            continue;
        e.atlasX = uint32_t(atlasBreite - 1);
        e.atlasY = uint32_t(atlasHoehe - 1);
        uint32_t x, y;
        const uint32_t w = AtlasPixel(e.max.x - e.min.x, zoom, schattenFaktor);
        const uint32_t h = AtlasPixel(e.max.y - e.min.y, zoom, schattenFaktor);
        // A full atlas is no error: the light shines without shadow.
        if (l.schatten && schattenAn && packer.FindePlatz(w, h, x, y))
        {
            e.schatten = true;
            e.atlasX = x, e.atlasY = y, e.atlasBreite = w, e.atlasHoehe = h;
            Gruppe& g = gruppen[e.art == 1 ? 0 : 1];
            g.min = g.belegt ? TVektor(std::min(g.min.x, e.min.x), std::min(g.min.y, e.min.y), 0) : e.min;
            g.max = g.belegt ? TVektor(std::max(g.max.x, e.max.x), std::max(g.max.y, e.max.y), 0) : e.max;
            g.belegt = true;
        }
        lichter.push_back(e);
    }
    for (Gruppe& g : gruppen)
        if (g.belegt)
        {
            g.breite = int32_t(AtlasPixel(g.max.x - g.min.x, zoom, schattenFaktor));
            g.hoehe = int32_t(AtlasPixel(g.max.y - g.min.y, zoom, schattenFaktor));
        }
    gruppen[1].x = gruppen[0].belegt ? gruppen[0].breite : 0;
    if (schattenAn)
        ZeichneVerdecker();
    BerechneSchatten();
    SammleLicht(d);
}

void Renderer::ZeichneVerdecker()
{
    Quarn_ZeichenKontext* k = GetZeichenKontext();
    k->Abschnitt("Verdecker");
    LeereSchattenziel(0);
    GrafikVerwaltung* grafik = gGrafikVerwaltung;
    TileVerwaltung* tiles = gTileVerwaltung;
    Quarn_ZeichenAtlas* reliefAtlanten[2] = {grafik ? grafik->reliefAtlas.get() : nullptr,
                                             tiles ? tiles->reliefAtlas.get() : nullptr};
    if (reliefAtlanten[0])
        reliefAtlanten[0]->liste.zentriert = true;
    // Overlapping casters keep the highest.
    for (Quarn_ZeichenAtlas* a : reliefAtlanten)
        if (a)
            a->zeichner.alphaZustand = maximum;
    for (size_t i = 0; i < gruppen.size(); ++i)
    {
        Gruppe& g = gruppen[i];
        if (!g.belegt)
            continue;
        k->SetRenderBereich(unsigned(g.x), 0, unsigned(g.breite), unsigned(g.hoehe));
        // A pixel more on each side, in case a rasteriser strays past the drawing area.
        schattenBeschrieben[0].Nimm(
            {std::max(g.x - 1, 0), 0, std::min(g.x + g.breite + 1, atlasBreite), std::min(g.hoehe + 1, atlasHoehe)});
        ZeichenDurchgang d(zoom / float(schattenFaktor), ZeichenDurchgang::RELIEF, (g.min + g.max) * 0.5f);
        // Tiles that only shade parallel light cast shadows in the parallel group.
        d.parallelSchatten = i == 0;
        g.linksOben = d.linksOben;
        g.pixelProTile = ZeichenDurchgang::PixelProTile * d.zoom;
        welt->Zeichne(d, weltZeichenFlags);
    }
    for (Quarn_ZeichenAtlas* a : reliefAtlanten)
        if (a)
            a->zeichner.alphaZustand = nullptr;
}
}
