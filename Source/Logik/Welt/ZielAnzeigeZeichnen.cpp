// ZielAnzeigeZeichnen.cpp -- objective markers on screen: fading brackets and texts, arrows at the screen edge.
#include <cmath>
#include <numbers>

#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/AnimKurve.h"
#include "Kern/Geometrie.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Logik.h"
#include "Schrift/Quarn_Font3D.h"
#include "Welt/Welt.h"
#include "Welt/ZielAnzeige.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
// Draws the markers over the world picture: each position is turned into pixels, a fade value is
// worked out from the marker's times, and the marker then becomes an arrow, a pair of brackets
// with text, or an arrow at the screen edge. Edge arrows share one helper that finds where the
// line from the screen centre to the marker meets the border. Atlas and font are drawn once, after
// the loop over the markers.
constexpr uint32_t GrafikEcke = 15, GrafikPfeil = 72;

struct Randpunkt
{
    // Position in pixels, direction in radians, and in t the depth of the ray at that place, not
    // its length.
    float x, y, winkel, t;
};

// Where the ray from the screen centre towards p leaves the screen, an arrow's half size inside the edge.
Randpunkt AmRand(const TVektor& p, float w, float breite, float hoehe)
{
    TVektor d(p.x - breite / 2.0f, p.y - hoehe / 2.0f, p.z);
    const float laenge = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A point exactly at the centre has length zero and is left undivided; the result is then the
    // centre itself with angle 0.
    if (laenge > 0.0f)
        d = TVektor(d.x / laenge, d.y / laenge, d.z / laenge);
    const float halb = w / 2.0f;
    // Distances along the ray to the vertical and horizontal borders; the nearer one counts. With
    // a screen of 800 x 600, w = 40 and p = (1400, 300, 0), tx is 380 and ty is 1e20, so the arrow
    // sits at x = 780, y = 300.
    const float tx = d.x == 0.0f ? 1e20f : (breite / 2.0f - halb) / std::fabs(d.x);
    const float ty = d.y == 0.0f ? 1e20f : (hoehe / 2.0f - halb) / std::fabs(d.y);
    const float t = std::min(tx, ty);
    return {breite / 2.0f + t * d.x, hoehe / 2.0f + t * d.y, std::atan2(d.y, d.x), t * d.z};
}
}

