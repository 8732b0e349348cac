// PhaserSchussObjekt.h -- a short-lived beam piece of the final boss that flies through walls.
#pragma once

#include <cstdint>
#include <string>

#include "Kern/TVektor.h"
#include "Kern/TZeit.h"
#include "Objekte/AnimZustand.h"
#include "Objekte/BasisObjekt.h"

namespace Logik
{
// Damages every creature it touches (never team 1) by "schadenProSek" times the time it touches it, and is
// gone when its "lebensdauer" has counted down.
class PhaserSchussObjekt : public BasisObjekt
{
public:
    static constexpr uint32_t Version = 256;

    // For the object factory: every field 0; such a phaser is gone in its first update.
    explicit PhaserSchussObjekt(Welt* welt);
    PhaserSchussObjekt(Welt* welt, const std::string& defName, const TVektor& start, const TVektor& tempo);

    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'PHSO' around 'BOBJ'; the fields only with running state.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;

    TVektor tempo{0.0f, 0.0f, 0.0f};
    TZeit restZeit;
    AnimZustand anim;
};
}
