// KarteFleckenRechnung.cpp -- which of the map's decals a pass draws, as the decal pass's bill lets them.
#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Welt/FleckenRechnung.h"
#include "Welt/Karte.h"
#include "Welt/Welt.h"
#include "Zeichnen/BildRechnung.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
// By the world's number, which no later world has again; only the last few worlds are kept.
std::map<uint64_t, std::unordered_set<uint32_t>> marken;
}

void MarkiereFleck(const Welt& welt, uint32_t id, bool vomSkript)
{
    if (!vomSkript)
    {
        const auto m = marken.find(welt.laufNummer);
        if (m != marken.end())
            m->second.erase(id);
        return;
    }
    while (marken.size() >= 16 && !marken.count(welt.laufNummer))
        marken.erase(marken.begin());
    // A script that lays and takes away decals for ever marks no more slots than the map holds.
    marken[welt.laufNummer].insert(id);
}

void ZuZeichnendeFlecken(const Karte& karte, const ZeichenDurchgang& d, const Quarn_ZeichenAtlas* atlas,
                         std::vector<uint32_t>& ids, const Welt* welt)
{
    constexpr float Px = ZeichenDurchgang::PixelProTile;
    if (!welt)
        welt = BildRechnung::Gezeichnet();
    const auto m = welt ? marken.find(welt->laufNummer) : marken.end();
    const std::unordered_set<uint32_t>* markiert = m != marken.end() ? &m->second : nullptr;
    ids.clear();
    std::vector<uint32_t> oben;
    std::vector<float> anteile, obenAnteile;
    for (auto it = karte.flecken.begin(); it != karte.flecken.end(); ++it)
    {
        const Fleck& f = *it;
        // A decal at its graphic's own size has br and ho 0.
        const float br = std::abs(f.br != 0.0f ? f.br : atlas ? float(atlas->GetGrafikBreite(f.grafik)) : 0.0f);
        const float ho = std::abs(f.ho != 0.0f ? f.ho : atlas ? float(atlas->GetGrafikHoehe(f.grafik)) : 0.0f);
        const float r = std::sqrt(br * br + ho * ho) / Px;
        if (d.linksOben.x > f.px + r || d.linksOben.y > f.py + r || f.px - r > d.rechtsUnten.x ||
            f.py - r > d.rechtsUnten.y)
            continue;
        // The turned quad's box on screen, filled as much as the quad fills it.
        const float c = std::abs(std::cos(f.rot)), s = std::abs(std::sin(f.rot));
        const float hx = (br * c + ho * s) * 0.5f / Px, hy = (br * s + ho * c) * 0.5f / Px;
        const float box = 4.0f * hx * hy * Px * Px;
        const float fuellt = box > 0.0f ? std::min(br * ho / box, 1.0f) : 1.0f;
        const float anteil = BildRechnung::Anteil(f.px - hx, f.py - hy, f.px + hx, f.py + hy, d) * fuellt;
        (f.obendrauf ? oben : ids).push_back(it.GetIndex());
        (f.obendrauf ? obenAnteile : anteile).push_back(anteil);
    }
    // On top last, as drawn.
    ids.insert(ids.end(), oben.begin(), oben.end());
    anteile.insert(anteile.end(), obenAnteile.begin(), obenAnteile.end());
    BildRechnung::Rechnung rechnung(BildRechnung::FLECKEN);
    for (size_t k = 0; k < ids.size(); ++k)
    {
        const Fleck& f = karte.flecken[ids[k]];
        rechnung.Nimm(anteile[k], markiert && markiert->count(ids[k]), BildRechnung::Abstand2(f.px, f.py, d));
    }
    const std::vector<uint8_t>& weg = rechnung.Begrenze();
    if (!rechnung.Gekuerzt())
        return;
    size_t ziel = 0;
    for (size_t k = 0; k < ids.size(); ++k)
        if (!weg[k])
            ids[ziel++] = ids[k];
    ids.resize(ziel);
    if (welt)
        BildRechnung::Melde(*welt, BildRechnung::FLECKEN);
}
}
