// MineObjekt.h -- the poison mine: a floating bubble that homes in, swells over its life and explodes on contact.
#pragma once

#include <cstdint>

#include "Objekte/AnimZustand.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektVerweis.h"

namespace Logik
{
// Definition "giftmine", team 6, not living (searches pass it by). It explodes when a hostile creature touches it,
// when it is destroyed, or at the end of its lifetime; the explosion spares team 1 and gives nobody points. The
// final boss releases these.
class MineObjekt : public MonsterObjekt
{
public:
    static constexpr uint32_t Version = 256;

    explicit MineObjekt(Welt* welt);

    // The two animations only.
    void KopiereVon(const BasisObjekt& quelle) override;
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'MINE' around 'MONS' (the pumpkin mine's tag too); the own fields only with the running state.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;
    // The hit that brings its health to 0 explodes it, once.
    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                unsigned art, bool mitBluten) override;
    // What it homes in on.
    void SetAggressiv(unsigned feindId) override;
    void SetFriedlich() override;
    bool IstAggressiv() const override;

    AnimZustand anim;
    // Drawn in the distortion pass; never advanced.
    AnimZustand zerrAnim;
    // Contacts count from this world time on.
    TZeit kontaktStart;
    TZeit erschaffen;
    TZeit lebensdauer;
    // Recomputed every update.
    float skalierung = 1.0f;
    ObjektVerweis ziel;

private:
    // From "startSkal" to "endSkal" over the lifetime, exponentially.
    float Wachstum(float sekunden) const;
    bool HatKontakt(TZeit jetzt) const;
};
}
