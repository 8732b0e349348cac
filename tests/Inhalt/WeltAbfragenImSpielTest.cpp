// WeltAbfragenImSpielTest.cpp -- the world's area queries in a running survival game on the shipped map: what they
// answer from the position cells is what a walk over every slot finds, while the waves' creatures spawn, hunt,
// fight and die, between frames and in the middle of one.
#include <set>

#include "DurchspielHilfe.h"
#include "Modi/ArcadeSurvivalModus.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjekteHelfer.h"

namespace
{
using namespace Inhalt;
using Logik::BasisObjekt;
using Logik::MonsterObjekt;

// The queries' documented rules on every slot in order.
std::vector<MonsterObjekt*> MonsterImKreisPerSlot(const Logik::Welt& welt, float radius, const TVektor& z,
                                                  unsigned ohneTeam, uint32_t maske)
{
    std::vector<MonsterObjekt*> aus;
    for (BasisObjekt* o : welt.GetObjekte())
    {
        MonsterObjekt* m = o->AlsMonster();
        if (!(o->GetFlags() & maske) || !m || (ohneTeam < 32 && m->team == ohneTeam) || !(m->Gesundheit > 0.0f))
            continue;
        const float dx = m->GetPosition().x - z.x, dy = m->GetPosition().y - z.y;
        const float r = radius + m->GetKollisionsRadius();
        if (r * r > dx * dx + dy * dy)
            aus.push_back(m);
    }
    return aus;
}

std::vector<BasisObjekt*> ObjekteImKreisPerSlot(const Logik::Welt& welt, float radius, const TVektor& z)
{
    std::vector<BasisObjekt*> aus;
    for (BasisObjekt* o : welt.GetObjekte())
    {
        const float dx = o->GetPosition().x - z.x, dy = o->GetPosition().y - z.y;
        if (dx * dx + dy * dy < radius * radius)
            aus.push_back(o);
    }
    return aus;
}

bool ImRechteck(const TVektor& p, const TVektor& lo, const TVektor& ru)
{
    return p.x >= lo.x && p.x <= ru.x && p.y >= lo.y && p.y <= ru.y;
}

std::vector<MonsterObjekt*> MonsterImRechteckPerSlot(const Logik::Welt& welt, const TVektor& lo, const TVektor& ru)
{
    std::vector<MonsterObjekt*> aus;
    for (BasisObjekt* o : welt.GetObjekte())
        if (MonsterObjekt* m = o->AlsMonster(); m && m->Gesundheit > 0.0f && ImRechteck(m->GetPosition(), lo, ru))
            aus.push_back(m);
    return aus;
}

std::vector<BasisObjekt*> ObjekteImRechteckPerSlot(const Logik::Welt& welt, const TVektor& lo, const TVektor& ru)
{
    std::vector<BasisObjekt*> aus;
    for (BasisObjekt* o : welt.GetObjekte())
        if (ImRechteck(o->GetPosition(), lo, ru))
            aus.push_back(o);
    return aus;
}

template <class T> std::string Liste(const std::vector<T*>& objekte)
{
    std::string s;
    for (const T* o : objekte)
        s += " " + std::to_string(o->GetId()) + Ort(o->GetPosition());
    return s.empty() ? " (none)" : s;
}

class WeltAbfragenImSpiel : public Durchspiel
{
protected:
    // The queries around one point, each against the walk over every slot; the first difference is kept.
    void Vergleiche(const Logik::Welt& welt, const TVektor& z, const char* wann)
    {
        static constexpr float Radien[] = {0.0f, 0.4f, 2.0f, 6.5f, -1.5f, 80.0f};
        static constexpr uint32_t Masken[] = {Logik::Objekt_IstLebendig, Logik::Objekt_KollidiertMitWesen, 0xFFFFFFFFu};
        static constexpr unsigned Teams[] = {0xFFFFFFFFu, 0u, 1u};
        const auto melde = [&](const std::string& was, const std::string& soll, const std::string& ist) {
            if (abweichungen++ == 0)
                ersteAbweichung = std::string(wann) + " at " + Ort(z) + ", " + was + ": expected" + soll + ", got" + ist;
        };
        std::vector<MonsterObjekt*> monster;
        std::vector<BasisObjekt*> objekte;
        for (const float r : Radien)
        {
            for (const uint32_t maske : Masken)
                for (const unsigned team : Teams)
                {
                    welt.SammleMonsterImKreis(r, monster, z, team, maske);
                    const auto soll = MonsterImKreisPerSlot(welt, r, z, team, maske);
                    if (monster != soll)
                        melde("creatures within " + std::to_string(r), Liste(soll), Liste(monster));
                    ++abfragen;
                }
            welt.SammleObjekteImKreis(r, objekte, z, "");
            if (const auto soll = ObjekteImKreisPerSlot(welt, r, z); objekte != soll)
                melde("objects within " + std::to_string(r), Liste(soll), Liste(objekte));
            const TVektor lo(z.x - r, z.y - 0.5f * r, 0.0f), ru(z.x + r, z.y + 0.5f * r, 0.0f);
            welt.SammleMonsterImRechteck(monster, lo, ru, 0xFFFFFFFFu, 0xFFFFFFFFu);
            if (const auto soll = MonsterImRechteckPerSlot(welt, lo, ru); monster != soll)
                melde("creatures in a box of " + std::to_string(r), Liste(soll), Liste(monster));
            welt.SammleObjekteImRechteck(objekte, lo, ru, "");
            if (const auto soll = ObjekteImRechteckPerSlot(welt, lo, ru); objekte != soll)
                melde("objects in a box of " + std::to_string(r), Liste(soll), Liste(objekte));
        }
    }

