// WaffePistole.h -- the pistol: the interface the carrier uses; firing comes with the weapons.
#pragma once

#include <string>

#include "Objekte/BasisWaffe.h"

namespace Logik
{
class WaffePistole : public BasisWaffe
{
public:
    // An empty name makes a player weapon ("pistole_" + level from "waffe.pistole"), any other a fixed definition.
    explicit WaffePistole(const std::string& name)
        : BasisWaffe(name.empty() ? "pistole_" : name, name.empty() ? "waffe.pistole" : "")
    {
        muendungVor = 0.75f;
        muendungSeite = 0.0078125f;
    }

    // Ready at its next pressed-salvo time; it needs no ammunition.
    bool KannSchiessen(MonsterObjekt* traeger) override { return Jetzt(traeger) >= naechsteSalve; }
    void Zeichne(ZeichenDurchgang&) override {}

    TZeit naechsterSalvenSchuss; // next burst-shot time
    TZeit naechsteSalve;         // next pressed-salvo time
    TZeit naechsteHalteSalve;    // next held-salvo time
};
}
