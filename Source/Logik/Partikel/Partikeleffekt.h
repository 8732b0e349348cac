// Partikeleffekt.h -- one running particle effect: where it emits, since when, and how its particles are scaled.
#pragma once

#include <cstdint>

#include "Inhalte/Partikeleffektdefinition.h"
#include "Kern/TAlphaFarbe.h"
#include "Kern/TVektor.h"
#include "Kern/TZeit.h"

namespace Logik
{
class PartikelWelt;

// Its id is its slot in the world's effect store. The definition is the store's slot definitionId; the
// pointer beside it is refreshed by the world whenever the store may have moved its definitions, and points at
// the world's fixed default definition when the effect was loaded under a name no definition has.
struct Partikeleffekt
{
    static constexpr uint32_t StandardDefinition = 0xFFFFFFFFu;

    Partikeleffektdefinition* definition = nullptr;
    uint32_t definitionId = StandardDefinition;
    PartikelWelt* partikelWelt = nullptr;
    // -1, or the slot of this effect's own copy of its definition (then equal to definitionId).
    int32_t unikatId = -1;
    TZeit start;
    TZeit letzteEmission;
    // x, y in tiles; z is the angle.
    TVektor position{0.0f, 0.0f, 0.0f};
    float rest = 0.0f;
    TVektor bonusTempo{0.0f, 0.0f, 0.0f};
    TVektor groesseSkalierung{1.0f, 1.0f, 1.0f};
    TAlphaFarbe farbSkalierung{1.0f, 1.0f, 1.0f, 1.0f};
    float zeitSkalierung = 1.0f;
    // A level's script changed its definition or its particles' life once it ran: it emits within the level's bound.
    bool vomSkriptGeaendert = false;
    // New for every effect made within the program's run, kept by copies: a script's handle tells by it
    // whether the effect in its slot is still the one it was given.
    uint64_t laufNummer = NeueLaufNummer();

    static uint64_t NeueLaufNummer()
    {
        static uint64_t naechste = 0;
        return ++naechste;
    }

    // What scripts change directly.
    void SetPosition(const TVektor& p)
    {
        position.x = p.x;
        position.y = p.y;
    }
    void SetWinkel(float winkel) { position.z = winkel; }
    void SetBonusTempo(const TVektor& tempo) { bonusTempo = tempo; }
    void SetGroesseSkalierung(const TVektor& s) { groesseSkalierung = s; }
    void SetFarbSkalierung(const TAlphaFarbe& f) { farbSkalierung = f; }
    void SetZeitSkalierung(float s) { zeitSkalierung = s; }
    // Emission begins that much later; nothing emitted so far is emitted again.
    void VerzoegereStart(float sekunden)
    {
        start += TZeit::AusSekunden(sekunden);
        letzteEmission = start;
    }
};
}
