// FeuerballSchussObjekt.h -- the fireball of imps and the first boss: eases in, trails fire, bursts on its hit.
#pragma once

#include <cstdint>

#include "Kern/TVektor.h"
#include "Objekte/AnimZustand.h"
#include "Objekte/BasisObjekt.h"

namespace Logik
{
// Never hits the creatures' team 1; its hit burns the creature or damages the tiles and sets off a small
// explosion that spares nobody. Having flown its range without a hit, it vanishes.
class FeuerballSchussObjekt : public BasisObjekt
{
public:
    static constexpr uint32_t Version = 258;

    // For the object factory: definition "feuerball" with its range and animation.
    explicit FeuerballSchussObjekt(Welt* welt);
    // reichweite: tiles to fly before vanishing.
    FeuerballSchussObjekt(Welt* welt, const TVektor& start, const TVektor& tempo, float reichweite);
    // Stops its trail.
    ~FeuerballSchussObjekt() override;

    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'FEBA' around 'BOBJ'; the fields only with running state (the animation since version 257, the trail's
    // effect id since 258).
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;

    TVektor tempo{0.0f, 0.0f, 0.0f};
    float schaden = 0.0f;
    float reichweite = 0.0f;
    // Tiles flown at full speed.
    float weg = 0.0f;
    AnimZustand anim;
    // The running "feuerball_schweif" in the world's particle world, -1 for none.
    int32_t schweif = -1;

private:
    // 0 at the start, 1 from half a tile on.
    float Anlauf() const;
};
}
