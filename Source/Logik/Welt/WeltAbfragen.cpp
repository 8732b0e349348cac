// WeltAbfragen.cpp -- the world's segment test against creatures and tiles, and its area collections.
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

void Welt::SammleObjekteImKreis(float radius, std::vector<BasisObjekt*>& aus, const TVektor& zentrum,
                                const std::string& klasse) const
{
    aus.clear();
    const float r2 = radius * radius;
    for (BasisObjekt* objekt : objekte)
    {
        const float dx = objekt->GetPosition().x - zentrum.x, dy = objekt->GetPosition().y - zentrum.y;
        if (dx * dx + dy * dy < r2 && KlassePasst(objekt, klasse))
            aus.push_back(objekt);
    }
}

void Welt::SammleMonsterImKreis(float radius, std::vector<MonsterObjekt*>& aus, const TVektor& zentrum,
                                unsigned ohneTeam, uint32_t flagMaske) const
{
    aus.clear();
    for (BasisObjekt* objekt : objekte)
    {
        MonsterObjekt* m = LebendesMonster(objekt, ohneTeam, flagMaske);
        if (!m)
            continue;
        const float dx = m->GetPosition().x - zentrum.x, dy = m->GetPosition().y - zentrum.y;
        const float r = radius + m->GetKollisionsRadius();
        if (r * r > dx * dx + dy * dy)
            aus.push_back(m);
    }
}

void Welt::SammleObjekteImRechteck(std::vector<BasisObjekt*>& aus, const TVektor& linksOben, const TVektor& rechtsUnten,
                                   const std::string& klasse) const
{
    aus.clear();
    for (BasisObjekt* objekt : objekte)
        if (ImRechteck(objekt->GetPosition(), linksOben, rechtsUnten) && KlassePasst(objekt, klasse))
            aus.push_back(objekt);
}

void Welt::SammleMonsterImRechteck(std::vector<MonsterObjekt*>& aus, const TVektor& linksOben,
                                   const TVektor& rechtsUnten, unsigned ohneTeam, uint32_t flagMaske) const
{
    aus.clear();
    for (BasisObjekt* objekt : objekte)
        if (MonsterObjekt* m = LebendesMonster(objekt, ohneTeam, flagMaske);
            m && ImRechteck(m->GetPosition(), linksOben, rechtsUnten))
            aus.push_back(m);
}
}
