// WaffePlasmawumme.h -- the plasma gun: the interface the carrier uses; firing comes with the weapons.
#pragma once

#include <string>

#include "Objekte/BasisWaffe.h"

namespace Logik
{
class WaffePlasmawumme : public BasisWaffe
{
public:
    // An empty name makes a player weapon ("laser_" + level from "waffe.laser"), any other a fixed definition.
    explicit WaffePlasmawumme(const std::string& name)
        : BasisWaffe(name.empty() ? "laser_" : name, name.empty() ? "waffe.laser" : "")
    {
        muendungVor = 0.590625f;
        muendungSeite = 0.10625f;
    }

    // Ready while it has ammunition.
    bool KannSchiessen(MonsterObjekt*) override { return Muni > 0; }
    void Zeichne(ZeichenDurchgang&) override {}
};
}
