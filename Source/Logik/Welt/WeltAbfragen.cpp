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
    Treffer objektTreffer;
    if (const uint32_t objektFlag = GetObjektFlagFuer(art))
    {
        std::vector<MonsterObjekt*> kandidaten;
        SammleMonsterImKreis(delta.Laenge() * 0.5f, kandidaten, start + delta * 0.5f, ohneTeam, objektFlag);
        for (MonsterObjekt* m : kandidaten)
        {
            if (m->GetId() == ohneId1 || m->GetId() == ohneId2)
                continue;
            const FormKontakt k = m->TesteStrecke(start, delta);
            if (k.Anteil < 1.0f && k.Anteil < objektTreffer.anteil)
            {
                objektTreffer.anteil = k.Anteil;
                objektTreffer.normale = k.Normale;
                objektTreffer.objekt = m;
            }
        }
    }
    Treffer tileTreffer;
    if (tileStrecke)
        tileStrecke(tileTreffer, start, delta, GetTileFlagFuer(art));
    else
        karte.TesteStrecke(tileTreffer, start, delta, GetTileFlagFuer(art));
    if (objektTreffer.anteil < 1.0f && tileTreffer.anteil < 1.0f)
        treffer = tileTreffer.anteil < objektTreffer.anteil ? tileTreffer : objektTreffer;
    else
        treffer = objektTreffer.anteil < 1.0f ? objektTreffer : tileTreffer;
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
        MonsterObjekt* m = LebendesMonster(objekt, ohneTeam, flagMaske);
        if (!m)
            return;
        const float dx = m->GetPosition().x - zentrum.x, dy = m->GetPosition().y - zentrum.y;
        const float r = radius + m->GetKollisionsRadius();
        if (r * r > dx * dx + dy * dy)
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
