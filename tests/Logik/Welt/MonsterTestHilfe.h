// MonsterTestHilfe.h -- a creature that records the damage it takes, for the world's queries and explosions.
#pragma once

#include <functional>
#include <vector>

#include "Objekte/MonsterObjekt.h"

namespace WeltTest
{
struct Schaden
{
    Logik::BasisObjekt* taeter;
    TVektor wo;
    float menge;
    TVektor richtung;
    unsigned art;
};

// A circle of the given radius around its position; takes the damage off its health and answers `reaktion`.
class TestMonster : public Logik::MonsterObjekt
{
public:
    TestMonster(Logik::Welt* welt, const TVektor& p, float radius = 0.5f, unsigned flags = 0xFFFFFFFFu)
        : MonsterObjekt(welt, flags)
    {
        SetPosition(p);
        form.SetzeKreis(radius);
    }
    Logik::SchadenReaktion NimmSchaden(Logik::BasisObjekt* taeter, const TVektor& wo, float menge,
                                       const TVektor& richtung, unsigned art, bool mitBluten) override
    {
        schaeden.push_back({taeter, wo, menge, richtung, art});
        MonsterObjekt::NimmSchaden(taeter, wo, menge, richtung, art, mitBluten);
        if (beimSchaden)
            beimSchaden(*this);
        return reaktion;
    }

    std::vector<Schaden> schaeden;
    Logik::SchadenReaktion reaktion = Logik::SchadenReaktion_Blut;
    std::function<void(TestMonster&)> beimSchaden;
    bool markiert = false;
};
}
