// WaffeSMG.h -- the SMG: the interface the carrier uses; firing comes with the weapons.
#pragma once

#include <string>

#include "Objekte/BasisWaffe.h"

namespace Logik
{
class WaffeSMG : public BasisWaffe
{
public:
    // An empty name makes a player weapon ("smg_" + level from "waffe.smg"), any other a fixed definition.
    explicit WaffeSMG(const std::string& name)
        : BasisWaffe(name.empty() ? "smg_" : name, name.empty() ? "waffe.smg" : "")
    {
        muendungVor = 0.6046875f;
        muendungSeite = 0.1359375f;
    }

    // Ready at its next shot time itself.
    bool KannSchiessen(MonsterObjekt* traeger) override { return Jetzt(traeger) >= naechsterSchuss && Muni > 0; }
    void Zeichne(ZeichenDurchgang&) override {}

    TZeit naechsterSchuss; // next shot time
};
}
