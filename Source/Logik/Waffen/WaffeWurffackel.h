// WaffeWurffackel.h -- the flare throw, held apart from the player's weapon list: one flare per press.
#pragma once

#include "Waffen/BasisWaffe.h"

namespace Logik
{
class WaffeWurffackel : public BasisWaffe
{
public:
    // Always the fixed definition "wurffackel".
    WaffeWurffackel() : BasisWaffe("wurffackel", "") {}

    // Ready one tick after its next throw time, while it has flares.
    bool KannSchiessen(MonsterObjekt* traeger) override { return Jetzt(traeger) > naechsterWurf && Muni > 0; }
    // On a press only: a flare from the carrier along its facing, the farther the aim the faster (4 to about
    // 19.8 tiles per second).
    void Bewege(MonsterObjekt* traeger, const TVektor* ziel, uint32_t flags) override;
    void Zeichne(ZeichenDurchgang&) override {}

    TZeit naechsterWurf;
};
}
