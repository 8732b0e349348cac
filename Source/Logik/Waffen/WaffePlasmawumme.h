// WaffePlasmawumme.h -- the plasma gun: charges while held, then a continuous 13-tile beam that burns.
#pragma once

#include <string>

#include "Klang/Quarn_AudioSound.h"
#include "Waffen/BasisWaffe.h"
#include "Waffen/ZielLaser.h"
#include "Welt/Treffer.h"

namespace Logik
{
class WaffePlasmawumme : public BasisWaffe
{
public:
    // An empty name makes a player weapon ("laser_" + level from "waffe.laser"), any other a fixed definition.
    explicit WaffePlasmawumme(const std::string& name)
        : BasisWaffe(name.empty() ? "laser_" : name, name.empty() ? "waffe.laser" : "")
    {
        muendungVor = 0.590625f;
        muendungSeite = 0.10625f;
    }

    // Ready while it has ammunition.
    bool KannSchiessen(MonsterObjekt*) override { return Muni > 0; }
    // Idle -> (press) charging -> (held until the charge time has passed) firing -> (release) idle. The beam
    // damages per second the creature it ends on, sets what it rests on afire after "brandStart" (tiles after 0.4
    // of it) and takes one round per "muniAbstand".
    void Bewege(MonsterObjekt* traeger, const TVektor* ziel, uint32_t flags) override;
    // Aim laser and charge glow while not firing; beam, distortion and lights along it while firing.
    void Zeichne(ZeichenDurchgang& durchgang) override;

    TZeit ladeZeit;      // charge-ready time
    TZeit naechsteMuni;  // next ammunition time
    float ladung = 0.0f; // 0 to 1 while charging
    bool feuert = false;
    TVektor muendung{0.0f, 0.0f, 0.0f};
    TVektor strahlEnde{0.0f, 0.0f, 0.0f};
    TZeit brandStart;
    int32_t brandZielId = -1;
    int32_t brandTileX = -1;
    int32_t brandTileY = -1;
    Quarn_AudioSound strahlSound;
    ZielLaser laser;

private:
    void Feuere(MonsterObjekt* traeger, const Treffer& r, float winkel, TZeit jetzt, float dt);
    void Brenne(MonsterObjekt* traeger, MonsterObjekt* getroffen, TZeit jetzt);
};
}
