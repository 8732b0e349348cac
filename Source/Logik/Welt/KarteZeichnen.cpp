// KarteZeichnen.cpp -- queues the visible tiles, decals, shadow casters and highlights of a render pass.
#include <cmath>
#include <numbers>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/TileVerwaltung.h"
#include "Kern/Quarn_Zeit.h"
#include "Welt/Karte.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
// Turns one render pass into graphics queued in an atlas, then has that atlas draw them. The kind
// of pass selects both the atlas and the branch: relief queues shadow casters, colour and normal
// queue tiles and decals, and the overlay queues pulsing highlights. A call covers either the
// lower four or the upper four tile layers, and the bits of ebenen pick among them. The branches
// share one cell range clipped to the map, and place everything relative to the upper left corner
// of the view, scaled by zoom.
constexpr uint32_t kHervorhebungsGrafik = 34;
constexpr uint32_t kDeckendeFlags = blockiertSicht | blockiertLauf | blockiertSchuss;

// The first cell at or after a visible edge, within 0..n; NaN and everything left of the map give 0.
uint32_t ZellGrenze(double kante, uint32_t n)
{
    if (!(kante > 0.0))
        return 0;
    // Clamped before the cast, because converting a double beyond the range of uint32_t is
    // undefined.
    if (kante >= double(n))
        return n;
    return uint32_t(kante);
}

// Frame index and cross-fade of an animated tile at a time; the tile's duration is positive.
void AnimPhase(const TileDaten& t, TZeit jetzt, uint32_t& bild, float& ueberblendung)
{
    // With a duration of 1000 ticks and 4 frames, time 625 gives phase 2.5: frame 2, with the next
    // one blended in by 0.5.
    const int64_t dauer = t.animDauer.ticks;
    // The second modulo keeps negative times in range: -1 becomes 999 for a duration of 1000.
    const int64_t rest = ((jetzt.ticks % dauer) + dauer) % dauer;
    const float phase = float(rest) * gZeitFrequenzRezF / (float(dauer) * gZeitFrequenzRezF) * float(t.animAnzahl);
    const uint32_t k = uint32_t(phase);
    // Rounding can carry a remainder just below the duration onto the next cycle's first frame.
    bild = k < uint32_t(t.animAnzahl) ? k : uint32_t(t.animAnzahl) - 1;
    ueberblendung = k < uint32_t(t.animAnzahl) ? phase - std::floor(phase) : 0.0f;
}
}

