// MonsterObjekt.h -- the base of every creature: team, health, hit shape, damage and hit tests.
#pragma once

#include "Objekte/BasisObjekt.h"
#include "Objekte/FormKontakt.h"
#include "Objekte/KollisionsForm.h"
#include "Objekte/SchadenReaktion.h"

namespace Logik
{
// Only living creatures (health above 0) block segments and are collected by the world's creature queries.
class MonsterObjekt : public BasisObjekt
{
public:
    explicit MonsterObjekt(Welt* welt, unsigned flags = 0) : BasisObjekt(welt, flags) {}

    // art: 0 shot, 2 explosion. The base takes the amount off the health and bleeds.
    virtual SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                        unsigned art, bool mitBluten);
    // World-space segment against the hit shape at the creature's pose: fraction (1 = none) and normal.
    virtual FormKontakt TesteStrecke(const TVektor& start, const TVektor& delta) const;
    // Fraction below 1 when the world-space point lies inside the hit shape.
    virtual FormKontakt TestePunkt(const TVektor& punkt) const;

    float GetKollisionsRadius() const { return form.GetRadius(); }

    // 0 the players, 1 ordinary monsters.
    unsigned team = 1;
    // Above 0 while alive.
    float Gesundheit = 100.0f;
    float MaxGesundheit = 100.0f;
    KollisionsForm form;
};
}
