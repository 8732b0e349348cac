// PlasmaSchussObjekt.h -- the plasma bolt of creatures: hits the first creature or wall, then glows out.
#pragma once

#include <cstdint>
#include <string>

#include "Kern/TVektor.h"
#include "Kern/TZeit.h"
#include "Objekte/AnimZustand.h"
#include "Objekte/BasisObjekt.h"
#include "Welt/Treffer.h"

namespace Logik
{
// Flies for its range ("reichweite", a time); its impact burns the creature or damages the tiles and leaves an
// effect, a short light and a sound. It stays for its after-glow ("nachgluehdauer") while its streak fades.
class PlasmaSchussObjekt : public BasisObjekt
{
public:
    static constexpr uint32_t Version = 256;

    // For the object factory: every field 0, no definition.
    explicit PlasmaSchussObjekt(Welt* welt);
    // The creature's team is left out of the hit test. Kills count for nobody: creatures have no score player.
    PlasmaSchussObjekt(Welt* welt, const std::string& defName, const TVektor& start, const TVektor& tempo,
                       uint32_t team);

    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'FLWS' around 'BOBJ'; the fields only with running state; the animation is not part of it.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;

    AnimZustand anim;
    TVektor tempo{0.0f, 0.0f, 0.0f};
    TZeit reichweite;
    int32_t team = 0;
    // One frame before the shot was made.
    TZeit startZeit;
    // Start time + range; on impact, the moment of impact.
    TZeit endZeit;

private:
    void Triff(const Treffer& treffer, float dt);
    void ZeichneSchweif(ZeichenDurchgang& durchgang) const;
};
}
