// FussballObjekt.h -- the football: rolls and bounces when free, is carried by whoever of another team reaches it.
#pragma once

#include <cstdint>

#include "Objekte/AnimZustand.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektVerweis.h"

namespace Logik
{
// Definition "fussball", team 6, not living; made by the football mode only (no factory entry). A carrying player
// can neither shoot nor switch weapons and throws the ball with the fire action.
class FussballObjekt : public MonsterObjekt
{
public:
    static constexpr uint32_t Version = 256;

    explicit FussballObjekt(Welt* welt);

    // The animation only.
    void KopiereVon(const BasisObjekt& quelle) override;
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    // Its light in the light pass; the sprite in the others.
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'FBAL' around 'MONS'; the times and the animation only with the running state.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;
    // A free ball is pushed; a carried one ignores hits. Never hurt.
    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                unsigned art, bool mitBluten) override;

    // Leaves its carrier, who gets all actions and the weapon back and cannot catch it again for "heftPause".
    void LoeseVomTraeger();

    AnimZustand anim;
    // A free ball is not picked up before this world time.
    TZeit aufnahmeZeit;
    // Until then the last carrier cannot pick it up again.
    TZeit wiederEnde;
    // Known by id and registration, so that a later object at its place is not taken for it.
    ObjektVerweis letzterTraeger;
    // The carrying player's weapon, given back when the ball leaves it.
    int32_t traegerWaffe = -1;
    // The second scale of its drawing and the height of its light.
    float hoehe = 0.5f;

private:
    void NimmAuf(TZeit jetzt);
    void Rolle(float sekunden);
};
}