    int abweichungen = 0;
    std::string ersteAbweichung;
    long abfragen = 0;
};

// The player fights the waves on the spot for a minute of game time. After every few frames the queries are asked
// around the player, around creatures (each in turn), and at points off the map; whenever a creature dies the same
// is asked around it at once, while the frame that killed it is still running.
TEST_F(WeltAbfragenImSpiel, ZellenAntwortenWieDerGangUeberAlleSlots)
{
    const auto karten = Spiel::ListeModusLevel("surv_");
    ASSERT_FALSE(karten.empty());
    Spiel::ArcadeSurvivalModus& a =
        Starte<Spiel::ArcadeSurvivalModus>(std::filesystem::path(karten.front()).stem().string());
    Logik::Welt* welt = a.GetWelt();
    ASSERT_NE(welt, nullptr);
    ASSERT_NE(a.Spieler1(), nullptr);

    int tote = 0;
    const boost::signals2::scoped_connection tod =
        welt->signale.MonsterGestorben.connect([&](MonsterObjekt* opfer, BasisObjekt*) {
            ++tote;
            Vergleiche(*welt, opfer->GetPosition(), "at a death");
        });
    std::set<uint64_t> kreaturen;
    std::set<std::pair<int, long>> versetzt;
    Spielfigur figur;
    const float breite = float(welt->karte.breite), hoehe = float(welt->karte.hoehe);
    for (int bild = 0; bild < 3000 && a.laufend; ++bild)
    {
        Frame(0.02, [&](Logik::SpielerEingabe& e) {
            if (Logik::SpielerObjekt* ich = a.Spieler1())
                figur.Steuere(*welt, *ich, e, std::nullopt);
        });
        ASSERT_EQ(a.GetWelt(), welt);
        std::vector<MonsterObjekt*> lebende;
        for (BasisObjekt* o : welt->GetObjekte())
            if (MonsterObjekt* m = o->AlsMonster(); m && m->Gesundheit > 0.0f)
            {
                lebende.push_back(m);
                kreaturen.insert(welt->GetRegistrierNummer(m->GetId()));
                versetzt.insert({m->GetId(), std::lround(m->GetPosition().x * 4.0f)});
            }
        if (bild % 4 != 0)
            continue;
        if (Logik::SpielerObjekt* ich = a.Spieler1())
            Vergleiche(*welt, ich->GetPosition(), "after a frame");
        if (!lebende.empty())
            Vergleiche(*welt, lebende[size_t(bild / 4) % lebende.size()]->GetPosition(), "after a frame");
        const float s = float(bild % 40) / 40.0f;
        Vergleiche(*welt, TVektor(-3.0f + (breite + 6.0f) * s, hoehe + 2.5f, 0.0f), "after a frame");
        Vergleiche(*welt, TVektor(-1.0e6f, 0.5f * hoehe, 0.0f), "after a frame");
    }
    ASSERT_EQ(abweichungen, 0) << abweichungen << " of " << abfragen << " answers differ; the first " << ersteAbweichung;
    // The run did what it is meant to show: creatures came with the waves, walked and died.
    EXPECT_GT(kreaturen.size(), 10u);
    EXPECT_GT(versetzt.size(), 4 * kreaturen.size());
    EXPECT_GT(tote, 3);
}
}
