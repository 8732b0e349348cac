// ImpObjekt.h -- the imp: keeps its distance from the enemy it sees and throws fireballs; walks paths otherwise.
#pragma once

#include <cstdint>

#include "Kern/TAlphaFarbe.h"
#include "Objekte/AnimZustand.h"
#include "Objekte/BlutHelfer.h"
#include "Objekte/MonsterAbstand.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektVerweis.h"
#include "Objekte/RudelAlarm.h"
#include "Objekte/Weg.h"

namespace Logik
{
// Definition "imp". It flees for a while after a strong fear impulse. Tint and scale are rolled by the constructor
// and not saved.
class ImpObjekt : public MonsterObjekt
{
public:
    static constexpr uint32_t Version = 257;
    enum Zustand : uint32_t
    {
        IDLE = 0,
        FLUCHT = 1,
        ANGRIFF = 2,
        TOT = 3,
    };

    explicit ImpObjekt(Welt* welt);

    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'IMP ' around 'MONS'; the own fields only with the running state (the blood record since 257).
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;
    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                unsigned art, bool mitBluten) override;
    // Only a creature becomes the enemy; any other id clears it and leaves the state.
    void SetAggressiv(unsigned feindId) override;
    void SetFriedlich() override;
    bool IstAggressiv() const override;
    void SetZiel(const TVektor& laufZielPos) override;

    uint32_t zustand = IDLE;
    ObjektVerweis feind;
    TZeit naechsterIdleSound;
    // Idle: the next search; attacking: the next sight test.
    TZeit suchOderSichtZeit;
    TZeit naechsteWanderung;
    TVektor idleZentrum{-100.0f, 0.0f, 0.0f};
    Weg weg;
    TZeit letzterSchmerz;
    TZeit letzterSchuss;
    bool siehtFeind = false;
    AnimZustand anim;
    TAlphaFarbe farbe{1.0f, 1.0f, 1.0f, 1.0f};
    float skalierung = 1.0f;
    MonsterAbstand abstand;
    RudelAlarm rudel;
    BlutHelfer blut;

private:
    // Walks toward the path's next point; whether it walked.
    bool FolgeWeg(float sekunden);
    void Vorwaerts(float tempo, float sekunden);
    void Idle(float sekunden, TZeit jetzt);
    void Fliehe(float sekunden);
    void Greife(float sekunden, TZeit jetzt);
};
}
