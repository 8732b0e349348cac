// RodezizaviAnzeige.cpp -- noticing new golden-gun parts and drawing their celebration.
#include "Hud/RodezizaviAnzeige.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Hud/HudHilfe.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Quarn_Zeit.h"
#include "Kern/Zufall.h"
#include "Logik.h"
#include "Modi/SpielDienste.h"
#include "Skript/SkriptHelfer.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Spiel
{
namespace
{
// Compares the profile's bit mask of golden pistol parts with the mask already shown and plays a
// timed celebration for the difference. Within it, nearly all motion follows from the seconds
// since startZeit. Zeichne draws stars, gun, held parts, sparks and new parts in that order and
// empties the atlas queues in between, so the order of calls decides what lies on top. neueTeile
// keeps the celebration running until Zeichne sets it to 0 and releases the world's speed. Bit p
// of a mask belongs to entry p of Teile.
constexpr float Pi = std::numbers::pi_v<float>;
constexpr uint32_t GrafikWaffe = 0;

// A pass whose units are screen pixels, the view's corner at the screen's.
Logik::ZeichenDurchgang Bildschirm(int art)
{
    Logik::ZeichenDurchgang d(1.0f / Logik::ZeichenDurchgang::PixelProTile, art, TVektor(0.0f, 0.0f, 0.0f));
    d.linksOben = TVektor(0.0f, 0.0f, 0.0f);
    return d;
}
}

RodezizaviAnzeige::RodezizaviAnzeige() : atlas(0, 16u, 0u), partikel(nullptr, gGlobaleZeit)
{
    atlas.Laden(Logik::gDatenVerzeichnis + AtlasDatei);
    // From here on positions given to this atlas are picture centres, which is why ZeichneTeile
    // adds half a part's size to its corner.
    atlas.liste.zentriert = true;
}

// Both lengths stand again in Zeichne as the end of the run; they have to be changed together.
float RodezizaviAnzeige::Dauer() { return Logik::SkriptHelfer::IstPistoleGolden() ? 8.8f : 5.8f; }

// With equal masks Zeichne finds no difference. A celebration already running is left to finish,
// since neueTeile stays as it is.
void RodezizaviAnzeige::Angleichen() { gezeigteTeile = Logik::SkriptHelfer::GetPistoleGolden(); }

void RodezizaviAnzeige::Zeichne()
{
    const TZeit jetzt = gGlobaleZeit.jetzt;
    const uint32_t t = Logik::SkriptHelfer::GetPistoleGolden();
    // Unbekannt is the largest 32-bit value, so the first call finds any ordinary mask smaller and
    // merely adopts it.
    if (t < gezeigteTeile)
    {
        // Parts lost (a reset profile), and the very first frame: nothing to celebrate.
        gezeigteTeile = t;
        return;
    }
    if (t > gezeigteTeile)
    {
        // The differing bits are the new parts: 0x05 shown and 0x0D held gives 0x08. A find during
        // a running celebration restarts it with the latest part alone; the earlier one then
        // counts as held.
        neueTeile = (t ^ gezeigteTeile) & 0xFFu;
        gezeigteTeile = t;
        startZeit = jetzt;
        funkenGestartet = false;
        partikel.Leere();
        Spieldienste().spieleSound(gezeigteTeile == 0xFFu ? "waffe_komplett.ogg" : "waffe_teil.ogg", 0, 1.0f);
    }
    if (neueTeile == 0)
        return;

    const bool komplett = Logik::SkriptHelfer::IstPistoleGolden();
    const float dauer = komplett ? 8.8f : 5.8f;
    const float e = (jetzt - startZeit).Sekunden();
    // Rises from 0 to 1 in the first half second, holds, and falls back in the last: for 5.8 s it
    // is 0.5 at 0.25 s and again at 5.55 s. It serves both as opacity and as the slow-down.
    const float v = Klemme01(std::min(2.0f * e, 2.0f * (dauer - e)));
    verlangsamung = v;

    float wackeln = 0.0f;
    // The shaking starts at 2.8 s, when the new parts have landed. Normally it dies away within
    // 0.3 s; with the gun complete it holds at full strength until 8.8 - 3.5 = 5.3 s.
    if (e > 2.8f)
        wackeln = komplett ? (e < dauer - 3.5f ? 1.0f : 0.0f) : 1.0f - Klemme01((e - 2.8f) / 0.3f);
    // A fresh random direction in each frame; the centre jumps about on a circle of at most 10
    // pixels, whose radius shrinks with the square of the strength.
    const float phi = float(Zufall()) * 2.0f * Pi / 32768.0f;
    const float w = BildschirmBreite(), h = BildschirmHoehe();
    const float cx = w / 2.0f + std::cos(phi) * wackeln * wackeln * 10.0f;
    const float cy = h / 2.0f + std::sin(phi) * wackeln * wackeln * 10.0f;

    ZeichneSterne(cx, cy, e, v);

    // With the gun complete, the bare gun fades out from 5.3 s while the parts grow and brighten.
    float a = v, m = 1.0f, f = 1.0f, g = 1.0f;
    if (komplett)
    {
        // Runs from 0 at 5.3 s to 1 at 5.8 s: at 5.55 s the bare gun has half its opacity and 0.95
        // of its size.
        const float k = Klemme01(2.0f * (e - 5.3f));
        a = (1.0f - k) * v;
        m = 1.0f - 0.1f * k;
        // The exponent makes the growth start fast: at 5.6 s, a tenth of the 3 s, r is already
        // about 0.5, giving a brightness of 1.4 and a size of 1.25.
        const float r = std::pow(Klemme01((e - 5.3f) / 3.0f), 0.3f);
        g = 1.0f + 0.8f * r;
        f = 1.0f + 0.5f * r;
    }
    atlas.ZeichneGrafik(GrafikWaffe, TVektor(cx, cy, 0.0f), TAlphaFarbe(1, 1, 1, a),
                        float(atlas.GetGrafikBreite(GrafikWaffe)) * m, float(atlas.GetGrafikHoehe(GrafikWaffe)) * m,
                        0.0f);
    // Only the parts held before; the new ones follow after the sparks, so that they lie over
    // them.
    ZeichneTeile(gezeigteTeile & ~neueTeile & 0xFFu, cx, cy, f, g, v, false, 0.0f);
    atlas.Zeichne();

    // The flag lets the sparks start once per celebration, in the first frame after the parts have
    // landed.
    if (e > 2.8f && !funkenGestartet)
        StarteFunken();
    partikel.Bewege();
    Logik::ZeichenDurchgang d = Bildschirm(Logik::ZeichenDurchgang::UEBERLAGE);
    partikel.ZeichnePartikel(d);
    if (Logik::gGrafikVerwaltung)
        Logik::gGrafikVerwaltung->farbAtlas->Zeichne();

    // The flight lasts from 2.0 s to 2.8 s; at 2.4 s it is half done.
    ZeichneTeile(neueTeile, cx, cy, f, g, v, true, Klemme01((e - 2.0f) * 1.25f));
    atlas.Zeichne();

    // The slow-down has to be cleared here, because later calls return early without touching it
    // and the mode goes on reading it.
    if (e >= dauer)
    {
        neueTeile = 0;
        verlangsamung = 0.0f;
    }
}

void RodezizaviAnzeige::ZeichneSterne(float cx, float cy, float e, float v)
{
    Logik::GrafikVerwaltung* grafik = Logik::gGrafikVerwaltung;
    if (!grafik)
        return;
    Quarn_ZeichenAtlas& sterne = *grafik->farbAtlas;
    const uint32_t stern = uint32_t(grafik->GetGrafik("leuchtstern"));
    // farbAtlas is shared with other drawing, so its centring is remembered and put back after the
    // stars have been drawn.
    const bool warZentriert = sterne.liste.zentriert;
    sterne.liste.zentriert = true;
    const float neu = float(neueTeile);
    for (int i = 0; i < 3; ++i)
    {
        const float fi = float(i);
        // Each star pulses between 0.6 and 1.4 times its size at its own speed. The new parts'
        // mask shifts the phase of the second and third star, so different finds look different.
        const float s = 0.4f * std::sin((0.3729f * fi * fi + 1.1423f) * e + fi * neu);
        // Steps of about 120 degrees spread the three stars evenly on a circle of 60 pixels.
        const float winkel = fi * 2.0941856f;
        sterne.ZeichneGrafik(stern, TVektor(cx + 60.0f * std::cos(winkel), cy + 60.0f * std::sin(winkel), 0.0f),
                             TAlphaFarbe(1.0f, 1.0f, 1.0f, (1.0f + s) * v * v), (1.0f + s) * 1024.0f,
                             (1.0f + s) * 1024.0f, (0.0876f * fi + 0.1972f) * e + 0.3852f * fi * neu);
    }
    sterne.Zeichne();
    sterne.liste.zentriert = warZentriert;
}

void RodezizaviAnzeige::ZeichneTeile(uint32_t maske, float cx, float cy, float f, float g, float v, bool neu, float k)
{
    for (uint32_t p = 0; p < 8; ++p)
    {
        if (!(maske & (1u << p)))
            continue;
        const Teil& t = Teile[p];
        // The part's centre relative to the picture's middle point, spread by f. Part 0 lies at 72
        // + 53 - 272 = -147 across and 238 + 45.5 - 176.5 = 107 down; at f = 1.5 that becomes
        // -220.5 and 160.5.
        const TVektor wo(cx + (t.x + t.breite / 2.0f - MitteX) * f, cy + (t.y + t.hoehe / 2.0f - MitteY) * f, 0.0f);
        if (!neu)
        {
            atlas.ZeichneGrafik(p + 1, wo, TAlphaFarbe(g, g, g, v), float(atlas.GetGrafikBreite(p + 1)) * f,
                                float(atlas.GetGrafikHoehe(p + 1)) * f, 0.0f);
            continue;
        }
        // Flies in from 1.5 times its size, turning into place, even parts one way and odd ones the other.
        const float groesse = ((1.0f - k * k * k) * 1.5f + 1.0f) * f;
        // At k = 0 the part is 2.5 times its final size and invisible; at 0.5 it is about 2.3
        // times as large and has reached full opacity; at 1 it fits, with no rotation left.
        atlas.ZeichneGrafik(p + 1, wo, TAlphaFarbe(g, g, g, std::min(2.0f * k, 1.0f) * v), t.breite * groesse,
                            t.hoehe * groesse, (1.0f - std::sqrt(k)) * (p % 2 == 0 ? -1.0f : 1.0f));
    }
}

void RodezizaviAnzeige::StarteFunken()
{
    funkenGestartet = true;
    const float w = BildschirmBreite(), h = BildschirmHoehe();
    for (uint32_t p = 0; p < 8; ++p)
    {
        if (!(neueTeile & (1u << p)))
            continue;
        const Teil& t = Teile[p];
        // The part's resting place on the screen, without the shaking and the later growth.
        const float px = t.x + t.breite / 2.0f + w / 2.0f - MitteX;
        const float py = t.y + t.hoehe / 2.0f + h / 2.0f - MitteY;
        const TBereich pixel = atlas.GetGrafikdaten(p + 1);
        // Fifty tries for each new part. A try that hits a transparent pixel gives no spark, so
        // parts with much empty area get fewer.
        for (int versuch = 0; versuch < 50; ++versuch)
        {
            const float rx = float(Zufall()) * t.breite / 32767.0f;
            const float ry = float(Zufall()) * t.hoehe / 32767.0f;
            // Sparks rise from the part's visible pixels, and from wherever the picture has no pixels.
            const uint32_t ix = uint32_t(rx), iy = uint32_t(ry);
            // Guards the pixel read below: the largest random number makes rx equal the part's
            // width, which is one past the last column of a picture of that width.
            bool funke = !pixel.pixel || ix >= pixel.breite || iy >= pixel.hoehe;
            if (!funke)
                funke = reinterpret_cast<const uint32_t*>(pixel.pixel + size_t(iy) * pixel.pitch)[ix] > 0x80000000u;
            // The last vector points from the part's centre towards the chosen pixel, twice as
            // long as that distance.
            if (funke)
                partikel.StarteEffektNachName("goldGlitzer", 1, px + rx - t.breite / 2.0f, py + ry - t.hoehe / 2.0f,
                                              0.0f,
                                              TVektor(2.0f * (rx - t.breite / 2.0f), 2.0f * (ry - t.hoehe / 2.0f),
                                                      0.0f));
        }
    }
}
}
