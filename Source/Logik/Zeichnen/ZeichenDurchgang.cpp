// ZeichenDurchgang.cpp -- the render pass record: visible area from the viewport, lights, world-placed drawing.
#include "Zeichnen/ZeichenDurchgang.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Schrift/Quarn_Font3D.h"

namespace Logik
{
ZeichenDurchgang::ZeichenDurchgang(float zoom, int art, const TVektor& zentrum) : art(art), zentrum(zentrum), zoom(zoom)
{
    // Without a draw context there is no viewport and nothing is visible.
    const Quarn_ZeichenKontext* kontext = GetZeichenKontext();
    const unsigned w = kontext ? unsigned(kontext->viewport.breite) : 0u;
    const unsigned h = kontext ? unsigned(kontext->viewport.hoehe) : 0u;
    groesse = TVektor(float(w) / PixelProTile / zoom, float(h) / PixelProTile / zoom, 0.0f);
    const TVektor halb = groesse * 0.5f;
    linksOben = zentrum - halb;
    rechtsUnten = zentrum + halb;
}

void ZeichenDurchgang::AddLicht(const TVektor& positionMitHoehe, const TVektor& richtung, const TVektor& farbe,
                                const TVektor& kegel, int32_t schatten, const TVektor& ausdehnung)
{
    lichter.push_back({Licht::PUNKT, positionMitHoehe, richtung, farbe, kegel, schatten, ausdehnung});
}

void ZeichenDurchgang::AddParallelLicht(const TVektor& richtung, const TVektor& farbe, int32_t schatten,
                                        const TVektor& ausdehnung)
{
    constexpr float pi = std::numbers::pi_v<float>;
    lichter.push_back(
        {Licht::PARALLEL, TVektor(0, 0, 0), richtung, farbe, TVektor(50.0f, pi, pi), schatten, ausdehnung});
}

void ZeichenDurchgang::ZeichneGrafik(float x, float y, Quarn_ZeichenAtlas& atlas, uint32_t id, const TAlphaFarbe& farbe,
                                     float breite, float hoehe, float winkel) const
{
    if (breite == 0.0f)
        breite = float(atlas.GetGrafikBreite(id));
    if (hoehe == 0.0f)
        hoehe = float(atlas.GetGrafikHoehe(id));
    const float px = BildschirmX(x), py = BildschirmY(y), b = breite * zoom, h = hoehe * zoom;
    if (LaesstBildGleich(px, py, atlas, farbe, b, h))
        return;
    atlas.ZeichneGrafik(id, TVektor(px, py, 0.5f), farbe, b, h, winkel);
}

bool ZeichenDurchgang::LaesstBildGleich(float px, float py, const Quarn_ZeichenAtlas& atlas, const TAlphaFarbe& farbe,
                                        float b, float h) const
{
    const Quarn_ZeichenKontext* k = GetZeichenKontext();
    if (!k || !k->Sparsam())
        return false;
    // Turned about its centre or a corner, the sprite stays within its width plus its height of the place: no
    // pixel of the pass's view when that square lies outside it.
    const float r = std::fabs(b) + std::fabs(h);
    if (px + r < 0.0f || py + r < 0.0f || px - r > BildschirmX(rechtsUnten.x) || py - r > BildschirmY(rechtsUnten.y))
        return true;
    // Drawn over the 8-bit picture with the shared premultiplied blend, a sprite whose alpha, times its brightest
    // colour channel where that is above 1, is below 1/1024 moves no pixel by a quarter of a step: it changes none.
    // A fog puff at the start or the end of its life.
    if (art != UEBERLAGE || atlas.zeichner.alphaZustand)
        return false;
    const float gewicht = std::fabs(farbe.a) * std::max({1.0f, farbe.r, farbe.g, farbe.b});
    return gewicht < 1.0f / 1024.0f;
}

void ZeichenDurchgang::ZeichneText(float x, float y, Quarn_Font3D& font, const char* text,
                                   const TAlphaFarbe& farbe) const
{
    float px = BildschirmX(x), py = BildschirmY(y);
    font.ausrichtungH = 0;
    font.ausrichtungV = 0;
    font.groesse = font.zeilenhoehe * zoom;
    // A font without glyphs has line height 0; it then writes at scale 1 rather than dividing by zero.
    font.skalierung = font.zeilenhoehe != 0.0f ? font.groesse / font.zeilenhoehe : 1.0f;
    font.farbe = farbe;
    const float breite = font.GetTextBreite(text);
    px -= breite / 2.0f;
    py -= font.groesse / 2.0f;
    // A text of which the view shows a part is moved in whole, half a line from the edge (the picture's warp after a
    // hit moves it a little): one rising beside a player at the map's border, where the camera stops and he walks on
    // to the window's edge, lost its first letters there. The font's pen starts four of its pixels above the line.
    const float b = BildschirmX(rechtsUnten.x), h = BildschirmY(rechtsUnten.y), rand = 0.5f * font.groesse;
    const float oben = py - 4.0f * font.skalierung;
    if (px + breite > 0.0f && px < b && oben + font.groesse > 0.0f && oben < h)
    {
        px = std::max(std::min(rand, 0.5f * (b - breite)), std::min(px, b - breite - rand));
        py += std::max(std::min(rand, 0.5f * (h - font.groesse)), std::min(oben, h - font.groesse - rand)) - oben;
    }
    font.SchreibeText(px, py, text);
    font.groesse = font.zeilenhoehe;
    font.skalierung = 1.0f;
}
}
