// Wegenetz.cpp -- building the region grid from the map and the creatures, and keeping it current.
#include "Welt/Wegenetz.h"

#include <algorithm>
#include <cmath>

#include "Inhalte/TileVerwaltung.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektFlags.h"
#include "Skript/LevelKontingent.h"
#include "Skript/SkriptVerwaltung.h"
#include "Welt/WegenetzZahlen.h"
#include "Welt/Welt.h"

namespace Logik
{
// Turns the map's tiles and the living creatures into a grid of half-tile cells and covers the
// passable ones with linked rectangular regions. Quadrant codes, computed once per tile definition
// from its pixel mask, tell which quarters of a tile block. Aktualisiere is the one path for
// building: it marks tiles, then creatures, then lays regions and links them. Initialisiere sends
// the whole grid through it, while later changes only widen a dirty rectangle that
// AktualisiereGeaendertes rebuilds. Each rebuild raises stand, by which a search notices that its
// copy of the regions is old.
std::vector<uint32_t> Wegenetz::BerechneQuadrantCodes(const TileVerwaltung& tiles)
{
    std::vector<uint32_t> codes(tiles.tiles.GetKapazitaet(), 0u);
    for (uint32_t i = 0; i < codes.size(); ++i)
    {
        // Free slots, tiles that do not block walking and tiles without a mask keep code 0 and
        // leave their cells free.
        if (!tiles.tiles.IstBelegt(i) || !(tiles.tiles[i].flags & blockiertLauf) || !tiles.masken.IstBelegt(i))
            continue;
        const uint32_t g = (tiles.tiles[i].flags & durchMonster) ? 2u : 1u;
        const PixelMaske& maske = tiles.masken[i];
        // The masks are grown by a pixel all round, so a quadrant's outermost ring says nothing about it.
        for (uint32_t q = 0; q < 4; ++q)
        {
            const uint32_t qx = q & 1u, qy = q >> 1;
            // Columns 1 to 30 of the quadrant: bits 1 to 30 of the row on the left, 33 to 62 on
            // the right.
            const uint64_t spalten = uint64_t(0x7FFFFFFEu) << (32 * qx);
            bool fest = false;
            for (uint32_t zeile = qy * 32 + 1; zeile <= qy * 32 + 30 && !fest; ++zeile)
                fest = (maske.zeilen[zeile] & spalten) != 0;
            // Two bits per quadrant: a blocking bottom-left one, q = 2, adds 1 << 4 = 16.
            if (fest)
                codes[i] |= g << (2 * q);
        }
    }
    return codes;
}

Wegenetz::Wegenetz(Welt&)
{
    if (gTileVerwaltung)
        quadrantCodes = BerechneQuadrantCodes(*gTileVerwaltung);
}

Wegenetz::~Wegenetz() = default;

void Wegenetz::Initialisiere(Welt& neueWelt)
{
    welt = &neueWelt;
    // Two cells per tile in each direction, so a map of 50 by 40 tiles has 100 by 80 cells.
    breite = 2 * welt->karte.breite;
    hoehe = 2 * welt->karte.hoehe;
    regionen.Leere();
    // Counted here as well, because for a map without cells Aktualisiere returns before its own
    // count although the regions were just emptied.
    ++stand;
    zellen.assign(size_t(breite) * hoehe, KeineRegion);
    Aktualisiere(0, 0, breite, hoehe, false);
}

// Takes a region out of the grid and out of its neighbours' lists. Links are held on both sides,
// so the region's own list names every list that mentions it.
void Wegenetz::EntferneRegion(uint32_t id)
{
    Region& r = regionen[id];
    for (uint32_t n : r.nachbarn)
    {
        std::vector<uint32_t>& liste = regionen[n].nachbarn;
        liste.erase(std::remove(liste.begin(), liste.end(), id), liste.end());
    }
    // Setting all the low bits turns the id into KeineRegion and leaves the state in the top two
    // bits. This has to come before Entferne, since r refers to the slot.
    for (uint32_t y = r.y; y < r.y + r.h; ++y)
        for (uint32_t x = r.x; x < r.x + r.w; ++x)
            Zelle(x, y) |= RegionMaske;
    regionen.Entferne(id);
}

uint64_t Wegenetz::Aktualisiere(uint32_t x, uint32_t y, uint32_t w, uint32_t h, bool teilweise)
{
    // Callers outside the grid (scripts, a map that shrank) get the part that exists.
    if (x >= breite || y >= hoehe)
        return 0;
    ++stand;
    // Clipped by what is left of the grid, which also avoids a wrap of x + w: with 100 cells, x =
    // 90 and w = 20 become w = 10.
    w = std::min(w, breite - x);
    h = std::min(h, hoehe - y);
    uint32_t x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    if (teilweise)
    {
        // Only the requested cells are searched for regions, while the rectangle to rebuild grows
        // to hold the dropped ones whole: a request for columns 10 to 12 that meets a region over
        // 4 to 20 rebuilds 4 to 20.
        for (uint32_t zy = y; zy < y + h; ++zy)
            for (uint32_t zx = x; zx < x + w; ++zx)
            {
                const uint32_t id = RegionVon(Zelle(zx, zy));
                if (id != KeineRegion && regionen.IstBelegt(id))
                {
                    const Region& r = regionen[id];
                    x0 = std::min(x0, r.x);
                    y0 = std::min(y0, r.y);
                    x1 = std::max(x1, r.x + r.w);
                    y1 = std::max(y1, r.y + r.h);
                    EntferneRegion(id);
                }
                // KeineRegion alone also means state Frei, so old blocks are forgotten here and
                // marked afresh below. Cells of dropped regions outside the request keep their
                // state.
                Zelle(zx, zy) = KeineRegion;
            }
    }
    // The order matters: creatures only mark cells the tiles left free, regions are laid over
    // finished states, and links need the ids of the finished regions.
    MarkiereTiles(x0, y0, x1 - x0, y1 - y0);
    MarkiereWesen(x0, y0, x1 - x0, y1 - y0);
    BaueRegionen(x0, y0, x1 - x0, y1 - y0);
    VerbindeNachbarn(x0, y0, x1 - x0, y1 - y0);
    return uint64_t(x1 - x0) * (y1 - y0);
}

void Wegenetz::MarkiereTiles(uint32_t x, uint32_t y, uint32_t w, uint32_t h)
{
    if (!welt)
        return;
    const Karte& karte = welt->karte;
    // Rounded outwards to whole tiles: cells 3 and 4 (x = 3, w = 2) lie in tiles 1 and 2, so tx
    // runs from 1 up to, not including, 3.
    const uint32_t tx1 = std::min((x + w + 1) / 2, karte.breite), ty1 = std::min((y + h + 1) / 2, karte.hoehe);
    for (uint32_t ty = y / 2; ty < ty1; ++ty)
        for (uint32_t tx = x / 2; tx < tx1; ++tx)
        {
            const Logik::Zelle& kz = karte.GetZelle(tx, ty);
            // The four layers are merged bit by bit, so a quadrant that blocks in one and breaks
            // in another gets 3.
            const uint32_t code = CodeVon(kz.tile[4]) | CodeVon(kz.tile[5]) | CodeVon(kz.tile[6]) | CodeVon(kz.tile[7]);
            if (code == 0)
                continue;
            for (uint32_t q = 0; q < 4; ++q)
            {
                uint32_t& zelle = Zelle(2 * tx + (q & 1u), 2 * ty + (q >> 1));
                const uint32_t bits = (code >> (2 * q)) & 3u;
                if (bits == 0 || Zustand(zelle) != Frei)
                    continue;
                // Only a pure 2 is breakable; 1 and 3 block, so a solid layer wins over a
                // breakable one.
                zelle = bits == 2 ? (Zerbrechlich << 30 | KeineRegion) : (Blockiert << 30 | KeineRegion);
            }
        }
}

void Wegenetz::MarkiereWesen(uint32_t x, uint32_t y, uint32_t w, uint32_t h)
{
    if (!welt)
        return;
    const TSlotVektor<BasisObjekt*>& objekte = welt->GetObjekte();
    for (uint32_t i = 0; i < objekte.GetKapazitaet(); ++i)
    {
        if (!objekte.IstBelegt(i) || !(objekte[i]->GetFlags() & Objekt_KollidiertMitWesen))
            continue;
        // Only living monsters that collide with creatures shape the grid; a dead one leaves its
        // cells free at the next rebuild.
        const auto* monster = dynamic_cast<const MonsterObjekt*>(objekte[i]);
        if (!monster || !(monster->Gesundheit > 0.0f))
            continue;
        const float r = monster->GetKollisionsRadius();
        const TVektor& p = monster->GetPosition();
        // The square around the creature in cells, cut to the grid. Signed 64-bit numbers let a
        // left or top edge below zero be clamped instead of wrapping.
        const int64_t sx0 = std::max<int64_t>(0, WegZahl::Ganz(2.0f * (p.x - r)));
        const int64_t sx1 = std::min<int64_t>(breite, WegZahl::Ganz(2.0f * (p.x + r)) + 1);
        const int64_t sy0 = std::max<int64_t>(0, WegZahl::Ganz(2.0f * (p.y - r)));
        const int64_t sy1 = std::min<int64_t>(hoehe, WegZahl::Ganz(2.0f * (p.y + r)) + 1);
        if (sx0 >= sx1 || sy0 >= sy1 || sx0 >= int64_t(x + w) || sx1 <= int64_t(x) || sy0 >= int64_t(y + h) ||
            sy1 <= int64_t(y))
            continue;
        const uint32_t zustand = (monster->GetFlags() & Objekt_ZerstoerbarDurchMonster) ? Zerbrechlich : Blockiert;
        for (int64_t cy = sy0; cy < sy1; ++cy)
            for (int64_t cx = sx0; cx < sx1; ++cx)
            {
                uint32_t& zelle = Zelle(uint32_t(cx), uint32_t(cy));
                // A cell the tiles or an earlier creature marked keeps that state.
                if (Zustand(zelle) != Frei)
                    continue;
                for (uint32_t k = 0; k < 16; ++k)
                {
                    // Sixteen samples in a 4 by 4 pattern, an eighth of a tile apart and centred
                    // in the cell: for cell 0 at 0.0625, 0.1875, 0.3125 and 0.4375. One hit marks
                    // the cell.
                    const TVektor punkt(float(cx) * 0.5f + float(k % 4) * 0.125f + 0.0625f,
                                        float(cy) * 0.5f + float(k / 4) * 0.125f + 0.0625f, 0.0f);
                    if (monster->TestePunkt(punkt).Anteil < 1.0f)
                    {
                        zelle = (zelle & RegionMaske) | zustand << 30;
                        break;
                    }
                }
            }
    }
}

// Covers the cells that have no region with rectangles of one state, greedily from the top left.
// Each grows by a column, then a row, until neither fits: a free area of 4 by 3 goes 2x2, 3x3,
// 4x3.
void Wegenetz::BaueRegionen(uint32_t x, uint32_t y, uint32_t w, uint32_t h)
{
    const uint32_t xe = x + w, ye = y + h;
    for (uint32_t zy = y; zy < ye; ++zy)
        for (uint32_t zx = x; zx < xe; ++zx)
        {
            const uint32_t anfang = Zelle(zx, zy);
            const uint32_t zustand = Zustand(anfang);
            // Cells of regions that were not dropped still carry an id and are passed over;
            // blocked cells get no region at all.
            if (RegionVon(anfang) != KeineRegion || zustand == Blockiert)
                continue;
            // A cell may join only if its whole word matches: same state and not yet in a region.
            const uint32_t gleich = zustand << 30 | KeineRegion;
            uint32_t rw = 1, rh = 1;
            for (;;)
            {
                bool breiter = false, hoeher = false;
                if (zx + rw < xe)
                {
                    breiter = true;
                    for (uint32_t i = zy; i < zy + rh && breiter; ++i)
                        breiter = Zelle(zx + rw, i) == gleich;
                    if (breiter)
                        ++rw;
                }
                if (zy + rh < ye)
                {
                    hoeher = true;
                    // Uses the width just gained, so the new corner cell is tested too.
                    for (uint32_t i = zx; i < zx + rw && hoeher; ++i)
                        hoeher = Zelle(i, zy + rh) == gleich;
                    if (hoeher)
                        ++rh;
                }
                if (!breiter && !hoeher)
                    break;
            }
            Region region;
            region.art = zustand == Zerbrechlich ? 2u : 1u;
            region.x = zx;
            region.y = zy;
            region.w = rw;
            region.h = rh;
            const uint32_t id = regionen.Einfuegen(std::move(region));
            // The id goes into the cells at once, so that later starting cells and growing
            // rectangles stop at this region.
            for (uint32_t i = zy; i < zy + rh; ++i)
                for (uint32_t j = zx; j < zx + rw; ++j)
                    Zelle(j, i) = zustand << 30 | id;
        }
}

// Links two regions both ways. The border is walked cell by cell and from both sides, so the same
// pair arrives many times; looking in one list is enough because both are filled together.
void Wegenetz::Verbinde(uint32_t a, uint32_t b)
{
    if (a == b || !regionen.IstBelegt(b))
        return;
    std::vector<uint32_t>& liste = regionen[a].nachbarn;
    if (std::find(liste.begin(), liste.end(), b) != liste.end())
        return;
    liste.push_back(b);
    regionen[b].nachbarn.push_back(a);
}

void Wegenetz::VerbindeNachbarn(uint32_t x, uint32_t y, uint32_t w, uint32_t h)
{
    for (auto it = regionen.begin(); it != regionen.end(); ++it)
    {
        const uint32_t id = it.GetIndex();
        // The rectangle only: Verbinde grows neighbour lists, and copying them would allocate per region.
        const struct
        {
            uint32_t x, y, w, h;
        } r{it->x, it->y, it->w, it->h};
        // Regions that merely touch the rectangle stay in, as they need links to the new ones: for
        // x = 10, w = 5 a region starting at 15 is examined, one at 16 is not.
        if (r.x > x + w || r.x + r.w < x || r.y > y + h || r.y + r.h < y)
            continue;
        auto Sieh = [&](uint32_t cx, uint32_t cy) {
            const uint32_t anderer = RegionVon(Zelle(cx, cy));
            if (anderer != KeineRegion)
                Verbinde(id, anderer);
        };
        // The rows and columns just outside the four sides are looked at, without the corners, so
        // regions that meet only diagonally are not linked.
        if (r.y > 0)
            for (uint32_t i = r.x; i < r.x + r.w; ++i)
                Sieh(i, r.y - 1);
        if (r.x > 0)
            for (uint32_t i = r.y; i < r.y + r.h; ++i)
                Sieh(r.x - 1, i);
        if (r.y + r.h < hoehe)
            for (uint32_t i = r.x; i < r.x + r.w; ++i)
                Sieh(i, r.y + r.h);
        if (r.x + r.w < breite)
            for (uint32_t i = r.y; i < r.y + r.h; ++i)
                Sieh(r.x + r.w, i);
    }
}

void Wegenetz::MarkiereZellen(uint32_t l, uint32_t o, uint32_t r, uint32_t u)
{
    // Every change of the grid enters here; one a level's script makes waits for the level's allowance.
    Bereich& b = SkriptVerwaltung::LaeuftEinSkript() ? skript : geaendert;
    // The marks merge into one bounding rectangle, right and bottom exclusive: columns 2 to 4 and
    // 90 to 92 become 2 to 92, with everything between.
    b.links = std::min(b.links, l);
    b.oben = std::min(b.oben, o);
    b.rechts = std::max(b.rechts, r);
    b.unten = std::max(b.unten, u);
}

void Wegenetz::MarkiereGeaendert(uint32_t tileX, uint32_t tileY)
{
    // Computed in double, so doubling a large tile number cannot wrap; tile 5 gives 10 and 12.
    const uint32_t x = WegZahl::ZuZelle(2.0 * tileX), y = WegZahl::ZuZelle(2.0 * tileY);
    MarkiereZellen(x, y, WegZahl::ZuZelle(2.0 * tileX + 2.0), WegZahl::ZuZelle(2.0 * tileY + 2.0));
}

void Wegenetz::MarkiereGeaendert(const TVektor& linksOben, const TVektor& rechtsUnten)
{
    // Rounded outwards, so partly covered cells count: 1.2 to 1.8 tiles is 2.4 to 3.6 in cells and
    // becomes 2 to 4.
    MarkiereZellen(WegZahl::ZuZelle(std::floor(2.0 * linksOben.x)), WegZahl::ZuZelle(std::floor(2.0 * linksOben.y)),
                   WegZahl::ZuZelle(std::ceil(2.0 * rechtsUnten.x)), WegZahl::ZuZelle(std::ceil(2.0 * rechtsUnten.y)));
}

uint64_t Wegenetz::BaueNeu(Bereich& bereich)
{
    if (bereich.Leer())
        return 0;
    uint32_t l = bereich.links, o = bereich.oben, r = bereich.rechts, u = bereich.unten;
    // Emptied once the corners are copied; the widening below works on the copies.
    bereich = Bereich();
    // One cell more on each side, where the grid has one, reaches the regions bordering the
    // change, so they are dropped and can be laid anew together with it: 10 to 12 becomes 9 to 13.
    if (l > 0)
        --l;
    if (o > 0)
        --o;
    if (r < breite)
        ++r;
    if (u < hoehe)
        ++u;
    // A rectangle from objects given upside down has no area; nothing to rebuild.
    return l < r && o < u ? Aktualisiere(l, o, r - l, u - o, true) : 0;
}

void Wegenetz::AktualisiereGeaendertes()
{
    BaueNeu(geaendert);
    // What the scripts marked is rebuilt whole once the allowance has room, and what it took is taken off: a large
    // rebuild leaves the next one waiting the longer.
    if (skript.Leer() || !welt)
        return;
    // Without admission the rectangle stays and goes on collecting marks. With it, BaueNeu runs
    // while the argument is evaluated, and the cells it rebuilt are what is counted.
    if (LevelKontingent::Einlass(*welt, {LevelKontingent::Art::Wegenetz}))
        LevelKontingent::Zaehle(*welt, LevelKontingent::Art::Wegenetz, double(BaueNeu(skript)));
}
}
