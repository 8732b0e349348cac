// WaffeSchrotflinte.h -- the shotgun: the interface the carrier uses; firing comes with the weapons.
#pragma once

#include <string>

#include "Objekte/BasisWaffe.h"

namespace Logik
{
class WaffeSchrotflinte : public BasisWaffe
{
public:
    // An empty name makes a player weapon ("schrotflinte_" + level from "waffe.schrot"), any other a fixed definition.
    explicit WaffeSchrotflinte(const std::string& name)
        : BasisWaffe(name.empty() ? "schrotflinte_" : name, name.empty() ? "waffe.schrot" : "")
    {
        muendungVor = 0.703125f;
        muendungSeite = 0.1328125f;
    }

    // Ready whenever it is present and loaded.
    bool KannSchiessen(MonsterObjekt*) override { return Vorhanden && Muni > 0; }
    void Zeichne(ZeichenDurchgang&) override {}
};
}
