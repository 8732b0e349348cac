// WeltZeichnen.cpp -- one render pass of the world in its fixed order, and the darkness along the map border.
#include <numbers>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Logik.h"
#include "Objekte/BasisObjekt.h"
#include "Schrift/Quarn_Font3D.h"
#include "Skript/LevelKontingent.h"
#include "Welt/Welt.h"
#include "Zeichnen/WurmRenderer.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
void Welt::Zeichne(ZeichenDurchgang& d, uint32_t maske)
{
    karte.Zeichne(d, false, maske, zeit.jetzt);
    if (zeichenSchritte.flecken)
        zeichenSchritte.flecken(d);
    karte.Zeichne(d, true, maske, zeit.jetzt);
    if (maske & 0x100u)
    {
        ZeichneObjekte(d);
        // Players lie on top of everything else; a light pass must not get their lights twice.
        if (d.art != ZeichenDurchgang::LICHTER)
            for (BasisObjekt* s : spieler)
                if (s)
                    s->Zeichne(d);
    }
    if (zeichenSchritte.partikel)
        zeichenSchritte.partikel(d);
    ZeichneGrenzDunkel(d);
    if (zeichenSchritte.wegenetz)
        zeichenSchritte.wegenetz(d);
    if (zeichenSchritte.ziele)
        zeichenSchritte.ziele(d);

    if (GrafikVerwaltung* g = gGrafikVerwaltung)
    {
        if (g->wurmRenderer)
            g->wurmRenderer->Zeichne();
        for (Quarn_ZeichenAtlas* atlas : {g->farbAtlas.get(), g->normalAtlas.get(), g->reliefAtlas.get()})
            if (atlas)
                atlas->Zeichne();
    }
    for (Quarn_Font3D* font : {gSchriftKlein.get(), gSchriftMittel.get(), gPartikelSchrift.get()})
        if (font)
            font->Zeichne();
}

void Welt::ZeichneObjekte(ZeichenDurchgang& d)
{
    // An object's draw may create or delete others; the slots are read afresh. In the light pass every light enters
    // here: of those cast into the view, whoever made them, only so many and so much are drawn.
    LevelKontingent::LichtStand lichter;
    for (uint32_t i = 0; i < objekte.GetKapazitaet(); ++i)
        if (objekte.IstBelegt(i))
        {
            BasisObjekt* objekt = objekte[i];
            const size_t lichterVorher = d.lichter.size();
            objekt->Zeichne(d);
            if (d.art == ZeichenDurchgang::LICHTER)
                LevelKontingent::BegrenzeLichter(*this, d, lichterVorher, lichter);
        }
}

void Welt::ZeichneGrenzDunkel(ZeichenDurchgang& d)
{
    GrafikVerwaltung* g = gGrafikVerwaltung;
    if (d.art != ZeichenDurchgang::UEBERLAGE || !g || !g->farbAtlas)
        return;
    Quarn_ZeichenAtlas& atlas = *g->farbAtlas;
    atlas.liste.zentriert = true;
    const uint32_t grafik = uint32_t(g->GetGrafik("grenzdunkel"));
    const float w = float(karte.breite), h = float(karte.hoehe);
    const float x0 = d.linksOben.x, y0 = d.linksOben.y, x1 = d.rechtsUnten.x, y1 = d.rechtsUnten.y;
    const float l = grenzBreite[0], r = grenzBreite[1], o = grenzBreite[2], u = grenzBreite[3];
    const float pi = std::numbers::pi_v<float>;
    const float px = ZeichenDurchgang::PixelProTile;
    const TAlphaFarbe weiss(1, 1, 1, 1);
    // Each strip lies along its border, covers the visible part of it plus 2 pixels and points its width
    // along the border.
    if (l > 0.0f && x0 < l)
        d.ZeichneGrafik(l / 2, (y0 + y1) / 2, atlas, grafik, weiss, (y1 - y0) * px + 2, l * px, -pi / 2);
    if (r > 0.0f && x1 > w - r)
        d.ZeichneGrafik(w - r / 2, (y0 + y1) / 2, atlas, grafik, weiss, (y1 - y0) * px + 2, r * px, pi / 2);
    if (o > 0.0f && y0 < o)
        d.ZeichneGrafik((x0 + x1) / 2, o / 2, atlas, grafik, weiss, (x1 - x0) * px + 2, o * px, 0.0f);
    if (u > 0.0f && y1 > h - u)
        d.ZeichneGrafik((x0 + x1) / 2, h - u / 2, atlas, grafik, weiss, (x1 - x0) * px + 2, u * px, pi);
}
}
