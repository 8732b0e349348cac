// WaffeWurffackel.h -- the flare throw, held apart from the player's weapon list: the carrier's interface.
#pragma once

#include "Objekte/BasisWaffe.h"

namespace Logik
{
class WaffeWurffackel : public BasisWaffe
{
public:
    // Always the fixed definition "wurffackel".
    WaffeWurffackel() : BasisWaffe("wurffackel", "") {}

    // Ready one tick after its next throw time, while it has flares.
    bool KannSchiessen(MonsterObjekt* traeger) override { return Jetzt(traeger) > naechsterWurf && Muni > 0; }
    void Zeichne(ZeichenDurchgang&) override {}

    TZeit naechsterWurf;
};
}
