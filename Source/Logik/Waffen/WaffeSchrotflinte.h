// WaffeSchrotflinte.h -- the shotgun: a fan of pellets per shell; a pellet may go on through the creature it hit.
#pragma once

#include <string>

#include "Waffen/BasisWaffe.h"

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
    // A shell on a press once the shell interval has passed, or while held with auto-fire every 1.33 intervals;
    // one round per shell, whatever its pellet count.
    void Bewege(MonsterObjekt* traeger, const TVektor* ziel, uint32_t flags) override;
    void Zeichne(ZeichenDurchgang&) override {}

    TZeit naechsteHuelse;      // next pressed-shell time
    TZeit naechsteHalteHuelse; // next held-shell time

private:
    void Feuere(MonsterObjekt* traeger, const TVektor* ziel);
};
}
