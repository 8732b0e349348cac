// WegenetzSuche.cpp -- path queries over the region grid: the moving-circle line test and the region search.
#include <algorithm>
#include <bit>
#include <cmath>

#include "Welt/Wegenetz.h"
#include "Welt/WegenetzWahl.h"
#include "Welt/WegenetzZahlen.h"

namespace Logik
{
namespace
{
using namespace WegWahl;
constexpr Schnell schnell;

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

WegSuche::Stand WegSuche::StandVon(uint32_t region) const
{
    if (size_t(region) + 1 >= anfang.size() || kosten[region].lauf != lauf)
        return {1e20f, 0.0f, 0.0f, -1};
    return {kosten[region].kosten, knoten[region].x, knoten[region].y, knoten[region].vater};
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
    meisteKanten = 0;
    for (uint32_t id = 0; id < anzahl; ++id)
    {
        anfang[id] = uint32_t(kanten.size());
        if (!regionen.IstBelegt(id))
            continue;
        const Wegenetz::Region& r = regionen[id];
        grenzen[id] = {float(r.x), float(r.x + r.w), float(r.y), float(r.y + r.h)};
        meisteKanten = std::max(meisteKanten, uint32_t(r.nachbarn.size()));
        // The links keep the region's order of neighbours: the search takes the first of equal entries.
        for (uint32_t mId : r.nachbarn)
        {
            const Wegenetz::Region& m = regionen[mId];
            const bool senkrecht = r.x == m.x + m.w || r.x + r.w == m.x;
            const float ueberX0 = float(std::max(r.x, m.x)), ueberX1 = float(std::min(r.x + r.w, m.x + m.w));
            const float ueberY0 = float(std::max(r.y, m.y)), ueberY1 = float(std::min(r.y + r.h, m.y + m.h));
            Kante k{mId | (m.art == 2 ? Bruch : 0u), senkrecht ? ueberY1 - ueberY0 : ueberX1 - ueberX0, {}, {}};
            if (senkrecht)
            {
                k.unten[0] = float(m.x);
                k.oben[0] = float(m.x + m.w);
                k.unten[1] = ueberY0;
                k.oben[1] = ueberY1;
            }
            else
            {
                k.unten[0] = ueberX0;
                k.oben[0] = ueberX1;
                k.unten[1] = float(m.y);
                k.oben[1] = float(m.y + m.h);
            }
            kanten.push_back(k);
        }
    }
    anfang[anzahl] = uint32_t(kanten.size());
    if (knoten.size() < size_t(anzahl) + 1)
    {
        kosten.resize(size_t(anzahl) + 1, Kosten{1e20f, 0u});
        knoten.resize(size_t(anzahl) + 1, Knoten{0.0f, 0.0f, -1, 0u});
    }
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
        for (Kosten& k : kosten)
            k.lauf = 0;
        lauf = 1;
    }
    punkte.clear();
    besteRegion = -1;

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

    // The open list lives in plain arrays that always have room for one more region's links; the front run
    // of empty entries ends the search when the list has run dry.
    if (offenPrio.size() < Fenster + 1 + meisteKanten)
    {
        offenPrio.resize(Fenster + 1 + meisteKanten);
        offenRegion.resize(Fenster + 1 + meisteKanten);
    }
    std::fill(offenPrio.begin(), offenPrio.begin() + Fenster, Leer);
    float* prio = offenPrio.data();
    int32_t* region = offenRegion.data();
    size_t ende = Fenster;

    kosten[size_t(startRegion)] = Kosten{0.0f, lauf};
    knoten[size_t(startRegion)] = Knoten{start.x, start.y, -1, 0u};
    region[ende] = startRegion;
    prio[ende] = std::fabs(start.x - gx) + std::fabs(start.y - gy);
    ++ende;
    float grenze = maxKosten;
    float besterAbstand = 1e15f;
    int32_t naechste = -1;
    const uint32_t bruch = durchbrechen ? 0u : WegSuche::Bruch;
    const float r = radius;
    const uint32_t muell = anzahl;
    const uint32_t dieserLauf = lauf;
    Kosten* const kk = kosten.data();
    Knoten* const kn = knoten.data();
    const Kante* const alleKanten = kanten.data();
    const uint32_t* const kantenAnfang = anfang.data();