void ZielAnzeige::Zeichne(ZeichenDurchgang& durchgang)
{
    if (durchgang.art != ZeichenDurchgang::UEBERLAGE || !zeigeZiele.boolWert || !gGrafikVerwaltung ||
        !gGrafikVerwaltung->farbAtlas)
        return;
    Quarn_ZeichenAtlas& atlas = *gGrafikVerwaltung->farbAtlas;
    const float k = SpielDefs ? SpielDefs->GetFloat("zielPfeilSkal", 1.0f) : 1.0f;
    Quarn_Font3D* font = gSchriftKlein.get();
    if (font)
    {
        font->groesse = font->zeilenhoehe;
        font->skalierung = 1.0f;
    }
    const float breite = float(gScreen.modus.breite), hoehe = float(gScreen.modus.hoehe);
    const Quarn_GfxAtlas::Eintrag* pfeil = atlas.GetEintrag(GrafikPfeil);
    const Quarn_GfxAtlas::Eintrag* ecke = atlas.GetEintrag(GrafikEcke);
    const float pfeilBreite = pfeil ? float(pfeil->breite) : 0.0f, eckBreite = ecke ? float(ecke->breite) : 0.0f;
    // The atlas is shared with other drawing code, so its centring flag is put back at the end.
    const bool warZentriert = atlas.liste.zentriert;
    atlas.liste.zentriert = true;
    const TZeit jetzt = Jetzt();
    const float s = ZeichenDurchgang::PixelProTile * durchgang.zoom;

    for (const Ziel& z : ziele)
    {
        const TVektor p((z.position.x - durchgang.linksOben.x) * s, (z.position.y - durchgang.linksOben.y) * s,
                        (z.position.z - durchgang.linksOben.z) * s);
        const float sw = s * z.groesse.x, sh = s * z.groesse.y;
        // Runs from 0 to 1 in half a second: 0.25 s after the start it is 0.5. A marker whose
        // start lies ahead gives a negative value and is skipped.
        const float v = std::min(1.0f, 2.0f * (jetzt - (z.verblassen ? z.verblassStart : z.start)).Sekunden());
        if (v <= 0.0f)
            continue;
        const float deckkraft =
            BerechneAnimKurve(z.verblassen ? Kurve_InversAbprallend : Kurve_Abprallend, v) * z.farbe.a;
        const TAlphaFarbe farbe(z.farbe.r, z.farbe.g, z.farbe.b, deckkraft);
        if (z.IstPfeil())
        {
            const float w = z.groesse.x * pfeilBreite, halb = w / 2.0f;
            // The whole arrow has to fit: one 40 pixels wide on a screen of 800 needs x between 20
            // and 780.
            if (halb <= p.x && p.x <= breite - halb && halb <= p.y && p.y <= hoehe - halb)
            {
                atlas.ZeichneGrafik(GrafikPfeil, TVektor(p.x, p.y, 0.5f), farbe, w, w, z.groesse.y);
                continue;
            }
            // Off screen the arrow turns towards its point and grows back to the edge size as it nears it.
            const Randpunkt e = AmRand(p, w, breite, hoehe);
            const float dx = p.x - e.x, dy = p.y - e.y, dz = p.z - e.t;
            // g reaches 1 at 400 pixels from the edge point, so q is 0 there and the arrow has
            // scale k and points straight at its target. At 200 pixels q is 0.25: with an own
            // scale of 1.2 and k = 1 the scale is 1.05. At distance 0 it has its own scale and the
            // full turn towards its own angle.
            const float g = std::min(1.0f, 0.0025f * std::sqrt(dx * dx + dy * dy + dz * dz));
            const float q = (1.0f - g) * (1.0f - g);
            const float groesse = ((z.groesse.x - k) * q + k) * pfeilBreite;
            atlas.ZeichneGrafik(GrafikPfeil, TVektor(e.x, e.y, 0.5f), farbe, groesse, groesse,
                                e.winkel + WinkelDiff(e.winkel, z.groesse.y) * q);
            continue;
        }
        if (0.0f <= p.x && p.x <= breite && 0.0f <= p.y && p.y <= hoehe)
        {
            const int64_t periode = int64_t(1.5 * double(gZeitFrequenz));
            // The remainder is taken on whole ticks, so the float stays small and exact enough
            // however long the marker has been showing.
            const int64_t r = (jetzt - z.start).ticks % periode;
            const float puls = 1.0f + 0.12f * std::sin(6.28f * float(r) / float(periode));
            // Brackets shrink for areas with a diagonal under 128 pixels: 30 x 40 has a diagonal
            // of 50 and gets about 0.39 of the size.
            const float c = eckBreite * puls * std::min(1.0f, std::sqrt(sw * sw + sh * sh) / 128.0f);
            atlas.ZeichneGrafik(GrafikEcke, TVektor(p.x - sw / 2.0f, p.y - sh / 2.0f, p.z), farbe, c, c, 0.0f);
            // The same corner picture turned by half a circle serves the opposite corner.
            atlas.ZeichneGrafik(GrafikEcke, TVektor(p.x + sw / 2.0f, p.y + sh / 2.0f, p.z), farbe, c, c,
                                std::numbers::pi_v<float>);
            if (font && !z.text.empty())
            {
                // The text sits on the side facing the screen centre: right of an area in the left
                // half, otherwise left of it, moved back by its own width plus 5 pixels. The
                // height follows the same idea.
                float x = p.x < breite / 2.0f ? p.x + 0.5f * sw : p.x - 0.5f * sw;
                if (x < p.x)
                    x -= font->GetTextBreite(z.text.c_str()) + 5.0f;
                float y = p.y < hoehe / 2.0f ? p.y + 0.5f * sh : p.y - 0.5f * sh;
                if (y < p.y)
                    y -= font->groesse;
                font->farbe = farbe;
                font->SchreibeAusgerichtet(x, y, z.text.c_str());
            }
            continue;
        }
        // An area whose centre is off screen becomes an edge arrow of fixed scale, without the
        // blending used for real arrows.
        const float w = pfeilBreite * k;
        const Randpunkt e = AmRand(p, w, breite, hoehe);
        atlas.ZeichneGrafik(GrafikPfeil, TVektor(e.x, e.y, 0.5f), farbe, w, w, e.winkel);
    }
    atlas.Zeichne();
    if (font)
        font->Zeichne();
    atlas.liste.zentriert = warZentriert;
}
}
