// WaffeGranatwerfer.h -- the grenade launcher: the interface the carrier uses; firing comes with the weapons.
#pragma once

#include <string>

#include "Objekte/BasisWaffe.h"

namespace Logik
{
class WaffeGranatwerfer : public BasisWaffe
{
public:
    // An empty name makes a player weapon ("granatwerfer_" + level from "waffe.granate"), any other a fixed definition.
    explicit WaffeGranatwerfer(const std::string& name)
        : BasisWaffe(name.empty() ? "granatwerfer_" : name, name.empty() ? "waffe.granate" : "")
    {
        muendungVor = 0.590625f;
        muendungSeite = 0.1203125f;
    }

    // Ready whenever it is present and loaded.
    bool KannSchiessen(MonsterObjekt*) override { return Vorhanden && Muni > 0; }
    void Zeichne(ZeichenDurchgang&) override {}

    TZeit naechsterSchuss;      // next pressed-shot time
    TZeit naechsterHalteSchuss; // next held-shot time
};
}
