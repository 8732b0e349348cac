// WaffeRakete.h -- the rocket launcher: the interface the carrier uses; firing comes with the weapons.
#pragma once

#include <string>

#include "Objekte/BasisWaffe.h"

namespace Logik
{
class WaffeRakete : public BasisWaffe
{
public:
    // An empty name makes a player weapon ("raketenwerfer_" + level from "waffe.rakete"), any other a fixed definition.
    explicit WaffeRakete(const std::string& name)
        : BasisWaffe(name.empty() ? "raketenwerfer_" : name, name.empty() ? "waffe.rakete" : "")
    {
        muendungVor = 0.6046875f;
        muendungSeite = 0.1328125f;
    }

    // Ready one tick after its next shot time.
    bool KannSchiessen(MonsterObjekt* traeger) override { return Jetzt(traeger) > naechsterSchuss && Muni > 0; }
    void Zeichne(ZeichenDurchgang&) override {}

    TZeit naechsterSchuss; // next shot time
};
}
