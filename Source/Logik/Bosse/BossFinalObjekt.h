// BossFinalObjekt.h -- the final boss: three script-chosen phases (weapon arm, turning fire, beaming attacks),
// a presence between visible and invisible, endless death throes.
#pragma once

#include <cstdint>

#include "Kern/TVektor.h"
#include "Kern/TZeit.h"
#include "Objekte/AnimZustand.h"
#include "Objekte/MonsterObjekt.h"

namespace Logik
{
// Definition "boss_final". SetAggressiv(n) selects phase n (0 to 2) instead of naming an enemy. Light raises its
// presence; shots hit it only above "minTreffPraesenz". Dead, it writhes in place until the level removes it.
class BossFinalObjekt : public MonsterObjekt
{
public:
    static constexpr uint32_t Version = 257;
    enum Zustand : uint32_t
    {
        SCHLAEFT = 0,
        ARM_WAECHST = 1,
        ARM_DRAUSSEN = 2,
        PHASE2_START = 3,
        DREHFEUER = 4,
        PHASE3_START = 5,
        BEAMEN = 6,
        FEUERSPUCKEN = 7,
        SAUGEN = 8,
        NACH_ZERRSCHUSS = 9,
        MINEN = 10,
        TODESKAMPF = 11,
    };

    explicit BossFinalObjekt(Welt* welt);

    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    // By presence: solid, shimmering copies, or a distortion silhouette; the weapon arm over it.
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'BSFN' around 'MONS', written as version 257; the own fields only with the running state.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;
    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                unsigned art, bool mitBluten) override;
    // The phase 0, 1 or 2; other values and a dying boss change nothing.
    void SetAggressiv(unsigned phase) override;
    void SetFriedlich() override;
    bool IstAggressiv() const override;

    // A free random point of the beam area at least 8 away: state 6 with it as the pose, else nothing changes.
    void WaehleBeamZiel();

    uint32_t zustand = SCHLAEFT;
    TZeit phase, letzterTreffer, letztesBlut;
    AnimZustand koerper, waffe;
    float waffenAuszug = 0.0f;
    TZeit schuss;
    float drehRichtung = 1.0f;
    float praesenz = 1.0f;
    // The beam target (x, y); in the death throes the centre and, in z, the base angle.
    TVektor pose{0.0f, 0.0f, 0.0f};
    TZeit angriffsStart;
    int32_t saugEffekt = -1;
    float lichtMenge = 0.0f;

private:
    void Beamen(TZeit jetzt, float s, const MonsterObjekt* spieler);
    void Todeskampf(TZeit jetzt);
    // Toward the direction at "rotTempo" (default 10) over s seconds.
    void DreheZuRichtung(const TVektor& d, float s);
    float Einblenden(TZeit jetzt) const;
    bool beamPunkteGemeldet = false;
};
}
