// WeltAbfragen.cpp -- the world's segment test against creatures and tiles, and its area collections.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Inhalte/TileFlags.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjekteHelfer.h"
#include "Welt/Welt.h"

namespace Logik
{
uint32_t GetObjektFlagFuer(int art)
{
    switch (art)
    {
    case Bewegung: return Objekt_KollidiertMitWesen;
    case Schuss: return Objekt_KollidiertMitSchuss;
    case Sicht: return Objekt_BlockiertSicht;
    case Explosion: return Objekt_BlockiertExplosionen;
    default: return 0;
    }
}

uint32_t GetTileFlagFuer(int art)
{
    switch (art)
    {
    case Bewegung: return blockiertLauf;
    case Schuss: return blockiertSchuss;
    case SichtNurTiles:
    case Sicht: return blockiertSicht;
    case Explosion: return blockiertExplosion;
    default: return 0;
    }
}

namespace
{
bool KlassePasst(const BasisObjekt* objekt, const std::string& klasse)
{
    if (klasse.empty())
        return true;
    const char* name = ObjekteHelfer::GetKlassenName(objekt);
    return name && klasse == name;
}

// The creature filters shared by the circle and the rectangle: flag, class, team and life, in this order.
MonsterObjekt* LebendesMonster(BasisObjekt* objekt, unsigned ohneTeam, uint32_t flagMaske)
{
    if (!(objekt->GetFlags() & flagMaske))
        return nullptr;
    MonsterObjekt* monster = objekt->AlsMonster();
    if (!monster || (ohneTeam < 32 && monster->team == ohneTeam) || !(monster->Gesundheit > 0.0f))
        return nullptr;
    return monster;
}

// The living creature whose hit circle reaches into the circle, else null. Inlined by force: a crowd hands
// every member through here, and as a call it cost the circle query a third more.
[[gnu::always_inline]] inline MonsterObjekt* ErreichtKreis(BasisObjekt* objekt, float radius, const TVektor& zentrum,
                                                           unsigned ohneTeam, uint32_t flagMaske)
{
    MonsterObjekt* m = LebendesMonster(objekt, ohneTeam, flagMaske);
    if (!m)
        return nullptr;
    const float dx = m->GetPosition().x - zentrum.x, dy = m->GetPosition().y - zentrum.y;
    const float r = radius + m->GetKollisionsRadius();
    return r * r > dx * dx + dy * dy ? m : nullptr;
}

bool ImRechteck(const TVektor& p, const TVektor& lo, const TVektor& ru)
{
    return p.x >= lo.x && p.x <= ru.x && p.y >= lo.y && p.y <= ru.y;
}

// The box around a circle of half-width weite (0 or more). The distance tests run on rounded differences, so a
// position they accept may lie a few units in the last place beyond the exact box: the box is widened by far
// more than that.
struct Box
{
    Box(const TVektor& zentrum, float weite)
    {
        const float rx = (std::fabs(zentrum.x) + weite + 1.0f) * 1e-5f;
        const float ry = (std::fabs(zentrum.y) + weite + 1.0f) * 1e-5f;
        x0 = zentrum.x - weite - rx, x1 = zentrum.x + weite + rx;
        y0 = zentrum.y - weite - ry, y1 = zentrum.y + weite + ry;
    }
    float x0, y0, x1, y1;
};

// Hands pruefe the objects of the cells a segment passes within weite of, row by row: a creature's shape is hit
// only through its bounding circle, so one farther from the segment than the largest radius cannot be hit, and a
// long sight line visits a band of cells instead of the square around its circle. The band is widened far beyond
// the rounding of its ends. False when the segment spans too many rows or a row too many cells: the caller then
// walks every object, and those already handed over come again. The rows stop early, answering true, once fertig
// says so.
template <class F, class H>
bool EntlangStrecke(const ObjektRaster& raster, const TVektor& start, const TVektor& delta, float weite, F&& pruefe,
                    H&& fertig)
{
    constexpr float K = ObjektRaster::ZellenKante;
    const TVektor ende = start + delta;
    const float w = weite + 1.0f +
                    (std::fabs(start.x) + std::fabs(start.y) + std::fabs(ende.x) + std::fabs(ende.y) + weite) * 1e-5f;
    const float x0 = std::min(start.x, ende.x) - w, x1 = std::max(start.x, ende.x) + w;
    const float y0 = std::min(start.y, ende.y) - w, y1 = std::max(start.y, ende.y) + w;
    const int32_t cy0 = ObjektRaster::Zelle(y0), cy1 = ObjektRaster::Zelle(y1);
    // Rows far out, near the raster's edge or where a row's middle is no longer exact, are left to the walk.
    constexpr int32_t Weit = 1 << 22;
    if (!(x0 <= x1 && y0 <= y1) || int64_t(cy1) - cy0 + 1 > 256 || cy0 <= -Weit || cy1 >= Weit)
        return false;
    for (int32_t cy = cy0; cy <= cy1; ++cy)
    {
        // Where the segment is within w of the row, in x.
        float a = x0, b = x1;
        if (delta.y != 0.0f)
        {
            const float t0 = (float(cy) * K - w - start.y) / delta.y, t1 = (float(cy + 1) * K + w - start.y) / delta.y;
            const float ta = std::max(0.0f, std::min(t0, t1)), tb = std::min(1.0f, std::max(t0, t1));
            const float xa = start.x + delta.x * ta, xb = start.x + delta.x * tb;
            if (ta <= tb)
                a = std::max(x0, std::min(xa, xb) - w), b = std::min(x1, std::max(xa, xb) + w);
        }
        const float mitte = (float(cy) + 0.5f) * K;
        if (!raster.FuerBox(a, mitte, b, mitte, pruefe))
            return false;
        if (fertig())
            return true;
    }
    return true;
}

// Whether a creature stands in the way of the segment for the world's segment test: alive, with the flag, of
// another team, not one of the two left out, and its shape hit before the end. Its contact then goes to k.
[[gnu::always_inline]] inline MonsterObjekt* SperrtStrecke(BasisObjekt* objekt, float radius, const TVektor& zentrum,
                                                           unsigned ohneTeam, uint32_t flagMaske, int ohneId1,
                                                           int ohneId2, const TVektor& start, const TVektor& delta,
                                                           FormKontakt& k)
{
    MonsterObjekt* m = ErreichtKreis(objekt, radius, zentrum, ohneTeam, flagMaske);
    if (!m || m->GetId() == ohneId1 || m->GetId() == ohneId2)
        return nullptr;
    k = m->TesteStrecke(start, delta);
    return k.Anteil < 1.0f ? m : nullptr;
}

// The map's part of the segment test: through the world's replacement when one is set.
Treffer TesteTiles(const Welt& welt, const TVektor& start, const TVektor& delta, int art)
{
    Treffer treffer;
    if (welt.tileStrecke)
        welt.tileStrecke(treffer, start, delta, GetTileFlagFuer(art));
    else
        welt.karte.TesteStrecke(treffer, start, delta, GetTileFlagFuer(art));
    return treffer;
}

// Hands pruefe the objects of the cells the box touches, or every object in slot order when the box is too wide
// for the cells. True when the cells answered: the caller's list then still needs its slot order.
template <class F>
bool InZellenOderAlle(const ObjektRaster& raster, const TSlotVektor<BasisObjekt*>& objekte, float x0, float y0,
                      float x1, float y1, F&& pruefe)
{
    if (raster.FuerBox(x0, y0, x1, y1, pruefe))
        return true;
    for (BasisObjekt* objekt : objekte)
        pruefe(objekt);
    return false;
}
}

void Welt::TesteStrecke(Treffer& treffer, const TVektor& start, const TVektor& delta, int art, unsigned ohneTeam,
                        int ohneId1, int ohneId2) const
{
    const Treffer tileTreffer = TesteTiles(*this, start, delta, art);

    Treffer objektTreffer;
    if (const uint32_t objektFlag = GetObjektFlagFuer(art))
    {
        // The creatures are tested straight from the cells, in no order: of equal hits the lowest id wins, as
        // it would in a walk in slot order, so the result needs neither a list nor a sort.
        const float radius = delta.Laenge() * 0.5f;
        const TVektor zentrum = start + delta * 0.5f;
        int trefferId = 0;
        const auto pruefe = [&](BasisObjekt* objekt) {
            FormKontakt k;
            MonsterObjekt* m =
                SperrtStrecke(objekt, radius, zentrum, ohneTeam, objektFlag, ohneId1, ohneId2, start, delta, k);
            if (m && (k.Anteil < objektTreffer.anteil || (k.Anteil == objektTreffer.anteil && m->GetId() < trefferId)))
            {
                objektTreffer.anteil = k.Anteil;
                objektTreffer.normale = k.Normale;
                objektTreffer.objekt = m;
                trefferId = m->GetId();
            }
        };
        // A creature wins only up to the wall's fraction (a tie goes to the creature), so the cells are searched
        // only along that part of the segment: a sight line across the map mostly ends at the first wall. A
        // creature hit there lies within its radius of that part, which the band's margin covers many times over.
        const float bis = tileTreffer.anteil < 1.0f ? std::max(tileTreffer.anteil, 0.0f) : 1.0f;
        if (!EntlangStrecke(raster, start, delta * bis, KreaturRadiusGrenze(), pruefe, [] { return false; }))
            for (BasisObjekt* objekt : objekte)
                pruefe(objekt);
    }
    if (objektTreffer.anteil < 1.0f && tileTreffer.anteil < 1.0f)
        treffer = tileTreffer.anteil < objektTreffer.anteil ? tileTreffer : objektTreffer;
    else
        treffer = objektTreffer.anteil < 1.0f ? objektTreffer : tileTreffer;
}

bool Welt::IstStreckeFrei(const TVektor& start, const TVektor& delta, int art, unsigned ohneTeam, int ohneId1,
                          int ohneId2) const
{
    // The answer of TesteStrecke, anteil at least 1, without looking for the nearest: the map first, since a
    // wall ends the question, then the creatures until the first one in the way.
    const Treffer tileTreffer = TesteTiles(*this, start, delta, art);
    if (!(tileTreffer.anteil >= 1.0f))
        return false;
    const uint32_t objektFlag = GetObjektFlagFuer(art);
    if (!objektFlag)
        return true;
    const float radius = delta.Laenge() * 0.5f;
    const TVektor zentrum = start + delta * 0.5f;
    bool frei = true;
    const auto pruefe = [&](BasisObjekt* objekt) {
        FormKontakt k;
        if (frei && SperrtStrecke(objekt, radius, zentrum, ohneTeam, objektFlag, ohneId1, ohneId2, start, delta, k))
            frei = false;
    };
    if (!EntlangStrecke(raster, start, delta, KreaturRadiusGrenze(), pruefe, [&] { return !frei; }))
        for (auto it = objekte.begin(); frei && it != objekte.end(); ++it)
            pruefe(*it);
    return frei;
}

float Welt::KreaturRadiusGrenze() const
{
    const uint64_t stand = KollisionsForm::GetRadiusWachstum();
    if (stand != kreaturRadiusStand)
    {
        // Shrunk and departed creatures leave the bound as it was; a grown shape anywhere asks for a new one.
        float grenze = 0.0f;
        for (const BasisObjekt* objekt : objekte)
            if (const MonsterObjekt* m = objekt->AlsMonster(); m && std::fabs(m->GetKollisionsRadius()) > grenze)
                grenze = std::fabs(m->GetKollisionsRadius());
        kreaturRadiusGrenze = grenze;
        kreaturRadiusStand = stand;
    }
    return kreaturRadiusGrenze;
}

template <class T> void Welt::NachSlot(std::vector<T*>& aus)
{
    std::sort(aus.begin(), aus.end(), [](const T* a, const T* b) { return a->GetId() < b->GetId(); });
}

void Welt::SammleObjekteImKreis(float radius, std::vector<BasisObjekt*>& aus, const TVektor& zentrum,
                                const std::string& klasse) const
{
    aus.clear();
    const float r2 = radius * radius;
    const auto pruefe = [&](BasisObjekt* objekt) {
        const float dx = objekt->GetPosition().x - zentrum.x, dy = objekt->GetPosition().y - zentrum.y;
        if (dx * dx + dy * dy < r2 && KlassePasst(objekt, klasse))
            aus.push_back(objekt);
    };
    const Box box(zentrum, std::fabs(radius));
    if (InZellenOderAlle(raster, objekte, box.x0, box.y0, box.x1, box.y1, pruefe))
        NachSlot(aus);
}

void Welt::SammleMonsterImKreis(float radius, std::vector<MonsterObjekt*>& aus, const TVektor& zentrum,
                                unsigned ohneTeam, uint32_t flagMaske) const
{
    aus.clear();
    const auto pruefe = [&](BasisObjekt* objekt) {
        if (MonsterObjekt* m = ErreichtKreis(objekt, radius, zentrum, ohneTeam, flagMaske))
            aus.push_back(m);
    };
    // |radius + creature radius| is at most the box's half-width, whatever the signs.
    const Box box(zentrum, std::fabs(radius) + KreaturRadiusGrenze());
    if (InZellenOderAlle(raster, objekte, box.x0, box.y0, box.x1, box.y1, pruefe))
        NachSlot(aus);
}

void Welt::SammleObjekteImRechteck(std::vector<BasisObjekt*>& aus, const TVektor& linksOben, const TVektor& rechtsUnten,
                                   const std::string& klasse) const
{
    aus.clear();
    const auto pruefe = [&](BasisObjekt* objekt) {
        if (ImRechteck(objekt->GetPosition(), linksOben, rechtsUnten) && KlassePasst(objekt, klasse))
            aus.push_back(objekt);
    };
    if (InZellenOderAlle(raster, objekte, linksOben.x, linksOben.y, rechtsUnten.x, rechtsUnten.y, pruefe))
        NachSlot(aus);
}

void Welt::SammleMonsterImRechteck(std::vector<MonsterObjekt*>& aus, const TVektor& linksOben,
                                   const TVektor& rechtsUnten, unsigned ohneTeam, uint32_t flagMaske) const
{
    aus.clear();
    const auto pruefe = [&](BasisObjekt* objekt) {
        if (MonsterObjekt* m = LebendesMonster(objekt, ohneTeam, flagMaske);
            m && ImRechteck(m->GetPosition(), linksOben, rechtsUnten))
            aus.push_back(m);
    };
    if (InZellenOderAlle(raster, objekte, linksOben.x, linksOben.y, rechtsUnten.x, rechtsUnten.y, pruefe))
        NachSlot(aus);
}
}
