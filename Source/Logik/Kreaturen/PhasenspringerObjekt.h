// PhasenspringerObjekt.h -- the phase jumper: crosses the level in straight, fast jumps through its enemies.
#pragma once

#include <cstdint>
#include <vector>

#include "Objekte/AnimZustand.h"
#include "Objekte/BlutHelfer.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/RudelAlarm.h"
#include "Objekte/Weg.h"

namespace Logik
{
// Definition "phaser". It never walks: it waits, then jumps at where its nearest visible enemy will be, or hops
// along a path toward one it cannot see, damaging each creature it passes once per jump. It shows only as a
// shimmer in the normal-map pass, and as a flickering shadow while it is afraid.
class PhasenspringerObjekt : public MonsterObjekt
{
public:
    static constexpr uint32_t Version = 257;
    enum Zustand : uint32_t
    {
        IDLE = 0,
        WARTEN = 1,
        SPRUNG = 2,
    };

    explicit PhasenspringerObjekt(Welt* welt);

    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'PHSP' around 'MONS'; the own fields only with the running state (the blood record since 257).
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;
    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                unsigned art, bool mitBluten) override;
    // Wakes it; the id is not used: it chooses its own enemy.
    void SetAggressiv(unsigned feindId) override;
    void SetFriedlich() override;
    bool IstAggressiv() const override;

    // Jumps to the point: no hit shape while jumping, flares thrown off toward the point.
    void StarteSprung(const TVektor& ziel);
    // The next move: a jump at the nearest visible enemy, a hop along the path toward an unseen one, a random
    // turn, or back to idle without any.
    void WaehleSprungZiel();

    uint32_t zustand = IDLE;
    TZeit idleSoundZeit;
    TZeit letzterTreffer;
    // (0, 0, 0): none.
    TVektor sprungZiel{0.0f, 0.0f, 0.0f};
    TZeit entscheidungsZeit;
    // Kept in the record, never used.
    TZeit reserviert;
    std::vector<uint32_t> getroffen;
    AnimZustand anim;
    RudelAlarm rudel;
    BlutHelfer blut;
    Weg weg;

private:
    // Waits are longer while afraid: up to "angstFaktor" times.
    float AngstSkalierung() const;
    void Springe(float sekunden, TZeit jetzt);
    void ZufallsDrehung(TZeit jetzt);
};
}
