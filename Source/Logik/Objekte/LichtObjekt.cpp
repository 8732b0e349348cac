// LichtObjekt.cpp -- a light's construction and its colour and reach.
#include "Objekte/LichtObjekt.h"

namespace Logik
{
LichtObjekt::LichtObjekt(Welt* welt) : BasisObjekt(welt, 0) { flags |= Objekt_IstAllzeitAktiv; }

void LichtObjekt::SetFarbe(const TFarbe& neu) { basisFarbe = farbe = neu; }

void LichtObjekt::SetRadius(float neu) { basisRadius = radius = neu; }
}
