// PartikelWelt.h -- the particle state of one world: running effects, particles and the smudge ring.
#pragma once

#include <cstdint>

#include "Inhalte/Partikeleffektdefinition.h"
#include "Kern/TAlphaFarbe.h"
#include "Kern/TSlotVektor.h"
#include "Kern/TVektor.h"
#include "Kern/TZeit.h"

class Quarn_Zeit;
class TSpeicher;

namespace Logik
{
class PartikelWelt;
class Welt;

// One running effect; its id is its slot in the effect store.
struct Partikeleffekt
{
    Partikeleffektdefinition* definition = nullptr;
    PartikelWelt* partikelWelt = nullptr;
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
};

struct Partikel
{
    Partikeleffektdefinition* definition = nullptr;
    PartikelWelt* partikelWelt = nullptr;
    // x, y in tiles; z is the rotation.
    TVektor position{0.0f, 0.0f, 0.0f};
    int32_t bild = 0;
    TVektor tempo{0.0f, 0.0f, 0.0f};
    TVektor beschleunigung{0.0f, 0.0f, 0.0f};
    TVektor groesse{0.0f, 0.0f, 0.0f};
    TVektor groesseRate{0.0f, 0.0f, 0.0f};
    TVektor startGroesse{0.0f, 0.0f, 0.0f};
    TAlphaFarbe farbe{0.0f, 0.0f, 0.0f, 0.0f};
    TAlphaFarbe farbRate{0.0f, 0.0f, 0.0f, 0.0f};
    TAlphaFarbe startFarbe{0.0f, 0.0f, 0.0f, 0.0f};
    TZeit alter;
    TZeit lebenszeit;
};

// The effects module fills in emission, particle motion and drawing; until then effects run without
// emitting and the stores hold what is put into them. Its saved state 'PRTW' is already part of the
// world's, and a record written by a newer build is skipped whole.
class PartikelWelt
{
public:
    static constexpr uint32_t Version = 256;
    static constexpr uint32_t KeinEffekt = 0xFFFFFFFFu;
    static constexpr uint32_t FleckRingGroesse = 5000;

    PartikelWelt(Welt* welt, Quarn_Zeit& uhr);

    // The effect id, or KeinEffekt (logged) for a definition id the definition store does not hold.
    uint32_t StarteEffekt(uint32_t definitionId, float x, float y, float winkel, const TVektor& bonusTempo);
    // Removes the effect at once; its particles live on. An id with no running effect is logged.
    void StoppeEffekt(uint32_t effektId);
    // Null for an id with no running effect.
    Partikeleffekt* GetEffekt(uint32_t effektId);
    // A smudge goes into the ring (replacing the oldest once it is full), any other particle into the store.
    void AddPartikel(const Partikel& partikel);

    void Bewege();

    void SpeichereZustand(TSpeicher& speicher) const;
    void LadeZustand(TSpeicher& speicher);

    TSlotVektor<Partikeleffekt>& GetEffekte() { return effekte; }
    TSlotVektor<Partikel>& GetPartikel() { return partikel; }
    TSlotVektor<Partikel>& GetFlecken() { return flecken; }

private:
    Welt* welt;
    Quarn_Zeit& uhr;
    TSlotVektor<Partikeleffekt> effekte;
    TSlotVektor<Partikel> partikel;
    TSlotVektor<Partikel> flecken;
    uint32_t fleckPosition = 0;
};
}
