// WegenetzReferenz.cpp -- the plain path query. It stays as simple as the rules it follows: fresh records for every
// query, an open list whose entries stay where they were added until the end of the list reaches them, and a line
// test over the whole rectangle. Speed is the fast search's business; this one must only be obviously right.
#include "Welt/WegenetzReferenz.h"

#include <algorithm>
#include <cmath>

#include "Welt/Wegenetz.h"
#include "Welt/WegenetzZahlen.h"

namespace Logik::WegenetzReferenz
{
namespace
{
// Priorities and marks of the open list.
constexpr float NieGenommen = 1e10f; // entries of this priority and more are never taken
constexpr float Genommen = 1e21f;    // a taken entry; it goes once nothing newer follows it
constexpr size_t Fenster = 20;       // only the newest entries are looked at

struct Offen
{
    int32_t region;
    float prioritaet;
};

// Into [0, hoch]; NaN becomes 0.
float Begrenze(float v, float hoch)
{
    if (std::isnan(v) || v < 0.0f)
        return 0.0f;
    return std::min(v, hoch);
}

float Abstand2d(const TVektor& a, const TVektor& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The region covering the cell at (x, y), -1 when the point lies off the grid or in no region.
int32_t RegionBei(const Wegenetz& netz, float x, float y)
{
    if (!(x >= 0.0f && y >= 0.0f && x < float(netz.GetBreite()) && y < float(netz.GetHoehe())))
        return -1;
    const uint32_t id = Wegenetz::RegionVon(netz.GetZelle(uint32_t(x), uint32_t(y)));
    if (id == Wegenetz::KeineRegion || !netz.GetRegionen().IstBelegt(id))
        return -1;
    return int32_t(id);
}

// The search in cells: start, goal and radius are in cells, the points it leaves in tiles.
Antwort Suche(const Wegenetz& netz, const TVektor& start, const TVektor& ziel, float radius, bool durchbrechen,
              float maxKosten)
{
    const TSlotVektor<Wegenetz::Region>& regionen = netz.GetRegionen();
    const float gx = ziel.x, gy = ziel.y;
    Antwort antwort;
    antwort.gesucht = true;
    antwort.weg.zustand = Weg::KeinWeg;
    std::vector<Knoten>& knoten = antwort.knoten;
    knoten.assign(regionen.GetKapazitaet(), Knoten{});

    // The start's region; a start in no region takes the cell among the 25 around it that lies in a region and
    // nearest the goal (the first of equally near ones).
    int32_t startRegion = RegionBei(netz, start.x, start.y);
    bool mitErsatz = false;
    TVektor ersatz;
    if (startRegion < 0)
    {
        float bester = 0.0f;
        for (int k = 0; k < 25; ++k)
        {
            const float cx = start.x + float(k % 5 - 2), cy = start.y + float(k / 5 - 2);
            const int32_t id = RegionBei(netz, cx, cy);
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
            return antwort;
        mitErsatz = true;
    }

    std::vector<Offen> offen;
    knoten[size_t(startRegion)] = Knoten{0.0f, start.x, start.y, -1};
    offen.push_back({startRegion, std::fabs(start.x - gx) + std::fabs(start.y - gy)});
    float grenze = maxKosten;
    float besterAbstand = 1e15f;
    int32_t besteRegion = -1;

    for (;;)
    {
        // Among the newest entries, the first of the smallest priority below NieGenommen.
        const size_t n = offen.size();
        size_t wahl = n;
        float kleinste = NieGenommen;
        for (size_t i = n - std::min(n, Fenster); i < n; ++i)
            if (offen[i].prioritaet < kleinste)
            {
                kleinste = offen[i].prioritaet;
                wahl = i;
            }
        if (wahl == n)
            break;
        offen[wahl].prioritaet = Genommen;
        const int32_t rId = offen[wahl].region;
        const Wegenetz::Region& r = regionen[uint32_t(rId)];
        const Knoten k = knoten[size_t(rId)];

        // The region nearest the goal so far; the later of equally near ones. Reaching the goal's own region
        // bounds the cost of every way still to be tried.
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
            // The shared border and the window a mover of the radius can enter m through.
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
            // The point of the window nearest k's entry point; an empty window takes its low end.
            const float ex = std::max(fx0, std::min(fx1, k.x)), ey = std::max(fy0, std::min(fy1, k.y));
            const float zumZiel = std::fabs(ey - gy) + std::fabs(ex - gx);
            float kosten = k.kosten + std::fabs(k.x - ex) + std::fabs(k.y - ey);
            if (float(m.x) <= gx && gx < float(m.x + m.w) && float(m.y) <= gy && gy < float(m.y + m.h))
                kosten += zumZiel;
            Knoten& mk = knoten[mId];
            if (kosten < mk.kosten && kosten < grenze)
            {
                mk = Knoten{kosten, ex, ey, rId};
                // The priority is the distance to the goal alone.
                offen.push_back({int32_t(mId), zumZiel});
            }
        }
        // Taken entries at the end of the list go.
        while (!offen.empty() && offen.back().prioritaet == Genommen)
            offen.pop_back();
    }
    antwort.besteRegion = besteRegion;
    if (besteRegion < 0)
        return antwort;

    // Way points in tiles, from the goal back to the start.
    std::vector<TVektor>& punkte = antwort.weg.punkte;
    const Wegenetz::Region& beste = regionen[uint32_t(besteRegion)];
    punkte.push_back(TVektor(std::max(float(beste.x), std::min(float(beste.x + beste.w), gx)) * 0.5f,
                             std::max(float(beste.y), std::min(float(beste.y + beste.h), gy)) * 0.5f, 0.0f));
    int32_t aktuell = besteRegion;
    // Costs only fall along parent links, so they form a tree; the bound merely guards against a hang.
    for (uint32_t schritte = 0; knoten[size_t(aktuell)].vater != -1 && schritte < regionen.GetKapazitaet(); ++schritte)
    {
        const Knoten& k = knoten[size_t(aktuell)];
        const TVektor e(k.x * 0.5f, k.y * 0.5f, 0.0f);
        const TVektor l = punkte.back();
        // Long stretches get points every three tiles or so.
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
        // The door point lies a mover's width on the parent's side of the border.
        const int32_t vater = k.vater;
        const Wegenetz::Region& c = regionen[uint32_t(aktuell)];
        const Wegenetz::Region& v = regionen[uint32_t(vater)];
        TVektor tuer = e;
        if (c.x == v.x + v.w || c.x + c.w == v.x)
            tuer.x += v.x < c.x ? -radius : radius;
        else
            tuer.y += v.y < c.y ? -radius : radius;
        const Knoten& vk = knoten[size_t(vater)];
        const float tx = tuer.x - vk.x * 0.5f, ty = tuer.y - vk.y * 0.5f;
        if (tx * tx + ty * ty > 0.25f)
            punkte.push_back(tuer);
        aktuell = vater;
    }
    if (mitErsatz)
        punkte.push_back(TVektor(ersatz.x * 0.5f, ersatz.y * 0.5f, ersatz.z * 0.5f));
    punkte.push_back(TVektor(start.x * 0.5f, start.y * 0.5f, start.z * 0.5f));

    // Every point the mover can skip in a straight line goes; passes repeat while one dropped a point.
    const float glattRadius = 0.99f * radius * 0.5f;
    size_t erster = 0;
    bool entfernt = false;
    do
    {
        entfernt = false;
        for (size_t i = erster; i + 2 < punkte.size(); ++i)
        {
            if (IstLinieFrei(netz, glattRadius, punkte[i], punkte[i + 2], durchbrechen))
            {
                punkte.erase(punkte.begin() + std::ptrdiff_t(i) + 1);
                entfernt = true;
            }
            else
                erster = i + 1;
        }
    } while (entfernt && punkte.size() >= erster + 2);
    // The start itself is not a way point.
    punkte.pop_back();
    antwort.weg.zustand = Weg::Gefunden;
    return antwort;
}
}

bool IstLinieFrei(const Wegenetz& netz, float radius, const TVektor& a, const TVektor& b, bool durchbrechen)
{
    // In cells: the circle's radius, its start and its way.
    const float r = 2.0f * radius;
    const float ax = 2.0f * a.x, ay = 2.0f * a.y;
    const float dx = 2.0f * b.x - ax, dy = 2.0f * b.y - ay;
    const int64_t x0 = std::max<int64_t>(0, WegZahl::Ganz(std::floor(2.0f * (std::min(a.x, b.x) - radius))));
    const int64_t x1 =
        std::min<int64_t>(netz.GetBreite(), WegZahl::Ganz(std::ceil(2.0f * (std::max(a.x, b.x) + radius))));
    const int64_t y0 = std::max<int64_t>(0, WegZahl::Ganz(std::floor(2.0f * (std::min(a.y, b.y) - radius))));
    const int64_t y1 =
        std::min<int64_t>(netz.GetHoehe(), WegZahl::Ganz(std::ceil(2.0f * (std::max(a.y, b.y) + radius))));
    // The sides of a cell the circle's front meets first.
    const float offX = dx < 0.0f ? r + 1.0f : -r, offY = dy < 0.0f ? r + 1.0f : -r;
    for (int64_t j = y0; j < y1; ++j)
        for (int64_t i = x0; i < x1; ++i)
        {
            const uint32_t zustand = Wegenetz::Zustand(netz.GetZelle(uint32_t(i), uint32_t(j)));
            const bool hindernis = durchbrechen ? zustand == Wegenetz::Blockiert : zustand != Wegenetz::Frei;
            if (!hindernis)
                continue;
            const float fi = float(i), fj = float(j);
            // The circle's front crosses the cell's near vertical side, or its near horizontal side.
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
            // The circle passes over the cell's nearest corner: |t d - p| = r has a root t with max(t, 0) < 1.
            // A circle that does not move meets no corner this way.
            const float n = dx * dx + dy * dy;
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
    return true;
}

Antwort FindeWeg(const Wegenetz& netz, const TVektor& start, const TVektor& ziel, float radius, bool durchbrechen)
{
    // A goal closer than 8 tiles in free sight is the whole way.
    const float dx = start.x - ziel.x, dy = start.y - ziel.y;
    if (dx * dx + dy * dy < 64.0f && IstLinieFrei(netz, radius, start, ziel, durchbrechen))
    {
        Antwort antwort;
        antwort.weg.zustand = Weg::Gefunden;
        antwort.weg.punkte.push_back(ziel);
        return antwort;
    }
    // Start and goal onto the map, in cells.
    const float kx = float(netz.GetBreite() / 2) - 0.0001f, ky = float(netz.GetHoehe() / 2) - 0.0001f;
    const TVektor s(Begrenze(start.x, kx) * 2.0f, Begrenze(start.y, ky) * 2.0f, 0.0f);
    const TVektor z(Begrenze(ziel.x, kx) * 2.0f, Begrenze(ziel.y, ky) * 2.0f, 0.0f);
    return Suche(netz, s, z, radius * 2.0f, durchbrechen, Wegenetz::MaxWegKosten * 2.0f);
}
}
