// HugoObjekt.h -- Hugo: strolls on a circle, runs straight at the nearest visible enemy and bursts on it with poison.
#pragma once

#include <cstdint>

#include "Kern/TAlphaFarbe.h"
#include "Objekte/AnimZustand.h"
#include "Objekte/BlutHelfer.h"
#include "Objekte/MonsterAbstand.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektVerweis.h"
#include "Objekte/RudelAlarm.h"

namespace Logik
{
// Definition "hugo". Poison cannot hurt it; its own blow kills it with fire and gives nobody points. It has no dead
// state: the update after its health fell to 0 removes it.
class HugoObjekt : public MonsterObjekt
{
public:
    static constexpr uint32_t Version = 257;
    enum Zustand : uint32_t
    {
        IDLE = 0,
        ANGRIFF = 1,
        FLUCHT = 2,
    };

    explicit HugoObjekt(Welt* welt);

    void KopiereVon(const BasisObjekt& quelle) override;
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'HUGO' around 'MONS'; the own fields only with the running state (the blood record since 257).
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;
    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                unsigned art, bool mitBluten) override;
    // Attacks in any case; without an enemy it is idle again on its next update.
    void SetAggressiv(unsigned feindId) override;
    void SetFriedlich() override;
    bool IstAggressiv() const override;
    void SetZiel(const TVektor& laufZielPos) override;
    bool StoesstAn(const TVektor& punkt) override;

    uint32_t zustand = IDLE;
    ObjektVerweis feind;
    TZeit naechsteSuche;
    TZeit naechsteWanderung;
    TVektor idleZentrum{-100.0f, 0.0f, 0.0f};
    TVektor laufPunkt{0.0f, 0.0f, 0.0f};
    AnimZustand anim;
    TAlphaFarbe farbe{1.0f, 1.0f, 1.0f, 1.0f};
    float skalierung = 1.0f;
    MonsterAbstand abstand;
    RudelAlarm rudel;
    BlutHelfer blut;

private:
    // Faces the target corrected by the crowd push at once and runs when it is farther than the threshold; the
    // corrected way.
    TVektor LaufeZu(const TVektor& ziel, float schwelle, float sekunden);
    void Idle(float sekunden, TZeit jetzt);
    void Greife(float sekunden, TZeit jetzt);
    void Fliehe(float sekunden);
};
}