    // Only the newest entries are looked at: they lie nearest the goal as the search advances. Entries of 1e10 and
    // more (the consumed ones among them) are never taken, and the earlier of two equal entries wins.
    size_t wahl = WaehleOffen(schnell, prio, ende);
    Vorwahl vor;
    while (wahl != ende)
    {
        const size_t altesEnde = ende;
        BereiteVor(schnell, vor, prio, ende, wahl);
        prio[wahl] = Verbraucht;
        const int32_t rId = region[wahl];
        const Grenzen& g = grenzen[size_t(rId)];
        const float kKosten = kk[rId].kosten;
        Knoten& k = kn[rId];

        const float cx = std::max(g.x0, std::min(g.x1 - 0.00001f, gx));
        const float cy = std::max(g.y0, std::min(g.y1 - 0.00001f, gy));
        const float abstand = std::fabs(gx - cx) + std::fabs(gy - cy);
        if (besterAbstand >= abstand)
        {
            besterAbstand = abstand;
            naechste = rId;
        }
        if (abstand == 0.0f)
            grenze = std::min(grenze, kKosten);

        // The first smallest of the entries this step opens.
        uint32_t neuWert = Nie;
        size_t neuLage = 0;
        // A node taken again with the point and cost it was expanded with improves none of its neighbours:
        // each of them already costs no more than that way, and the bound only fell since.
        if (!k.entwickelt)
        {
            k.entwickelt = 1;
            const auto ebene = Ebene(schnell, k.x, k.y, gx, gy, r);
            const Kante* const letzte = alleKanten + kantenAnfang[size_t(rId) + 1];
            for (const Kante* e = alleKanten + kantenAnfang[size_t(rId)]; e != letzte; ++e)
            {
                if ((e->nachbar & bruch) || e->laenge < r)
                    continue;
                const uint32_t mId = e->nachbar & ~WegSuche::Bruch;
                const Eintritt ein = Betrete(*e, ebene, kKosten);
                float neu = ein.kosten;
                if (int32_t(mId) == zielRegion)
                    neu += ein.zumZiel;
                const Kosten bisher = kk[mId];
                // Without branches: whether a neighbour was reached in this search follows no pattern the
                // processor could guess. A link that improves nothing writes to the spare node and leaves its
                // entry past the end of the list.
                const bool besser = ((bisher.lauf != dieserLauf) | (neu < bisher.kosten)) & (neu < grenze);
                const uint32_t ziel = Waehle(schnell, besser, mId, muell);
                kk[ziel] = Kosten{neu, dieserLauf};
                kn[ziel] = Knoten{ein.x, ein.y, rId, 0u};
                region[ende] = int32_t(mId);
                prio[ende] = ein.zumZiel;
                // Priorities are never negative, so their bits order them as the floats do.
                const uint32_t kandidat = Waehle(schnell, besser, std::bit_cast<uint32_t>(ein.zumZiel), Nie);
                neuLage = Waehle(schnell, kandidat < neuWert, ende, neuLage);
                neuWert = std::min(neuWert, kandidat);
                ende += besser;
            }
        }
        if (offenPrio.size() < ende + meisteKanten)
        {
            offenPrio.resize(2 * (ende + meisteKanten));
            offenRegion.resize(2 * (ende + meisteKanten));
            prio = offenPrio.data();
            region = offenRegion.data();
        }
        // One more than the entries the window moved by: 0 when the taken entry, the newest, was dropped.
        const size_t fall = ende - altesEnde + 1 - size_t((ende == altesEnde) & (wahl + 1 == altesEnde));
        if (fall <= 5 && (fall > 0 || !(prio[altesEnde - 2] > Leer)))
        {
            // At most one entry was dropped, so the window is what stayed of the last one and what was opened.
            ende -= fall == 0;
            const uint32_t alt = vor.wert[fall];
            wahl = Waehle(schnell, std::min(alt, neuWert) < Nimmt,
                          Waehle(schnell, alt <= neuWert, size_t(vor.lage[fall]), neuLage), ende);
        }
        else
        {
            while (prio[ende - 1] > Leer)
                --ende;
            wahl = WaehleOffen(schnell, prio, ende);
        }
    }
    besteRegion = naechste;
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

    // Drops every point that the mover can skip in a straight line. A pass copies the kept points forward over
    // the dropped ones instead of erasing each, so that a long way does not move its tail once per dropped
    // point; it tests the same pairs in the same order as erasing would.
    const float glattRadius = 0.99f * radius * 0.5f;
    size_t erster = 0;
    bool entfernt = false;
    do
    {
        entfernt = false;
        // punkte[0, schreib) is this pass's way up to the point tested from; punkte[lies, n) is still to come.
        const size_t n = punkte.size();
        size_t schreib = erster + 1, lies = erster + 1;
        for (; lies + 1 < n; ++schreib)
        {
            if (netz->IstLinieFrei(glattRadius, punkte[schreib - 1], punkte[lies + 1], durchbrechen))
            {
                punkte[schreib] = punkte[lies + 1];
                lies += 2;
                entfernt = true;
            }
            else
            {
                erster = schreib;
                punkte[schreib] = punkte[lies];
                lies += 1;
            }
        }
        for (; lies < n; ++lies, ++schreib)
            punkte[schreib] = punkte[lies];
        punkte.resize(schreib);
    } while (entfernt && punkte.size() >= erster + 2);
    punkte.pop_back();
    zustand = Weg::Gefunden;
}
}
