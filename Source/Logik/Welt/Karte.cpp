// Karte.cpp -- point queries of the tile map: tiles and ground types under a position.
#include "Welt/Karte.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/TileVerwaltung.h"

namespace Logik
{
uint32_t Karte::GetTile(const TVektor& p, unsigned ebene) const
{
    if (ebene >= EbenenAnzahl || !IstInnen(p.x, p.y))
        return 0;
    return GetZelle(uint32_t(p.x), uint32_t(p.y)).tile[ebene];
}

void Karte::LoescheTile(const TVektor& p, unsigned ebene)
{
    if (ebene < EbenenAnzahl && IstInnen(p.x, p.y))
        GetZelle(uint32_t(p.x), uint32_t(p.y)).tile[ebene] = 0;
}

int32_t Karte::GetBodenTyp(const TVektor& p) const
{
    const TileVerwaltung* tv = gTileVerwaltung;
    if (!tv)
        return 0;
    const float x = p.x, y = p.y;

    // The first decal in slot order with a ground type that is solid at the point wins over all tiles.
    Quarn_ZeichenAtlas& atlas = *tv->farbAtlas;
    for (auto it = flecken.begin(); it != flecken.end(); ++it)
    {
        const Fleck& f = *it;
        if (!(x - 5.0f <= f.px && f.px < x + 5.0f && y - 5.0f <= f.py && f.py < y + 5.0f))
            continue;
        const FleckDaten* sorte = tv->GetFleckDaten(f.sorte);
        if (!sorte || sorte->boden == 0)
            continue;
        const float dx = x - f.px, dy = y - f.py;
        const float c = std::cos(-f.rot), s = std::sin(-f.rot);
        const float u = dx * c - dy * s, v = dx * s + dy * c;
        const float gw = float(atlas.GetGrafikBreite(f.grafik)), gh = float(atlas.GetGrafikHoehe(f.grafik));
        // A decal drawn at its graphic's own size has br/ho 0; it covers the graphic's own pixels.
        const float br = f.br != 0.0f ? f.br : gw, ho = f.ho != 0.0f ? f.ho : gh;
        const float tx = gw * 0.5f + gw / br * u * 64.0f;
        const float ty = gh * 0.5f + gh / ho * v * 64.0f;
        if (!(tx >= 0.0f && tx < gw && ty >= 0.0f && ty < gh))
            continue;
        const TBereich pixel = atlas.GetGrafikdaten(f.grafik);
        const uint32_t px = uint32_t(tx), py = uint32_t(ty);
        if (!pixel.pixel || pixel.format != PXFMT_A8R8G8B8 || px >= pixel.breite || py >= pixel.hoehe)
            continue;
        uint32_t wert;
        std::memcpy(&wert, pixel.pixel + size_t(py) * pixel.pitch + size_t(px) * 4, 4);
        if (wert > 0x80000000u)
            return sorte->boden;
    }

    if (!IstInnen(x, y))
        return 0;
    const Zelle& zelle = GetZelle(uint32_t(x), uint32_t(y));
    const unsigned spalte = std::min(63u, unsigned((x - std::trunc(x)) * 64.0f));
    const unsigned zeile = std::min(63u, unsigned((y - std::trunc(y)) * 64.0f));
    // An upper-layer tile covering the point hides everything below, even without a ground type of its own.
    for (int e = 7; e >= 0; --e)
    {
        const uint32_t index = tv->KartenIndex(zelle.tile[e]);
        if (index == 0)
            continue;
        const TileDaten& t = tv->tiles[index];
        if ((e >= 4 || t.boden != 0) && tv->masken[index].IstGesetzt(spalte, zeile))
            return t.boden;
    }
    return 0;
}
}
