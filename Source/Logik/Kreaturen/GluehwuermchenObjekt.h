// GluehwuermchenObjekt.h -- the firefly: hovers and glows in place, frightens what sees it, hides when disturbed.
#pragma once

#include <cstdint>

#include "Objekte/AnimZustand.h"
#include "Objekte/MonsterObjekt.h"

namespace Logik
{
// Definition "gluehwuermchen", team 0, flag BlockiertSicht alone: not living, so fear and enemy searches pass it by.
// It never moves; only its drawing offset hovers. A monster active enough near it (the firefly itself included)
// makes it dart away, go dark and hide. Dead only once its health is below 0.
class GluehwuermchenObjekt : public MonsterObjekt
{
public:
    static constexpr uint32_t Version = 256;
    enum Zustand : uint32_t
    {
        SICHTBAR = 0,
        VERSTECKT = 1,
    };

    explicit GluehwuermchenObjekt(Welt* welt);

    // The animation and the colour only.
    void KopiereVon(const BasisObjekt& quelle) override;
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'GLWM' around 'MONS'; the own fields only with the running state; the light time is not saved.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;
    // No hit factor, push, sound or blood; the death film and signal once, when the health first reaches 0.
    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                unsigned art, bool mitBluten) override;

    AnimZustand anim;
    float rot = 0.0f, gruen = 0.0f, blau = 0.0f;
    uint32_t zustand = SICHTBAR;
    TZeit versteckEnde;
    TZeit suchZeit;
    TZeit angstZeit;
    TVektor schwebVersatz{0.0f, 0.0f, 0.0f};
    TVektor schwebZiel{0.0f, 0.0f, 0.0f};
    TZeit schwebZeit;
    // 0 to 1: the sprite's alpha and the light's factor.
    float helligkeit = 1.0f;
    // The end of the light star's period.
    TZeit lichtZeit;

private:
    void SucheStoerer(TZeit jetzt);
};
}