void Karte::Zeichne(const ZeichenDurchgang& d, bool obere, uint32_t ebenen, TZeit jetzt)
{
    const TileVerwaltung* tv = gTileVerwaltung;
    if (!tv)
        return;
    // Highlights come from the general colour atlas; the other passes have their own atlas in the
    // tile administration.
    Quarn_ZeichenAtlas* atlas = nullptr;
    if (d.art == ZeichenDurchgang::UEBERLAGE)
        atlas = gGrafikVerwaltung ? gGrafikVerwaltung->farbAtlas.get() : nullptr;
    else
        atlas = tv->GetAtlas(d.art);
    if (!atlas)
        return;
    Quarn_GrafikListe& liste = atlas->liste;

    // Rounded outwards so that partly visible cells are included; the upper bounds are exclusive.
    // A view from 2.3 to 7.1 gives 2 and 8, thus columns 2 to 7.
    const uint32_t x0 = ZellGrenze(std::floor(double(d.linksOben.x)), breite);
    const uint32_t y0 = ZellGrenze(std::floor(double(d.linksOben.y)), hoehe);
    const uint32_t x1 = ZellGrenze(std::ceil(double(d.rechtsUnten.x)), breite);
    const uint32_t y1 = ZellGrenze(std::ceil(double(d.rechtsUnten.y)), hoehe);
    const float pixel = ZeichenDurchgang::PixelProTile * d.zoom;
    const unsigned erste = obere ? 4 : 0;
    auto Kachel = [&](uint32_t id, float x, float y, const TAlphaFarbe& farbe) {
        liste.AddGrafik(id, TVektor(x, y, 0.5f), farbe, float(atlas->GetGrafikBreite(id)) * d.zoom,
                        float(atlas->GetGrafikHoehe(id)) * d.zoom, 0.0f);
    };

    if (d.art == ZeichenDurchgang::RELIEF)
    {
        // Tiles flagged schattenNurParallel cast a shadow only in passes with parallelSchatten,
        // unless they also carry blockiertLicht.
        const uint32_t maske = blockiertLicht | (d.parallelSchatten ? uint32_t(schattenNurParallel) : 0u);
        for (uint32_t y = y0; y < y1; ++y)
            for (uint32_t x = x0; x < x1; ++x)
            {
                const Zelle& zelle = GetZelle(x, y);
                for (unsigned e = erste; e < erste + 4; ++e)
                {
                    if (!(ebenen >> e & 1u))
                        continue;
                    const uint32_t index = tv->KartenIndex(zelle.tile[e]);
                    const TileDaten* t = tv->GetTile(index);
                    if (!t || !(t->flags & maske))
                        continue;
                    // The first colour component carries the shadow scale here, not a tint.
                    Kachel(index, (float(x) - d.linksOben.x) * pixel, (float(y) - d.linksOben.y) * pixel,
                           TAlphaFarbe(t->schattenSkal * d.schattenFaktor, 1, 1, 1));
                }
            }
    }
    else if (d.art == ZeichenDurchgang::FARBE || d.art == ZeichenDurchgang::NORMALE)
    {
        for (uint32_t y = y0; y < y1; ++y)
            for (uint32_t x = x0; x < x1; ++x)
            {
                const Zelle& zelle = GetZelle(x, y);
                const float px = (float(x) - d.linksOben.x) * pixel, py = (float(y) - d.linksOben.y) * pixel;
                for (unsigned e = erste; e < erste + 4; ++e)
                {
                    if (!(ebenen >> e & 1u))
                        continue;
                    const uint32_t index = tv->KartenIndex(zelle.tile[e]);
                    // Index 0 is the empty tile and queues nothing.
                    const TileDaten* t = index ? tv->GetTile(index) : nullptr;
                    // These tiles exist for their shadow alone and stay out of the colour and
                    // normal passes.
                    if (!t || (t->flags & schattenNurParallel))
                        continue;
                    // A tile with frames but no positive cycle stands still rather than dividing by zero.
                    if (t->animAnzahl <= 0 || t->animDauer.ticks <= 0)
                    {
                        Kachel(index, px, py, TAlphaFarbe(1, 1, 1, 1));
                        continue;
                    }
                    uint32_t k;
                    float f;
                    AnimPhase(*t, jetzt, k, f);
                    // The current frame goes down at full alpha and the next one over it with
                    // alpha f, so the tile never turns transparent during the fade. The modulo
                    // closes the cycle: phase 3.25 of 4 frames shows frame 3 with frame 0 over it
                    // at 0.25.
                    Kachel(index + k, px, py, TAlphaFarbe(1, 1, 1, 1));
                    Kachel(index + (k + 1) % uint32_t(t->animAnzahl), px, py, TAlphaFarbe(1, 1, 1, f));
                }
            }
        // Decals belong to the lower half and depend on the bit of layer 3. They are queued after
        // all tiles of this call.
        if (!obere && (ebenen & 0x8u))
        {
            // Decals are positioned by their centre, tiles are not, so the switch is turned back
            // once the decals are queued.
            liste.zentriert = true;
            // Collects the slots of decals marked obendrauf, which are queued after the others and
            // so come later in the list. Being a member, it has to be emptied for each pass.
            obendraufFlecken.clear();
            auto ZeichneFleck = [&](const Fleck& f) {
                const float br = f.br != 0.0f ? f.br : float(atlas->GetGrafikBreite(f.grafik));
                const float ho = f.ho != 0.0f ? f.ho : float(atlas->GetGrafikHoehe(f.grafik));
                liste.AddGrafik(f.grafik, TVektor((f.px - d.linksOben.x) * pixel, (f.py - d.linksOben.y) * pixel, 0.5f),
                                f.farbe, br * d.zoom, ho * d.zoom, f.rot);
            };
            for (auto it = flecken.begin(); it != flecken.end(); ++it)
            {
                const Fleck& f = *it;
                // A decal at its graphic's own size has br and ho 0; its reach is that of the graphic.
                const float br = f.br != 0.0f ? f.br : float(atlas->GetGrafikBreite(f.grafik));
                const float ho = f.ho != 0.0f ? f.ho : float(atlas->GetGrafikHoehe(f.grafik));
                // The full diagonal in tiles, twice what a centred graphic can reach at any
                // rotation, so the test below never drops a visible decal.
                const float r = std::sqrt(br * br + ho * ho) / ZeichenDurchgang::PixelProTile;
                if (d.linksOben.x > f.px + r || d.linksOben.y > f.py + r || f.px - r > d.rechtsUnten.x ||
                    f.py - r > d.rechtsUnten.y)
                    continue;
                if (f.obendrauf)
                    obendraufFlecken.push_back(it.GetIndex());
                else
                    ZeichneFleck(f);
            }
            for (const uint32_t id : obendraufFlecken)
                ZeichneFleck(flecken[id]);
            liste.zentriert = false;
        }
    }
    else if (d.art == ZeichenDurchgang::UEBERLAGE && obere)
    {
        // Three seconds in ticks. The time is reduced to one period as an integer first, since a
        // float would lose precision on a large tick count.
        const int64_t periode = int64_t(3.0 * gZeitFrequenzD);
        const float periodeSek = float(periode) * gZeitFrequenzRezF;
        const int64_t rest = ((gSpielZeit.jetzt.ticks % periode) + periode) % periode;
        const float phase = 2.0f * std::numbers::pi_v<float> * (float(rest) * gZeitFrequenzRezF) / periodeSek;
        liste.zentriert = true;
        for (uint32_t y = y0; y < y1; ++y)
            for (uint32_t x = x0; x < x1; ++x)
            {
                const Zelle& zelle = GetZelle(x, y);
                // The topmost highlighted tile shows unless a blocking tile lies above it.
                for (int e = 7; e >= 4; --e)
                {
                    if (!(ebenen >> e & 1u))
                        continue;
                    const TileDaten* t = tv->GetTile(tv->KartenIndex(zelle.tile[e]));
                    if (!t)
                        continue;
                    if (t->hervorhebung.a != 0.0f)
                    {
                        // The pulse swings between 0.8 and 1.2 and scales colour, alpha and size
                        // alike, so the edge runs from 81.92 to 122.88 before zoom. The x and y
                        // terms shift the phase from cell to cell, which makes a wave travel over
                        // neighbouring highlights.
                        const float q = 1.0f + 0.2f * std::sin(0.637f * float(y) + phase + 1.16f * float(x));
                        const TAlphaFarbe& h = t->hervorhebung;
                        liste.AddGrafik(kHervorhebungsGrafik,
                                        TVektor((float(x) + 0.5f - d.linksOben.x) * pixel,
                                                (float(y) + 0.5f - d.linksOben.y) * pixel, 0.5f),
                                        TAlphaFarbe(h.r * q, h.g * q, h.b * q, h.a * q), 102.4f * q * d.zoom,
                                        102.4f * q * d.zoom, 0.0f);
                        break;
                    }
                    // Reached only by a tile without a highlight; if it blocks sight, walking or
                    // shots, the layers beneath stay hidden.
                    if (t->flags & kDeckendeFlags)
                        break;
                }
            }
    }

    if (!liste.instanzen.empty())
        atlas->Zeichne();
}
}
