// WegenetzSuche.cpp -- path queries over the region grid: the moving-circle line test and the region search.
#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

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

// The entry to take among the newest 20 of the n open priorities: the first one of the smallest value below 1e10;
// n when there is none.
size_t WaehleOffen(const float* prio, size_t n)
{
    constexpr size_t Fenster = 20;
    const size_t von = n - std::min(n, Fenster);
    float kleinste = 1e10f;
#if defined(__SSE2__)
    if (n - von == Fenster)
    {
        // The full window, four at a time; then the first entry equal to the smallest.
        const float* p = prio + von;
        __m128 m = _mm_min_ps(_mm_min_ps(_mm_loadu_ps(p), _mm_loadu_ps(p + 4)),
                              _mm_min_ps(_mm_loadu_ps(p + 8), _mm_loadu_ps(p + 12)));
        m = _mm_min_ps(m, _mm_loadu_ps(p + 16));
        m = _mm_min_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(2, 3, 0, 1)));
        m = _mm_min_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 0, 3, 2)));
        kleinste = _mm_cvtss_f32(m);
        if (!(kleinste < 1e10f))
            return n;
        for (size_t i = 0;; ++i)
            if (p[i] == kleinste)
                return von + i;
    }
#endif
    size_t wahl = n;
    for (size_t i = von; i < n; ++i)
        if (prio[i] < kleinste)
        {
            kleinste = prio[i];
            wahl = i;
        }
    return wahl;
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

void WegSuche::HoleGraph()
{
    if (graphStand == netz->GetStand())
        return;
    graphStand = netz->GetStand();
    const TSlotVektor<Wegenetz::Region>& regionen = netz->regionen;
    const uint32_t anzahl = regionen.GetKapazitaet();
    grenzen.assign(anzahl, Grenzen{0.0f, 0.0f, 0.0f, 0.0f});
    anfang.assign(size_t(anzahl) + 1, 0u);
    kanten.clear();
    for (uint32_t id = 0; id < anzahl; ++id)
    {
        anfang[id] = uint32_t(kanten.size());
        if (!regionen.IstBelegt(id))
            continue;
        const Wegenetz::Region& r = regionen[id];
        grenzen[id] = {float(r.x), float(r.x + r.w), float(r.y), float(r.y + r.h)};
        // The links keep the region's order of neighbours: the search takes the first of equal entries.
        for (uint32_t mId : r.nachbarn)
        {
            const Wegenetz::Region& m = regionen[mId];
            const bool senkrecht = r.x == m.x + m.w || r.x + r.w == m.x;
            const float ueberX0 = float(std::max(r.x, m.x)), ueberX1 = float(std::min(r.x + r.w, m.x + m.w));
            const float ueberY0 = float(std::max(r.y, m.y)), ueberY1 = float(std::min(r.y + r.h, m.y + m.h));
            Kante k{mId, m.art == 2 ? 1u : 0u, senkrecht ? ueberY1 - ueberY0 : ueberX1 - ueberX0, 0, 0, 0, 0};
            if (senkrecht)
            {
                k.a0 = float(m.x);
                k.a1 = float(m.x + m.w);
                k.b0 = ueberY0;
                k.b1 = ueberY1;
            }
            else
            {
                k.a0 = ueberX0;
                k.a1 = ueberX1;
                k.b0 = float(m.y);
                k.b1 = float(m.y + m.h);
            }
            kanten.push_back(k);
        }
    }
    anfang[anzahl] = uint32_t(kanten.size());
    if (knoten.size() < anzahl)
        knoten.resize(anzahl, Knoten{1e20f, 0.0f, 0.0f, -1, 0u});
}

