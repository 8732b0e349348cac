// KarteStrecke.cpp -- segment tests against the pixel masks of the colliding tile layers.
#include <algorithm>
#include <cmath>

#include "Inhalte/TileVerwaltung.h"
#include "Welt/Karte.h"
#include "Welt/Treffer.h"

namespace Logik
{
namespace
{
// Parameter distance along the segment from a coordinate to the next cell boundary in the direction
// of travel; 10000 for a direction that does not move.
float ZeitBisZellgrenze(float s, float d)
{
    if (std::fabs(d) < 0.000001f)
        return 10000.0f;
    const float f = s - std::floor(s);
    return d > 0.0f ? (1.0f - f) / d : f / -d;
}

// Cell coordinate of a position; far away or NaN positions give a value outside every map.
int64_t ZellKoordinate(float v)
{
    if (!(std::fabs(v) < 1.0e9f))
        return -1;
    return int64_t(std::floor(v));
}

// A pixel coordinate within the tile; NaN counts as 0.
float Klemme(float v)
{
    if (!(v > 0.0f))
        return 0.0f;
    return std::min(v, 63.999f);
}

// Samples in a tile are at most 3 pixels apart along the three-dimensional path; the height is not
// clamped, so a steep segment would ask for very many samples of the same few pixels.
constexpr uint32_t kMaxProben = 4096;
}

void Karte::TesteTile(Treffer& ergebnis, uint32_t tile, const TVektor& s, const TVektor& d)
{
    ergebnis.anteil = 1.0f;
    const TileVerwaltung* tv = gTileVerwaltung;
    if (!tv || !tv->masken.IstBelegt(tile))
        return;
    const PixelMaske& maske = tv->masken[tile];
    const float ax = Klemme(s.x * 64.0f), ay = Klemme(s.y * 64.0f);
    const float bx = Klemme((s.x + d.x) * 64.0f), by = Klemme((s.y + d.y) * 64.0f);
    const float az = s.z * 64.0f, bz = (s.z + d.z) * 64.0f;
    const float laenge = std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay) + (bz - az) * (bz - az));
    const float n = laenge * 0.33333334f;
    const uint32_t proben = n < float(kMaxProben) ? uint32_t(n) : kMaxProben;
    const float schritt = 1.0f / float(std::max(proben, 1u));
    for (uint32_t i = 0; i <= proben; ++i)
    {
        const float t = float(i) * schritt;
        const unsigned spalte = unsigned(ax + (bx - ax) * t), zeile = unsigned(ay + (by - ay) * t);
        if (maske.IstGesetzt(std::min(spalte, 63u), std::min(zeile, 63u)))
        {
            ergebnis.anteil = t;
            return;
        }
    }
}

void Karte::TesteZelle(Treffer& ergebnis, const Zelle& zelle, const TVektor& s, const TVektor& d,
                       uint32_t flagMaske) const
{
    ergebnis.anteil = 1.0f;
    ergebnis.normale = TVektor(0, 0, 0);
    ergebnis.ebene = -1;
    const TileVerwaltung* tv = gTileVerwaltung;
    if (!tv)
        return;
    for (int e = 4; e < 8; ++e)
    {
        const uint32_t index = tv->KartenIndex(zelle.tile[e]);
        const TileDaten* t = tv->GetTile(index);
        if (!t || !(t->flags & flagMaske))
            continue;
        Treffer tile;
        TesteTile(tile, index, s, d);
        // Strictly smaller: on equal fractions the lower layer keeps the hit.
        if ((ergebnis.ebene < 0 && tile.anteil < 1.0f) || tile.anteil < ergebnis.anteil)
        {
            ergebnis.anteil = tile.anteil;
            ergebnis.ebene = e;
        }
    }
}

void Karte::TesteStrecke(Treffer& ergebnis, const TVektor& s, const TVektor& d, uint32_t flagMaske) const
{
    ergebnis = Treffer();
    if (!gTileVerwaltung)
        return;
    // A cell whose upper layers are all empty cannot stop the segment unless the empty tile itself does; that
    // is asked once, and the long sight lines over open floor skip the per-layer lookups.
    const TileDaten* leer = gTileVerwaltung->GetTile(0);
    const bool leerBlockiert = leer && (leer->flags & flagMaske);
    auto KannTreffen = [&](const Zelle& z) {
        return leerBlockiert || (z.tile[4] | z.tile[5] | z.tile[6] | z.tile[7]) != 0;
    };
    int64_t cx = ZellKoordinate(s.x), cy = ZellKoordinate(s.y);
    const int64_t ex = ZellKoordinate(s.x + d.x), ey = ZellKoordinate(s.y + d.y);
    auto Innen = [&](int64_t x, int64_t y) { return x >= 0 && y >= 0 && x < int64_t(breite) && y < int64_t(hoehe); };
    float tx = ZeitBisZellgrenze(s.x, d.x), ty = ZeitBisZellgrenze(s.y, d.y);

    if (Innen(cx, cy) && KannTreffen(GetZelle(uint32_t(cx), uint32_t(cy))))
    {
        const float m = std::min(tx, ty);
        Treffer zelle;
        TesteZelle(zelle, GetZelle(uint32_t(cx), uint32_t(cy)), TVektor(s.x - float(cx), s.y - float(cy), s.z), d * m,
                   flagMaske);
        if (zelle.anteil < 1.0f)
        {
            ergebnis.anteil = m * zelle.anteil;
            ergebnis.ebene = zelle.ebene;
            return;
        }
    }

    // Each step moves one cell along x or y, always the same way on each axis, so the walk reaches the end
    // cell or leaves the map after at most breite + hoehe steps.
    TVektor p = s;
    const float schrittX = std::fabs(1.0f / d.x), schrittY = std::fabs(1.0f / d.y);
    while (cx != ex || cy != ey)
    {
        if (ty > tx)
        {
            p = p + d * tx;
            cx += d.x > 0.0f ? 1 : -1;
            ty -= tx;
            tx = schrittX;
        }
        else
        {
            p = p + d * ty;
            cy += d.y > 0.0f ? 1 : -1;
            tx -= ty;
            ty = schrittY;
        }
        if (!Innen(cx, cy))
            return;
        if (!KannTreffen(GetZelle(uint32_t(cx), uint32_t(cy))))
            continue;
        const float m = std::min(tx, ty);
        Treffer zelle;
        TesteZelle(zelle, GetZelle(uint32_t(cx), uint32_t(cy)), TVektor(p.x - float(cx), p.y - float(cy), p.z), d * m,
                   flagMaske);
        if (zelle.anteil < 1.0f)
        {
            const float anteil = (p - s).Laenge() / d.Laenge() + m * zelle.anteil + 0.00001f;
            const TVektor h = s + d * anteil;
            const float a = gTileVerwaltung->GetAbprallWinkel(*this, h);
            ergebnis.anteil = anteil;
            ergebnis.normale = TVektor(std::cos(a), std::sin(a), 0.0f);
            ergebnis.ebene = zelle.ebene;
            return;
        }
    }
}
}
