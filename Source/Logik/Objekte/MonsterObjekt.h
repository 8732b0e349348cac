// MonsterObjekt.h -- what the world reads of a creature: its team, its health and its collision shape.
#pragma once

#include "Objekte/BasisObjekt.h"
#include "Objekte/FormInWelt.h"
#include "Objekte/KollisionsForm.h"

namespace Logik
{
// The world recognises creatures by their run-time class; the creature classes derive from this one.
class MonsterObjekt : public BasisObjekt
{
public:
    explicit MonsterObjekt(Welt* welt, unsigned flags = 0) : BasisObjekt(welt, flags) {}

    // Anteil below 1 when the world point lies inside the shape at the creature's position and angle.
    virtual FormKontakt TestePunkt(const TVektor& punkt) const { return TesteFormPunkt(form, position, winkel, punkt); }
    float GetKollisionsRadius() const { return form.GetRadius(); }

    // 0 is the players, 1 the ordinary monsters.
    unsigned team = 1;
    // Above 0 while alive.
    float Gesundheit = 100.0f;
    float MaxGesundheit = 100.0f;
    KollisionsForm form;
};
}