void WegSuche::Suche()
{
    HoleGraph();
    const TSlotVektor<Wegenetz::Region>& regionen = netz->regionen;
    const uint32_t anzahl = regionen.GetKapazitaet();
    // A new search number makes every node unreached at once; only when the number wraps round are the
    // nodes' numbers cleared.
    if (++lauf == 0)
    {
        for (Knoten& k : knoten)
            k.lauf = 0;
        lauf = 1;
    }
    offenRegion.clear();
    offenPrio.clear();
    offenRegion.reserve(anzahl);
    offenPrio.reserve(anzahl);
    punkte.clear();

    const float gx = ziel.x, gy = ziel.y;
    auto RegionBei = [&](float x, float y) -> int32_t {
        if (!(x >= 0.0f && y >= 0.0f && x < float(netz->breite) && y < float(netz->hoehe)))
            return -1;
        const uint32_t id = Wegenetz::RegionVon(netz->GetZelle(uint32_t(x), uint32_t(y)));
        return id != Wegenetz::KeineRegion && regionen.IstBelegt(id) ? int32_t(id) : -1;
    };
    // Regions do not overlap, so the one holding the goal's cell is the only one that holds the goal.
    const int32_t zielRegion = RegionBei(gx, gy);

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

    knoten[size_t(startRegion)] = Knoten{0.0f, start.x, start.y, -1, lauf};
    offenRegion.push_back(startRegion);
    offenPrio.push_back(std::fabs(start.x - gx) + std::fabs(start.y - gy));
    float grenze = maxKosten;
    float besterAbstand = 1e15f;
    int32_t besteRegion = -1;
    const bool ohneBrechen = !durchbrechen;

    for (;;)
    {
        // Only the newest entries are looked at: they lie nearest the goal as the search advances. Entries of
        // 1e10 and more (the consumed ones among them) are never taken, and the earlier of two equal entries wins.
        const size_t n = offenPrio.size();
        const size_t wahl = WaehleOffen(offenPrio.data(), n);
        if (wahl == n)
            break;
        offenPrio[wahl] = 1e21f;
        const int32_t rId = offenRegion[wahl];
        const Grenzen& r = grenzen[size_t(rId)];
        const Knoten k = knoten[size_t(rId)];

        const float cx = std::max(r.x0, std::min(r.x1 - 0.00001f, gx));
        const float cy = std::max(r.y0, std::min(r.y1 - 0.00001f, gy));
        const float abstand = std::fabs(gx - cx) + std::fabs(gy - cy);
        if (besterAbstand >= abstand)
        {
            besterAbstand = abstand;
            besteRegion = rId;
        }
        if (abstand == 0.0f)
            grenze = std::min(grenze, k.kosten);

        const Kante* const ende = kanten.data() + anfang[size_t(rId) + 1];
        for (const Kante* e = kanten.data() + anfang[size_t(rId)]; e != ende; ++e)
        {
            if ((e->zerbrechlich && ohneBrechen) || e->laenge < radius)
                continue;
            const float fx0 = e->a0 + radius, fx1 = e->a1 - radius;
            const float fy0 = e->b0 + radius, fy1 = e->b1 - radius;
            // An empty window takes its low end.
            const float ex = std::max(fx0, std::min(fx1, k.x)), ey = std::max(fy0, std::min(fy1, k.y));
            const float zumZiel = std::fabs(ey - gy) + std::fabs(ex - gx);
            float kosten = k.kosten + std::fabs(k.x - ex) + std::fabs(k.y - ey);
            if (int32_t(e->nachbar) == zielRegion)
                kosten += zumZiel;
            Knoten& mk = knoten[e->nachbar];
            const float bisher = mk.lauf == lauf ? mk.kosten : 1e20f;
            if (kosten < bisher && kosten < grenze)
            {
                mk = Knoten{kosten, ex, ey, rId, lauf};
                offenRegion.push_back(int32_t(e->nachbar));
                offenPrio.push_back(zumZiel);
            }
        }
        while (!offenPrio.empty() && offenPrio.back() > 1e20f)
        {
            offenPrio.pop_back();
            offenRegion.pop_back();
        }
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
        const TVektor e(k.x * 0.5f, k.y * 0.5f, 0.0f);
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
        const Knoten& ve = knoten[size_t(vater)];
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
