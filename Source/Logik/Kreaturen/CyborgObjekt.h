// CyborgObjekt.h -- the cyborg: guards a point with a scanning eye beam, fires plasma bursts at what it sees whole,
// lobs grenades where it last saw it, and swings around firing blindly while dazzled.
#pragma once

#include <cstdint>

#include "Objekte/AnimZustand.h"
#include "Objekte/MonsterAbstand.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektVerweis.h"
#include "Objekte/RudelAlarm.h"
#include "Objekte/Weg.h"

namespace Logik
{
// Definition "cyborg". It walks with "laufKollRadius" and is hit within "kollRadius". No blood-and-burst part and no
// push; flares do not stick to it.
class CyborgObjekt : public MonsterObjekt
{
public:
    static constexpr uint32_t Version = 257;
    enum Zustand : uint32_t
    {
        WACHE = 0,
        FOLGEN = 1,
        JAGEN = 2,
        ANLEGEN = 3,
        FEUERN = 4,
        ABSETZEN = 5,
        GRANATE_HEBEN = 6,
        WERFEN = 7,
        GRANATE_SENKEN = 8,
        GEBLENDET_ANFANG = 9,
        GEBLENDET = 10,
        ERHOLEN = 11,
    };

    explicit CyborgObjekt(Welt* welt);

    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    // The eye beam over the lit picture, the sprite in the other passes.
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'IMP ' around 'MONS' (the imp's tag: the class name before the record tells them apart); the own fields only
    // with the running state (the step-sound timer since 257).
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;
    // Once dead it answers stone to every further hit.
    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                unsigned art, bool mitBluten) override;
    // A creature becomes the enemy and the cyborg chases it from whatever it was doing.
    void SetAggressiv(unsigned feindId) override;
    void SetFriedlich() override;
    bool IstAggressiv() const override;
    // The point it guards; the old path is dropped.
    void SetZiel(const TVektor& laufZielPos) override;
    // It breaks the walls monsters may break.
    bool StoesstAn(const TVektor& punkt) override;

    uint32_t zustand = WACHE;
    ObjektVerweis feind;
    TZeit scanZeit;
    // The world angle the eye turns toward, and the eye's angle relative to the facing.
    float augeZielWinkel = 0.0f;
    float augeWinkel = 0.0f;
    TVektor augePosition{0.0f, 0.0f, 0.0f};
    // From the eye to where its beam ends.
    TVektor augeStrahl{0.0f, 0.0f, 0.0f};
    // x below 0: not set yet.
    TVektor zielPunkt{-100.0f, 0.0f, 0.0f};
    Weg weg;
    TZeit suchZeit;
    TZeit zustandsZeit;
    TZeit schussZeit;
    TZeit letzterSchmerz;
    TZeit letztesBlut;
    bool feindSichtbar = false;
    TVektor zuletztGesehen{0.0f, 0.0f, 0.0f};
    TZeit schrittZeit;
    MonsterAbstand abstand;
    RudelAlarm rudel;
    AnimZustand anim;

private:
    // Enters the state and starts its animation, the state timer at the animation's end.
    void Wechsle(uint32_t neu, TZeit jetzt);
    void BewegeAuge(float sekunden, TZeit jetzt);
    void Wache(float sekunden, TZeit jetzt);
    void Verfolge(float sekunden, TZeit jetzt);
    void Geblendet(float sekunden, TZeit jetzt);
    // Turns toward the direction; with laufen it walks along its facing when nearly facing it, with the step sound.
    float DreheNach(const TVektor& richtung, float sekunden);
    void Schritt(TZeit jetzt);
    // The angle toward the last seen position from the point, within 0.1 rad of the facing.
    float Zielwinkel(const TVektor& von) const;
    // Aimed at the last seen position, or blindly around the facing.
    void Plasma(TZeit jetzt, bool blind);
    void Granate(TZeit jetzt);
};
}
