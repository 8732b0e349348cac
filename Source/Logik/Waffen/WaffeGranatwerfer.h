// WaffeGranatwerfer.h -- the grenade launcher: lobs a grenade on a press, or while held with auto-fire.
#pragma once

#include <string>

#include "Waffen/BasisWaffe.h"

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
    // A grenade of the current level toward the aim (bent by at most 0.1 rad) at "startTempo".
    void Bewege(MonsterObjekt* traeger, const TVektor* ziel, uint32_t flags) override;
    void Zeichne(ZeichenDurchgang&) override {}

    TZeit naechsterSchuss;      // next pressed-shot time
    TZeit naechsterHalteSchuss; // next held-shot time
};
}
