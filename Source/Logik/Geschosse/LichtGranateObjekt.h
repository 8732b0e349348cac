// LichtGranateObjekt.h -- the thrown flare: rolls to a stop, lights and scares, may stick to and burn creatures.
#pragma once

#include <cstdint>

#include "Kern/TVektor.h"
#include "Kern/TZeit.h"
#include "Klang/Quarn_AudioSound.h"
#include "Objekte/AnimZustand.h"
#include "Objekte/BasisObjekt.h"
#include "Welt/Treffer.h"

namespace Logik
{
class MonsterObjekt;

// Always active, so it burns down far from the camera. It bounces off walls and creatures at half speed, sticks
// to creatures flagged Objekt_HaftetFackeln and sets them afire, spreads fear, plays a looping burn sound and
// sprays sparks through the particle component in slot 0; after "lebensdauer" it fades over "enddauer" and
// leaves a burnt-out mark. It deals no damage of its own.
class LichtGranateObjekt : public BasisObjekt
{
public:
    static constexpr uint32_t Version = 258;

    // For the object factory: definition "wurffackel", its looping animation and the sparks.
    explicit LichtGranateObjekt(Welt* welt);
    // Thrown from the position; thrower id and team from the thrower (-1 and 0 without).
    LichtGranateObjekt(Welt* welt, const TVektor& position, const TVektor& tempo, MonsterObjekt* werfer);
    // Stops the burn sound.
    ~LichtGranateObjekt() override;

    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'FLWS' around 'BOBJ'; the fields only with running state (thrower and team since version 257, the
    // animation since 258). The burn sound restarts where the flare's age puts it.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;

    const TVektor& GetTempo() const { return tempo; }
    void SetTempo(const TVektor& v) { tempo = v; }

    TZeit startZeit;
    TVektor tempo{0.0f, 0.0f, 0.0f};
    // Tiles rolled: the flare turns three radians per tile.
    float weg = 0.0f;
    TZeit angstZeit;
    int32_t werferId = -1;
    int32_t team = 0;
    Quarn_AudioSound brennSound;
    AnimZustand anim;

private:
    // Seconds since it was lit.
    float Alter() const;
    void Rolle(float dt);
    void Pralle(const Treffer& treffer, const TVektor& p, float alter);
};
}
