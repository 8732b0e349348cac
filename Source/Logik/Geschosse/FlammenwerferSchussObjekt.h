// FlammenwerferSchussObjekt.h -- one puff of fire: flies, slows, grows, burns each creature it passes once.
#pragma once

#include <cstdint>
#include <string>

#include "Kern/TAlphaFarbe.h"
#include "Kern/TVektor.h"
#include "Kern/TZeit.h"
#include "Objekte/AnimZustand.h"
#include "Objekte/BasisObjekt.h"

namespace Logik
{
class MonsterObjekt;

// Glances off walls (setting burnable tiles afire) and off creatures it cannot hurt; it is gone after its
// lifetime or with its fourth damaging hit. Drawn stretched along its flight in the overlay pass, with a light.
class FlammenwerferSchussObjekt : public BasisObjekt
{
public:
    static constexpr uint32_t Version = 259;

    // For the object factory: the plain defaults, started now, no definition.
    explicit FlammenwerferSchussObjekt(Welt* welt);
    // Definition "feuer_" + level digit; shooter id, team and score player from the shooter (-1 without).
    FlammenwerferSchussObjekt(Welt* welt, uint32_t stufe, const TVektor& start, const TVektor& tempo,
                              MonsterObjekt* schuetze);
    // A definition by name (bosses); the score player stays -1.
    FlammenwerferSchussObjekt(Welt* welt, const std::string& defName, const TVektor& start, const TVektor& tempo,
                              MonsterObjekt* schuetze);

    // Applies the definition "feuer_" + level digit with the velocity (also for scripts).
    void SetWerte(uint32_t stufe, const TVektor& tempo);

    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'FLWS' around 'BOBJ'; the fields only with running state, later ones by version (257 hit count, 258 damage
    // factor, 259 sizes and colours).
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;

    int32_t schuetzeId = -1;
    int32_t team = -1;
    TVektor tempo{0.0f, 0.0f, 0.0f};
    // Seconds from the start time to the end.
    float lebensdauer = 0.5f;
    TZeit startZeit;
    float startGroesse = 0.0f;
    float endGroesse = 0.0f;
    TAlphaFarbe startFarbe{0.0f, 0.0f, 0.0f, 0.0f};
    TAlphaFarbe endFarbe{0.0f, 0.0f, 0.0f, 0.0f};
    // Red, green, blue and the radius in alpha.
    TAlphaFarbe startLicht{0.0f, 0.0f, 0.0f, 0.0f};
    TAlphaFarbe endLicht{0.0f, 0.0f, 0.0f, 0.0f};
    int32_t letzterTrefferId = -1;
    int32_t treffer = 0;
    // Scales damage, burning, sprite alpha and light; creatures may set it after making the flame.
    float schadensFaktor = 1.0f;
    AnimZustand anim;

private:
    void Starte(const std::string& defName, const TVektor& start, const TVektor& tempo, MonsterObjekt* schuetze);
    void Wende(const std::string& defName, const TVektor& tempo);
    void PralleAb(float normalenWinkel);
};
}
