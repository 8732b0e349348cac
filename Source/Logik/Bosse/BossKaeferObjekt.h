// BossKaeferObjekt.h -- the beetle boss: sits at home, spawns beetles, breathes fire, snaps, hides and heals.
#pragma once

#include <cstdint>

#include "Kern/TVektor.h"
#include "Kern/TZeit.h"
#include "Klang/Quarn_AudioSound.h"
#include "Objekte/AnimZustand.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektVerweis.h"

namespace Logik
{
// Definition "boss_kaefer". Dormant and untouchable until a script calls SetAggressiv; once dead it stays in the
// world, ignores further hits and is not woken again.
class BossKaeferObjekt : public MonsterObjekt
{
public:
    static constexpr uint32_t Version = 256;
    enum Zustand : uint32_t
    {
        SCHLAEFT = 0,
        WACH = 1,
        ANLAUF = 2,
        FEUER = 3,
        FEUERENDE = 4,
        SCHNAPPEN = 5,
        ERHOLUNG = 6,
        VERSTECKT = 7,
        VORKOMMEN = 8,
        TOT = 9,
    };

    explicit BossKaeferObjekt(Welt* welt);
    // Stops the breath's sound.
    ~BossKaeferObjekt() override;

    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'BSSK' around 'MONS'; the own fields only with the running state. The flame timer starts anew.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;
    // Up to double from behind, with recoil; nothing while dormant or dead.
    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                unsigned art, bool mitBluten) override;
    // Wakes it (the id is ignored); first decision after 5 to 7 s.
    void SetAggressiv(unsigned feindId) override;
    void SetFriedlich() override;
    bool IstAggressiv() const override;

    // Three circles of 0.7 along its length.
    void BaueKollisionsForm();

    uint32_t zustand = SCHLAEFT;
    TZeit phase, letzterTreffer, letztesBlut, naechsterScan, flammenZeit;
    AnimZustand anim;
    // x below 0: not taken yet.
    TVektor heim{-100.0f, 0.0f, 0.0f};
    TVektor schnappVersatz{0.0f, 0.0f, 0.0f};
    TVektor rueckstoss{0.0f, 0.0f, 0.0f};
    ObjektVerweis ziel;
    Quarn_AudioSound flammenSound;

private:
    void Wach(TZeit jetzt, float s);
    void Anlauf(TZeit jetzt, float s);
    void Feuer(TZeit jetzt, float s);
    void Schnappen(TZeit jetzt, float s);
    void SchnappScan(TZeit jetzt);
    void SpawneKaefer(TZeit jetzt);
    void DreheZuZiel(const TVektor& d, float s, float zusatz = 0.0f);
    void Stehen();
    void Sterben(BasisObjekt* taeter);
    // Stops the breath's loop if it still plays: the device refuses a handle whose sound was stopped already.
    void StoppeFlammen();
};
}
