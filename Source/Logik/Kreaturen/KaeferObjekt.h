// KaeferObjekt.h -- the beetle: wanders around its centre, notices what moves, then bites or circles and spits fire.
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
// Definition "kaefer", or "kaefer_gross" for the large one. With "kannSpucken" above 0 it keeps its distance and
// spits bursts of flame shots; otherwise it bites with poison. The beetle boss makes small ones directly.
class KaeferObjekt : public MonsterObjekt
{
public:
    static constexpr uint32_t Version = 257;
    enum Zustand : uint32_t
    {
        IDLE = 0,
        BEISSEN = 1,
        SPUCKEN = 2,
        TOT = 3,
    };

    explicit KaeferObjekt(Welt* welt, bool gross = false);

    // State, enemy, times and vectors, scale and tint; not the animation or the owner parts.
    void KopiereVon(const BasisObjekt& quelle) override;
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'KAEF' around 'MONS'; the own fields only with the running state (the blood record since 257).
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;
    // Fire does half; a hit that does not kill never turns the beetle against its attacker.
    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                unsigned art, bool mitBluten) override;
    void SetAggressiv(unsigned feindId) override;
    void SetFriedlich() override;
    bool IstAggressiv() const override;
    // The idle centre.
    void SetZiel(const TVektor& laufZielPos) override;
    // A fighting beetle that meets a wall gives up and comes back toward its idle area.
    bool StoesstAn(const TVektor& punkt) override;

    uint32_t zustand = IDLE;
    ObjektVerweis feind;
    TZeit naechsterIdleSound;
    TZeit naechsteSuche;
    TZeit naechsteWanderung;
    // x below 0: not set yet.
    TVektor idleZentrum{-100.0f, 0.0f, 0.0f};
    // The wander point while idle, the spit spot while spitting.
    TVektor laufPunkt{0.0f, 0.0f, 0.0f};
    TZeit letzterSchaden;
    // The last bite while biting; the next spit while spitting.
    TZeit angriffsZeit;
    AnimZustand anim;
    TAlphaFarbe farbe{1.0f, 1.0f, 1.0f, 1.0f};
    float skalierung = 1.0f;
    MonsterAbstand abstand;
    RudelAlarm rudel;
    BlutHelfer blut;

private:
    // Turns toward the direction at "rotTempo"; the angle difference before the turn.
    float DreheNach(const TVektor& richtung, float sekunden);
    void Laufe(const TVektor& richtung, float sekunden);
    // Null (and idle with a search soon) when the enemy is gone or dead.
    MonsterObjekt* HoleFeind(TZeit jetzt);
    void Idle(float sekunden, TZeit jetzt);
    void Beisse(float sekunden, TZeit jetzt);
    void Spucke(float sekunden, TZeit jetzt);
    void StarteSpucken(TZeit jetzt, float faktorMin, float faktorMax);
};
}
