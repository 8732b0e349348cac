// RaketeObjekt.h -- the rocket of the rocket launcher: accelerates, may steer at hostile creatures, explodes.
#pragma once

#include <cstdint>

#include "Kern/TVektor.h"
#include "Kern/TZeit.h"
#include "Objekte/AnimZustand.h"
#include "Objekte/BasisObjekt.h"

namespace Logik
{
class MonsterObjekt;

// Explodes (through the world's explosion, sparing the shooter's team) where its path meets a creature of
// another team or a wall, or at the end of the step in which its flight time is over. Its exhaust trail is a
// particle component in slot 0 that follows it backwards.
class RaketeObjekt : public BasisObjekt
{
public:
    static constexpr uint32_t Version = 256;

    // For the object factory: a rocket with the plain defaults and no definition; loaded without running
    // state, its end time 0 has passed and it explodes in its first update.
    explicit RaketeObjekt(Welt* welt);
    // Definition "raketenwerfer_" + level digit; shooter id, team and score player from the shooter (-1 without).
    RaketeObjekt(Welt* welt, uint32_t stufe, const TVektor& start, const TVektor& tempo, MonsterObjekt* schuetze);

    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'RKTE' around 'BOBJ'; the fields only with running state. The level is not part of it.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;

    uint32_t stufe = 0;
    int32_t schuetzeId = -1;
    int32_t team = 0;
    TVektor tempo{0.0f, 0.0f, 0.0f};
    float schaden = 100.0f;
    float radius = 3.0f;
    TZeit endZeit;
    float beschleunigung = 1.0f;
    // Radians per second toward a target; 0 or less: no steering.
    float drehTempo = 0.0f;
    AnimZustand anim;

private:
    void Steuere(float dt);
};
}
