// PartikelWelt.h -- the particle state of one world: running effects, particles and the smudge ring.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Inhalte/Partikeleffektdefinition.h"
#include "Kern/TSlotVektor.h"
#include "Kern/TVektor.h"
#include "Kern/TZeit.h"
#include "Partikel/Partikel.h"
#include "Partikel/Partikeleffekt.h"

class Quarn_ZeichenAtlas;
class Quarn_Zeit;
class TSpeicher;

namespace Logik
{
class Welt;
class ZeichenDurchgang;

// A world owns one and binds itself and its clock to it; menu and HUD pieces own further ones that run on the
// global clock without a world (then ground tests and smudge stops are skipped). Effects, particles and
// smudges name their definitions by slot in the definition store. A running effect's own copy of its
// definition ("$$unikat%d") lives until the effect has ended and the last particle or smudge naming it is
// gone. Main thread only.
class PartikelWelt
{
public:
    static constexpr uint32_t Version = 256;
    // 258: the mark of an effect a script changed.
    static constexpr uint32_t EffektVersion = 258;
    static constexpr uint32_t PartikelVersion = 256;
    static constexpr uint32_t KeinEffekt = 0xFFFFFFFFu;
    static constexpr uint32_t FleckRingGroesse = 5000;
    // No world comes near this many effects or particles; a record claiming more slots is broken.
    static constexpr uint32_t MaxSlots = 1u << 20;
    // Living particles (smudges aside) a world holds at most; further ones are not made, so that no definition
    // and no record can make a world grow without bound.
    static constexpr uint32_t MaxPartikel = 1u << 18;

    // No world, the global clock.
    PartikelWelt();
    // Bound to a world and its clock at once.
    PartikelWelt(Welt* welt, Quarn_Zeit& uhr);
    // Removes every definition copy this world still holds.
    ~PartikelWelt();
    PartikelWelt(const PartikelWelt&) = delete;
    PartikelWelt& operator=(const PartikelWelt&) = delete;

    // A world's particles are drawn in its passes: binding installs the smudge and particle draw steps.
    void SetWelt(Welt* welt);
    // Null takes the global clock.
    void SetUhr(Quarn_Zeit* uhr);
    Welt* GetWelt() const { return welt; }

    // The effect id, or KeinEffekt (logged) for a definition id the store does not hold.
    uint32_t StarteEffekt(uint32_t definitionId, float x, float y, float winkel, const TVektor& bonusTempo);
    // With two or more variants the first '1' of the name becomes one of '1' .. '0' + anzahl (at most 9
    // variants); a name without '1' is looked up unchanged.
    uint32_t StarteEffektNachName(const std::string& name, uint32_t anzahl, float x, float y, float winkel,
                                  const TVektor& bonusTempo);
    // Removes the effect at once; its particles live on. An id with no running effect is logged.
    void StoppeEffekt(uint32_t effektId);
    // The effect's own copy of its definition, made on first use; throws Quarn_Ausnahme for an id with no
    // running effect. The reference holds until the next definition is added to the store. Handed to a script, every
    // field is its to write: the effect is marked as changed by the level's scripts, whose changed effects emit
    // together no more than keeps the level's particles alive (Skript/LevelKontingent.h).
    Partikeleffektdefinition& AendereEffektDef(uint32_t effektId);
    // Null for an id with no running effect.
    Partikeleffekt* GetEffekt(uint32_t effektId);

    // One frame on the clock: effects emit, particles and smudges move.
    void Bewege();
    // One particle over a step; false when it has died (its follow-up effect is started then).
    bool BewegePartikel(Partikel& partikel, TZeit schritt);
    // A smudge goes into the ring (replacing the oldest once it is full), any other particle into the store.
    void AddPartikel(const Partikel& partikel);

    // Pass kinds 4 (colour atlas) and 5 (distortion, normal atlas): the particles of that kind are queued on the
    // graphics manager's atlas, drawn when the world flushes its atlases. A colour atlas given here takes the
    // colour pass's sprites instead; it must hold their graphics under the manager's ids.
    void ZeichnePartikel(const ZeichenDurchgang& durchgang, Quarn_ZeichenAtlas* farbAtlas = nullptr);
    // The visible smudges, oldest first, on the atlas of the pass kind, drawn at once.
    void ZeichneFlecken(const ZeichenDurchgang& durchgang);
    // Pushes movable smudges away from an explosion: full inside the inner angle around the direction, none
    // beyond the outer one, falling to a quarter of the strength at the radius.
    void WendeDruckwelleAn(float radius, float staerke, const TVektor& zentrum, float richtung, float innenWinkel,
                           float aussenWinkel);
    // Removes every effect, particle and smudge; the ring position and the copy counter stay.
    void Leere();

    // The record 'PRTW'. Loading replaces everything; a broken record throws Quarn_Ausnahme and leaves the
    // world as it was. Particles whose definition is gone are dropped.
    void SpeichereZustand(TSpeicher& speicher) const;
    void LadeZustand(TSpeicher& speicher);

    // Every particle world alive: the debug reload empties them before it replaces the definitions.
    static void LeereAlle();

    TSlotVektor<Partikeleffekt>& GetEffekte() { return effekte; }
    TSlotVektor<Partikel>& GetPartikel() { return partikel; }
    TSlotVektor<Partikel>& GetFlecken() { return flecken; }
    uint32_t GetFleckPosition() const { return fleckPosition; }
    uint32_t GetUnikatZaehler() const { return unikatZaehler; }
    // The definition a particle or effect names; the fixed default for one the store does not hold.
    static const Partikeleffektdefinition& Definition(uint32_t definitionId);

private:
    struct Unikat
    {
        uint32_t id;
        uint32_t referenzen; // the effect while it runs, and every particle and smudge naming it
    };

    // Answers false when the effect has ended. An effect a script changed emits at that share of its rate.
    bool BewegeEffekt(uint32_t effektId, TZeit jetzt, TZeit schritt, double skriptAnteil);
    // The share of their rates the effects the level's scripts changed may emit at now.
    double SkriptAnteil();
    void Emittiere(uint32_t effektId, uint32_t anzahl, float emissionSekunden);
    void BewegeFleck(Partikel& fleck, float dt);
    void EntfernePartikel(TSlotVektor<Partikel>& speicher, uint32_t index);
    void EntferneEffekt(uint32_t effektId);
    // Keeps the effects' definition pointers valid after the definition store moved its elements.
    void AktualisiereZeiger();
    void Referenziere(uint32_t definitionId);
    void GibFrei(uint32_t definitionId);
    void GibAlleUnikateFrei();
    Quarn_Zeit& Uhr() const;

    // Record parts (PartikelWeltZustand.cpp).
    void SpeichereEffekt(TSpeicher& speicher, const Partikeleffekt& effekt) const;
    static void SpeicherePartikel(TSpeicher& speicher, const Partikel& partikel);
    static void SpeichereSpeicher(TSpeicher& speicher, const TSlotVektor<Partikel>& quelle, uint32_t mindestSlots = 0);

    Welt* welt = nullptr;
    Quarn_Zeit* uhr = nullptr;
    TSlotVektor<Partikeleffekt> effekte;
    TSlotVektor<Partikel> partikel;
    TSlotVektor<Partikel> flecken;
    uint32_t fleckPosition = 0;
    uint32_t unikatZaehler = 0;
    // Particles in `partikel`, counted as they are stored and removed here.
    uint32_t partikelAnzahl = 0;
    std::vector<Unikat> unikate;
    // The definition store's element block the effects' pointers were last resolved against.
    const void* definitionBlock = nullptr;
};
}
