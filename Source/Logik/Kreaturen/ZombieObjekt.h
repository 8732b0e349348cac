// ZombieObjekt.h -- the standard enemy: wanders around home, hunts along paths, bites, leaps or slams, flees in fear.
#pragma once

#include <cstdint>
#include <vector>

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
// Definition "zombie", or its "alternativDef" for the other look (the variant bit, drawn when the definition is
// applied). Thrown parcels and the final boss's maw make zombies with the same constructor.
class ZombieObjekt : public MonsterObjekt
{
public:
    static constexpr uint32_t Version = 259;
    enum Zustand : uint32_t
    {
        IDLE = 0,
        ANGST = 1,
        JAGD = 2,
        SPRUNG = 3,
        KLOPPEN = 4,
        ERHOLEN = 5,
        TOT = 6,
    };

    explicit ZombieObjekt(Welt* welt);

    // The running fields and the animation; not the path, the hit list's owner parts or the blood.
    void KopiereVon(const BasisObjekt& quelle) override;
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'ZOMB' around 'MONS'; the own fields only with the running state (the blood record since 259). A plain
    // zombie takes its look's definition again from the variant bit.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;
    // Once dead it answers stone to every further hit.
    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                unsigned art, bool mitBluten) override;
    void SetAggressiv(unsigned feindId) override;
    void SetFriedlich() override;
    bool IstAggressiv() const override;
    // The centre of its idle wandering.
    void SetZiel(const TVektor& laufZielPos) override;
    // A hunting zombie breaks into the wall it pushes against.
    bool StoesstAn(const TVektor& punkt) override;

    // Draws the variant bit and the random look (colour, scale, health, radius) from the current definition.
    void WendeObjektDefAn();

    uint32_t zustand = IDLE;
    ObjektVerweis ziel;
    TZeit naechsterIdleSound;
    TZeit naechsteSuche;
    TZeit naechsteIdleEntscheidung;
    // x below 0: not set yet (the first idle update takes the position).
    TVektor heim{-100.0f, 0.0f, 0.0f};
    Weg weg;
    TZeit letzterSchmerz;
    TZeit letzterSchlag;
    AnimZustand anim;
    uint32_t variante = 0;
    TAlphaFarbe farbe{1.0f, 1.0f, 1.0f, 1.0f};
    float skalierung = 1.0f;
    // The earliest start of the next leap or slam, and the start of their phases.
    TZeit aktionsZeit;
    // Who the current leap has hit already.
    std::vector<uint32_t> getroffen;
    MonsterAbstand abstand;
    RudelAlarm rudel;
    BlutHelfer blut;

private:
    // Sound-table slots of the groans, three variants each.
    static constexpr int SlotGefunden = 26, SlotAngst = 29, SlotIdle = 36;

    // Turns toward v corrected by the crowd push and, when nearly facing it, accelerates along the facing. The
    // angle difference before the turn.
    float Steuere(const TVektor& v, float beschleunigung, float sekunden, bool& beschleunigt);
    void Idle(float sekunden, TZeit jetzt);
    void Angst(float sekunden);
    void Jage(float sekunden, TZeit jetzt);
    void Springe(TZeit jetzt);
    void Kloppe(TZeit jetzt);
    void Stirb(BasisObjekt* taeter, const TVektor& richtung, unsigned art);
};
}
