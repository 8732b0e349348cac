// WaffeFlammenwerfer.h -- the flamethrower: the interface the carrier uses; firing comes with the weapons.
#pragma once

#include <string>

#include "Objekte/BasisWaffe.h"

namespace Logik
{
class WaffeFlammenwerfer : public BasisWaffe
{
public:
    // An empty name makes a player weapon ("feuer_" + level from "waffe.feuer"), any other a fixed definition.
    explicit WaffeFlammenwerfer(const std::string& name)
        : BasisWaffe(name.empty() ? "feuer_" : name, name.empty() ? "waffe.feuer" : "")
    {
        muendungVor = 0.5515625f;
        muendungSeite = 0.1265625f;
    }

    // Ready one tick after its next shot time.
    bool KannSchiessen(MonsterObjekt* traeger) override { return Jetzt(traeger) > naechsterSchuss && Muni > 0; }
    void Zeichne(ZeichenDurchgang&) override {}

    TZeit naechsterSchuss; // next shot time
};
}
