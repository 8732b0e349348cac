// MonsterObjekt.cpp -- the creature base's damage and its hit tests through the placed shape.
#include "Objekte/MonsterObjekt.h"

#include "Objekte/FormInWelt.h"

namespace Logik
{
SchadenReaktion MonsterObjekt::NimmSchaden(BasisObjekt*, const TVektor&, float menge, const TVektor&, unsigned, bool)
{
    Gesundheit -= menge;
    return SchadenReaktion_Blut;
}

FormKontakt MonsterObjekt::TesteStrecke(const TVektor& start, const TVektor& delta) const
{
    return TesteFormStrecke(form, position, winkel, start, delta);
}

FormKontakt MonsterObjekt::TestePunkt(const TVektor& punkt) const
{
    return TesteFormPunkt(form, position, winkel, punkt);
}
}
