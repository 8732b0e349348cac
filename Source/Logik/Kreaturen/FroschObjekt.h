// FroschObjekt.h -- the frog: waits for an enemy in front of it, turns toward it and leaps at it.
#pragma once

#include <cstdint>
#include <vector>

#include "Objekte/AnimZustand.h"
#include "Objekte/BlutHelfer.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/RudelAlarm.h"

namespace Logik
{
// Definition "frosch". It ignores the aggression operations (pack alarms do not reach it) and keeps its enemy by id
// alone. A strong fear freezes it; a leaping frog cannot be frightened and breaks the walls it leaps into.
class FroschObjekt : public MonsterObjekt
{
public:
    static constexpr uint32_t Version = 257;
    enum Zustand : uint32_t
    {
        IDLE = 0,
        STARR = 1,
        WARTEN = 2,
        DREHEN = 3,
        SPRUNG = 4,
        TOT = 5,
    };

    explicit FroschObjekt(Welt* welt);

    // State, enemy, the four times and the animation; not the hit list or the owner parts.
    void KopiereVon(const BasisObjekt& quelle) override;
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'FRSH' around 'MONS'; the own fields only with the running state (the blood record since 257).
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;
    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                unsigned art, bool mitBluten) override;
    bool StoesstAn(const TVektor& punkt) override;

    uint32_t zustand = IDLE;
    int32_t feindId = -1;
    TZeit naechsterIdleSound;
    // The end of the reaction time or of the rest after a leap; the start of a leap.
    TZeit uhr;
    TZeit naechsteSuche;
    TZeit letzterSchmerz;
    std::vector<uint32_t> getroffen;
    AnimZustand anim;
    RudelAlarm rudel;
    BlutHelfer blut;

private:
    void Idle(TZeit jetzt);
    void Drehe(float sekunden, TZeit jetzt);
    void Springe(TZeit jetzt);
};
}
