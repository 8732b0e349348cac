// WaffeRakete.h -- the rocket launcher: fires rockets along the carrier's facing while the control is held.
#pragma once

#include <string>

#include "Waffen/BasisWaffe.h"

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
    // Without aim correction and auto-fire option; "schussAbstand" is plain seconds here, not a time value.
    void Bewege(MonsterObjekt* traeger, const TVektor* ziel, uint32_t flags) override;
    void Zeichne(ZeichenDurchgang&) override {}

    TZeit naechsterSchuss; // next shot time
};
}
