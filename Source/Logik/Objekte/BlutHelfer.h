// BlutHelfer.h -- a creature's blood drops when hit, and at death the choice between dying and bursting.
#pragma once

#include <cstdint>

#include "Kern/TVektor.h"
#include "Kern/TZeit.h"

class TSpeicher;

namespace Logik
{
class MonsterObjekt;

// One per creature that bleeds, driven from the creature's own damage handling after it lowered its health.
// The numbers come from the owner's definition at each use, with the defaults of the code.
class BlutHelfer
{
public:
    static constexpr uint32_t Version = 256;

    enum TodesZustand : uint32_t
    {
        UNBERUEHRT = 0,
        GETROFFEN = 1, // hit and alive
        GESTORBEN = 2,
        GEPLATZT = 3, // the body burst into pieces
    };

    explicit BlutHelfer(MonsterObjekt* besitzer) : besitzer(besitzer) {}

    // Drops for the hit; at death bursts the body when the damage of the frame exceeded "platzGrenze" of the
    // maximum health. Fire, poison, hits without blood and hits after death change nothing. The death state.
    uint32_t NimmSchaden(const TVektor& richtung, unsigned schadenArt, bool mitBluten, float menge);

    // 'SMPF', written and read only with mitZustand. A broken record is logged and thrown.
    void Lade(TSpeicher& speicher, bool mitZustand);
    void Speichere(TSpeicher& speicher, bool mitZustand) const;

    MonsterObjekt* besitzer;
    // World time of the last hit, and the damage taken at that time (hits of one frame add up).
    TZeit schadenZeit;
    float schadenSumme = 0.0f;
    // The part of a drop carried over to the next hit.
    float blutRest = 0.0f;
    uint32_t todesZustand = UNBERUEHRT;

private:
    void Platze(const TVektor& richtung);
};
}
