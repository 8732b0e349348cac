// WaffePistole.h -- the pistol: salvos on a press, repeated salvos while held with auto-fire, an aim laser.
#pragma once

#include <string>

#include "Waffen/BasisWaffe.h"
#include "Waffen/ZielLaser.h"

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
    // A salvo starts on a press once the salvo interval has passed, or while held with auto-fire every 1.33
    // salvo intervals; its further shots follow one per update at the shot interval, whatever the flags.
    void Bewege(MonsterObjekt* traeger, const TVektor* ziel, uint32_t flags) override;
    // The aim laser in the overlay pass.
    void Zeichne(ZeichenDurchgang& durchgang) override { laser.Zeichne(durchgang); }
    // One shot with spread, muzzle flash and light, trail, sound and the definition's fear.
    void Schiesse(MonsterObjekt* traeger, const TVektor* ziel);

    TZeit naechsterSalvenSchuss; // next burst-shot time
    TZeit naechsteSalve;         // next pressed-salvo time
    TZeit naechsteHalteSalve;    // next held-salvo time
    int32_t schuesseUebrig = 0;
    ZielLaser laser;
};
}
