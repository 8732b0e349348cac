// Boss1Objekt.h -- the first level's boss: walks its arena, fires fireball salvos, leaps onto jump spots, cowers
// from light.
#pragma once

#include <cstdint>

#include "Kern/TVektor.h"
#include "Kern/TZeit.h"
#include "Objekte/AnimZustand.h"
#include "Objekte/MonsterObjekt.h"

namespace Logik
{
// Definition "boss_lvl1". Dormant until a script calls SetAggressiv; dead, it slides out its velocity, ignores
// hits and is not woken again.
class Boss1Objekt : public MonsterObjekt
{
public:
    static constexpr uint32_t Version = 256;
    enum Zustand : uint32_t
    {
        SCHLAEFT = 0,
        WACH = 1,
        LAUFEN = 2,
        ZIELEN = 3,
        SALVE = 4,
        SPRUNG = 5,
        LANDUNG = 6,
        ANGST = 7,
        AUFSTEHEN = 8,
        TOT = 9,
    };
    // The arena its walks stay in.
    static constexpr float ArenaX0 = 13.5f, ArenaX1 = 18.5f, ArenaY0 = 32.5f, ArenaY1 = 37.5f;

    explicit Boss1Objekt(Welt* welt);

    // State, target, the four times and the animation.
    void KopiereVon(const BasisObjekt& quelle) override;
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    // Grows to 1.5 times its size in the middle of a jump.
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'BSS1' around 'MONS'; the own fields only with the running state.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;
    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                unsigned art, bool mitBluten) override;
    void SetAggressiv(unsigned feindId) override;
    void SetFriedlich() override;
    bool IstAggressiv() const override;

    uint32_t zustand = SCHLAEFT;
    // The walk target; during a jump where it lands.
    TVektor ziel{0.0f, 0.0f, 0.0f};
    TZeit phase;
    // The next fireball of a salvo; the start of a jump.
    TZeit schuss;
    TZeit letzterSchmerz, letztesBlut;
    AnimZustand anim;

private:
    void Laufen(TZeit jetzt, float s, MonsterObjekt* spieler);
    void Zielen(TZeit jetzt, float s, MonsterObjekt* spieler, bool mitAnim);
    void Springen(TZeit jetzt, MonsterObjekt* spieler);
    void Aufstehen(TZeit jetzt);
    // Turns toward the point; the difference before the turn.
    float DreheZuPunkt(const TVektor& p, float s);
    void Spiele(const char* name, uint32_t modus);
};
}
