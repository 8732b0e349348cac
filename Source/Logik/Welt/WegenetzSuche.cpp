// WegenetzSuche.cpp -- path queries over the region grid: the moving-circle line test and the region search.
#include <algorithm>
#include <cmath>

#include "Welt/Wegenetz.h"
#include "Welt/WegenetzZahlen.h"

namespace Logik
{
namespace
{
float Abstand2d(const TVektor& a, const TVektor& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Into [0, hoch]; NaN becomes 0 so that no cell index is ever taken from it.
float Begrenze(float v, float hoch)
{
    if (!(v >= 0.0f))
        v = 0.0f;
    return v > hoch ? hoch : v;
}
}

bool Wegenetz::IstLinieFrei(float radius, const TVektor& a, const TVektor& b, bool durchbrechen) const
{
    const float r = 2.0f * radius;
    const float ax = 2.0f * a.x, ay = 2.0f * a.y;
    const float dx = 2.0f * b.x - ax, dy = 2.0f * b.y - ay;
    const int64_t x0 = std::max<int64_t>(0, WegZahl::Ganz(std::floor(2.0f * (std::min(a.x, b.x) - radius))));
    const int64_t x1 = std::min<int64_t>(breite, WegZahl::Ganz(std::ceil(2.0f * (std::max(a.x, b.x) + radius))));
    const int64_t y0 = std::max<int64_t>(0, WegZahl::Ganz(std::floor(2.0f * (std::min(a.y, b.y) - radius))));
    const int64_t y1 = std::min<int64_t>(hoehe, WegZahl::Ganz(std::ceil(2.0f * (std::max(a.y, b.y) + radius))));
    const float offX = dx < 0.0f ? r + 1.0f : -r, offY = dy < 0.0f ? r + 1.0f : -r;
    const float n = dx * dx + dy * dy;
    // Only a band along the segment can be hit: every test below needs a point of the segment within R + 1
    // cells of the cell, and the band keeps one more cell for rounding. Long lines then cost their length,
    // not the area of their bounding rectangle.
    const float saum = r + 2.0f;
    for (int64_t j = y0; j < y1; ++j)
    {
        float xa = std::min(ax, ax + dx), xb = std::max(ax, ax + dx);
        if (dy != 0.0f)
        {
            float t0 = (float(j) - saum - ay) / dy, t1 = (float(j) + 1.0f + saum - ay) / dy;
            if (t0 > t1)
                std::swap(t0, t1);
            t0 = std::max(t0, 0.0f);
            t1 = std::min(t1, 1.0f);
            if (t0 > t1)
                continue;
            xa = std::min(ax + t0 * dx, ax + t1 * dx);
            xb = std::max(ax + t0 * dx, ax + t1 * dx);
        }
        const int64_t i0 = std::max(x0, WegZahl::Ganz(std::floor(xa - saum)));
        const int64_t i1 = std::min(x1, WegZahl::Ganz(std::ceil(xb + saum)) + 1);
        for (int64_t i = i0; i < i1; ++i)
        {
            const uint32_t zustand = Zustand(GetZelle(uint32_t(i), uint32_t(j)));
            if (durchbrechen ? zustand != Blockiert : zustand == Frei)
                continue;
            const float fi = float(i), fj = float(j);
            if (std::fabs(dx) > 0.00001f)
            {
                const float t = (fi + offX - ax) / dx;
                const float y = ay + t * dy;
                if (t >= 0.0f && t < 1.0f && fj <= y && y <= fj + 1.0f)
                    return false;
            }
            if (std::fabs(dy) > 0.00001f)
            {
                const float t = (fj + offY - ay) / dy;
                const float x = ax + t * dx;
                if (t >= 0.0f && t < 1.0f && fi <= x && x <= fi + 1.0f)
                    return false;
            }
            // The corner the circle meets first; a standing circle (no way) tests none.
            if (n <= 0.0f)
                continue;
            const float px = fi + (dx < 0.0f ? 1.0f : 0.0f) - ax, py = fj + (dy < 0.0f ? 1.0f : 0.0f) - ay;
            const float bb = -2.0f * (px * dx + py * dy) / n;
            const float q = (px * px + py * py - r * r) / n;
            if (bb * bb / 4.0f >= q)
            {
                const float s = std::sqrt(bb * bb / 4.0f - q);
                const float t1 = -bb / 2.0f - s, t2 = -bb / 2.0f + s;
                if (t1 < 1.0f && t2 >= 0.0f && std::max(t1, 0.0f) < 1.0f)
                    return false;
            }
        }
    }
    return true;
}

Weg Wegenetz::FindeWeg(const TVektor& start, const TVektor& ziel, float radius, bool durchbrechen)
{
    Weg weg;
    const float dx = start.x - ziel.x, dy = start.y - ziel.y;
    if (dx * dx + dy * dy < 64.0f && IstLinieFrei(radius, start, ziel, durchbrechen))
    {
        weg.zustand = Weg::Gefunden;
        weg.punkte.push_back(ziel);
        return weg;
    }
    const float kx = float(breite / 2) - 0.0001f, ky = float(hoehe / 2) - 0.0001f;
    const TVektor s(Begrenze(start.x, kx) * 2.0f, Begrenze(start.y, ky) * 2.0f, 0.0f);
    const TVektor z(Begrenze(ziel.x, kx) * 2.0f, Begrenze(ziel.y, ky) * 2.0f, 0.0f);
    if (letzteSuche)
        letzteSuche->Setze(s, z, radius * 2.0f, durchbrechen, maxKosten * 2.0f);
    else
        letzteSuche = std::make_unique<WegSuche>(*this, s, z, radius * 2.0f, durchbrechen, maxKosten * 2.0f);
    letzteSuche->Suche();
    weg.zustand = letzteSuche->zustand;
    weg.punkte = letzteSuche->punkte;
    return weg;
}

WegSuche::WegSuche(const Wegenetz& netz, const TVektor& start, const TVektor& ziel, float radius, bool durchbrechen,
                   float maxKosten)
    : netz(&netz)
{
    Setze(start, ziel, radius, durchbrechen, maxKosten);
}

void WegSuche::Setze(const TVektor& neuStart, const TVektor& neuZiel, float neuRadius, bool neuDurchbrechen,
                     float neuMaxKosten)
{
    start = neuStart;
    ziel = neuZiel;
    radius = neuRadius;
    durchbrechen = neuDurchbrechen;
    maxKosten = neuMaxKosten;
    zustand = 0;
    punkte.clear();
}

void WegSuche::Suche()
{
    const TSlotVektor<Wegenetz::Region>& regionen = netz->regionen;
    const uint32_t anzahl = regionen.GetKapazitaet();
    // Every node starts unreached; only those the last search reached need resetting.
    if (knoten.size() != anzahl)
        knoten.assign(anzahl, Knoten{});
    else
        for (uint32_t id : erreicht)
            knoten[id] = Knoten{};
    erreicht.clear();
    offen.clear();
    offen.reserve(anzahl);
    punkte.clear();

    const float gx = ziel.x, gy = ziel.y;
    auto RegionBei = [&](float x, float y) -> int32_t {
        if (!(x >= 0.0f && y >= 0.0f && x < float(netz->breite) && y < float(netz->hoehe)))
            return -1;
        const uint32_t id = Wegenetz::RegionVon(netz->GetZelle(uint32_t(x), uint32_t(y)));
        return id != Wegenetz::KeineRegion && regionen.IstBelegt(id) ? int32_t(id) : -1;
    };

    // A start inside a wall takes the nearby region cell closest to the goal.
    int32_t startRegion = RegionBei(start.x, start.y);
    bool mitErsatz = false;
    TVektor ersatz;
    if (startRegion < 0)
    {
        float bester = 0.0f;
        for (int k = 0; k < 25; ++k)
        {
            const float cx = start.x + float(k % 5 - 2), cy = start.y + float(k / 5 - 2);
            const int32_t id = RegionBei(cx, cy);
            if (id < 0)
                continue;
            const float d = (cx - gx) * (cx - gx) + (cy - gy) * (cy - gy);
            if (startRegion < 0 || d < bester)
            {
                bester = d;
                startRegion = id;
                ersatz = TVektor(cx, cy, start.z);
            }
        }
        if (startRegion < 0)
        {
            zustand = Weg::KeinWeg;
            return;
        }
        mitErsatz = true;
    }

    knoten[size_t(startRegion)] = Knoten{0.0f, start, -1};
    erreicht.push_back(uint32_t(startRegion));
    offen.push_back({startRegion, std::fabs(start.x - gx) + std::fabs(start.y - gy)});
    float grenze = maxKosten;
    float besterAbstand = 1e15f;
    int32_t besteRegion = -1;

    for (;;)
    {
        // Only the newest entries are looked at: they lie nearest the goal as the search advances.
        // Starting from the limit, a strict comparison both skips entries of 1e10 and more (the consumed ones
        // among them) and lets the earlier of two equal entries win.
        const size_t n = offen.size();
        size_t wahl = n;
        float kleinste = 1e10f;
        for (size_t i = n - std::min<size_t>(n, 20); i < n; ++i)
            if (offen[i].prioritaet < kleinste)
            {
                kleinste = offen[i].prioritaet;
                wahl = i;
            }
        if (wahl == n)
            break;
        offen[wahl].prioritaet = 1e21f;
        const int32_t rId = offen[wahl].region;
        const Wegenetz::Region& r = regionen[uint32_t(rId)];
        const Knoten k = knoten[size_t(rId)];

        const float cx = std::max(float(r.x), std::min(float(r.x + r.w) - 0.00001f, gx));
        const float cy = std::max(float(r.y), std::min(float(r.y + r.h) - 0.00001f, gy));
        const float abstand = std::fabs(gx - cx) + std::fabs(gy - cy);
        if (besterAbstand >= abstand)
        {
            besterAbstand = abstand;
            besteRegion = rId;
        }
        if (abstand == 0.0f)
            grenze = std::min(grenze, k.kosten);

        for (uint32_t mId : r.nachbarn)
        {
            const Wegenetz::Region& m = regionen[mId];
            if (m.art == 2 && !durchbrechen)
                continue;
            const bool senkrecht = r.x == m.x + m.w || r.x + r.w == m.x;
            const float ueberX0 = float(std::max(r.x, m.x)), ueberX1 = float(std::min(r.x + r.w, m.x + m.w));
            const float ueberY0 = float(std::max(r.y, m.y)), ueberY1 = float(std::min(r.y + r.h, m.y + m.h));
            const float laenge = senkrecht ? ueberY1 - ueberY0 : ueberX1 - ueberX0;
            if (laenge < radius)
                continue;
            float fx0, fx1, fy0, fy1;
            if (senkrecht)
            {
                fx0 = float(m.x) + radius;
                fx1 = float(m.x + m.w) - radius;
                fy0 = ueberY0 + radius;
                fy1 = ueberY1 - radius;
            }
            else
            {
                fx0 = ueberX0 + radius;
                fx1 = ueberX1 - radius;
                fy0 = float(m.y) + radius;
                fy1 = float(m.y + m.h) - radius;
            }
            // An empty window takes its low end.
            const float ex = std::max(fx0, std::min(fx1, k.punkt.x)), ey = std::max(fy0, std::min(fy1, k.punkt.y));
            const float zumZiel = std::fabs(ey - gy) + std::fabs(ex - gx);
            float kosten = k.kosten + std::fabs(k.punkt.x - ex) + std::fabs(k.punkt.y - ey);
            if (float(m.x) <= gx && gx < float(m.x + m.w) && float(m.y) <= gy && gy < float(m.y + m.h))
                kosten += zumZiel;
            Knoten& mk = knoten[mId];
            if (kosten < mk.kosten && kosten < grenze)
            {
                if (mk.vater == -1)
                    erreicht.push_back(mId);
                mk = Knoten{kosten, TVektor(ex, ey, 0.0f), rId};
                offen.push_back({int32_t(mId), zumZiel});
            }
        }
        while (!offen.empty() && offen.back().prioritaet > 1e20f)
            offen.pop_back();
    }
    if (besteRegion < 0)
    {
        zustand = Weg::KeinWeg;
        return;
    }

    // Way points in tiles, from the goal back to the start.
    const Wegenetz::Region& beste = regionen[uint32_t(besteRegion)];
    punkte.push_back(TVektor(std::max(float(beste.x), std::min(float(beste.x + beste.w), gx)) * 0.5f,
                             std::max(float(beste.y), std::min(float(beste.y + beste.h), gy)) * 0.5f, 0.0f));
    int32_t aktuell = besteRegion;
    // Costs only fall along parent links, so they form a tree; the bound merely guards against a hang.
    for (uint32_t schritte = 0; knoten[size_t(aktuell)].vater != -1 && schritte < anzahl; ++schritte)
    {
        const Knoten& k = knoten[size_t(aktuell)];
        const TVektor e(k.punkt.x * 0.5f, k.punkt.y * 0.5f, 0.0f);
        const TVektor l = punkte.back();
        const float laenge = Abstand2d(l, e);
        if (laenge > 0.5f)
        {
            const int m = std::max(1, int(laenge / 3.0f));
            for (int i = 1; i <= m; ++i)
            {
                const float f = float(i) / float(m);
                punkte.push_back(TVektor(l.x + (e.x - l.x) * f, l.y + (e.y - l.y) * f, 0.0f));
            }
        }
        const int32_t vater = k.vater;
        const Wegenetz::Region& c = regionen[uint32_t(aktuell)];
        const Wegenetz::Region& v = regionen[uint32_t(vater)];
        // The door point lies a mover's width on the parent's side of the border.
        TVektor tuer = e;
        if (c.x == v.x + v.w || c.x + c.w == v.x)
            tuer.x += v.x < c.x ? -radius : radius;
        else
            tuer.y += v.y < c.y ? -radius : radius;
        const TVektor& ve = knoten[size_t(vater)].punkt;
        const float tx = tuer.x - ve.x * 0.5f, ty = tuer.y - ve.y * 0.5f;
        if (tx * tx + ty * ty > 0.25f)
            punkte.push_back(tuer);
        aktuell = vater;
    }
    if (mitErsatz)
        punkte.push_back(TVektor(ersatz.x * 0.5f, ersatz.y * 0.5f, ersatz.z * 0.5f));
    punkte.push_back(TVektor(start.x * 0.5f, start.y * 0.5f, start.z * 0.5f));

    // Drops every point that the mover can skip in a straight line.
    const float glattRadius = 0.99f * radius * 0.5f;
    size_t erster = 0;
    bool entfernt = false;
    do
    {
        entfernt = false;
        for (size_t i = erster; i + 2 < punkte.size(); ++i)
        {
            if (netz->IstLinieFrei(glattRadius, punkte[i], punkte[i + 2], durchbrechen))
            {
                punkte.erase(punkte.begin() + std::ptrdiff_t(i) + 1);
                entfernt = true;
            }
            else
                erster = i + 1;
        }
    } while (entfernt && punkte.size() >= erster + 2);
    punkte.pop_back();
    zustand = Weg::Gefunden;
}
}
