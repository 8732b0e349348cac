// WaffeSMG.h -- the SMG: single shots while the control is held; every n-th shot a tracer that sets on fire.
#pragma once

#include <string>

#include "Waffen/BasisWaffe.h"
#include "Waffen/ZielLaser.h"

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
    // Aims the laser, then fires one shot whenever ready and held (no press rule, no auto-fire option).
    void Bewege(MonsterObjekt* traeger, const TVektor* ziel, uint32_t flags) override;
    void Zeichne(ZeichenDurchgang& durchgang) override { laser.Zeichne(durchgang); }

    TZeit naechsterSchuss; // next shot time
    ZielLaser laser;
};
}
