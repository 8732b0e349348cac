// KuerbisObjekt.h -- the pumpkin mine: drops in, sleeps until hit, then glows, spins, spits rings of fire and bursts.
#pragma once

#include <cstdint>

#include "Objekte/AnimZustand.h"
#include "Objekte/MonsterObjekt.h"

namespace Logik
{
// Definition "kuerbismine", team 6. Levels place it and the seasonal event drops it. Monsters that break walls at
// its place damage it too. Its burst gives nobody points.
class KuerbisObjekt : public MonsterObjekt
{
public:
    static constexpr uint32_t Version = 256;

    explicit KuerbisObjekt(Welt* welt);

    // The animation only; the copy keeps the times of its construction.
    void KopiereVon(const BasisObjekt& quelle) override;
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'MINE' around 'MONS' (the poison mine's tag: the class name before the record tells them apart); the own
    // fields only with the running state.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;
    // A hit wakes it; the one that brings its health to 0 bursts it, once.
    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                unsigned art, bool mitBluten) override;
    // Wakes it: the glow and the rings begin, the burst is set (the id is not used).
    void SetAggressiv(unsigned feindId) override;
    // Back to sleep; the times stay.
    void SetFriedlich() override;
    bool IstAggressiv() const override;

    AnimZustand anim;
    TZeit erschaffen;
    bool gelandet = false;
    bool wach = false;
    TZeit geweckt;
    TZeit aktivDauer;
    // Recomputed from the times on every update.
    float groesse = 1.0f;
    float helligkeit = 1.0f;
    TZeit naechstesSpucken;

private:
    void Spucke();
};
}
