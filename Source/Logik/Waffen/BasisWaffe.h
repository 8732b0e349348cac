// BasisWaffe.h -- the base of every firearm: carried and driven by a creature, tuned by its definition.
#pragma once

#include <cstdint>
#include <string>

#include "Kern/TAlphaFarbe.h"
#include "Kern/TFarbe.h"
#include "Kern/TVektor.h"
#include "Kern/TZeit.h"

namespace Logik
{
class MonsterObjekt;
class ObjektDef;
class ZeichenDurchgang;

// Not a world object: the carrier owns its weapons, calls Bewege once per frame and Zeichne once per pass.
// A player weapon has an upgrade level in the current profile (under its level key) and reads the
// definition of its prefix followed by the level digit; a fixed weapon names its whole definition.
class BasisWaffe
{
public:
    // name: the definition prefix of a player weapon ("pistole_") or a fixed definition ("pistole_0"), never
    // empty; stufenSchluessel: the profile value of the level, empty for a fixed weapon.
    BasisWaffe(const std::string& name, const std::string& stufenSchluessel);
    BasisWaffe(const BasisWaffe&) = delete;
    BasisWaffe& operator=(const BasisWaffe&) = delete;
    virtual ~BasisWaffe() = default;

    // Whether the weapon can fire now.
    virtual bool KannSchiessen(MonsterObjekt* traeger) = 0;
    // Every frame, also when not firing, so that bursts end and weapons cool down. ziel: the aim point
    // relative to the carrier (null reads as the carrier's own position); flags: bit 0 the fire control went
    // down this frame, bit 1 it is held. The base part refreshes level and definition; every class calls it
    // first.
    virtual void Bewege(MonsterObjekt* traeger, const TVektor* ziel, uint32_t flags);
    virtual void Zeichne(ZeichenDurchgang& durchgang) = 0;

    const ObjektDef* GetDef() const { return def; }
    // The muzzle in the world: the carrier's position moved along and across its facing and upward.
    TVektor GetMuendung(const MonsterObjekt* traeger) const;
    // A short light at the muzzle, at the fixed height 0.6 and without shadow.
    void StarteMuendungsLicht(float radius, MonsterObjekt* traeger, const TFarbe& farbe, float sekunden) const;

    // Set by the carrier's inventory; only present weapons can be chosen.
    bool Vorhanden = false;
    uint32_t Muni = 0;
    // Muzzle offsets from the carrier, in tiles, along and across its facing and upward.
    float muendungVor = 0.0f;
    float muendungSeite = 0.0f;
    float muendungHoehe = 0.0f;
    std::string stufenSchluessel;
    std::string defName;
    int32_t Stufe = 0;

    // Bits of the flags of Bewege.
    static constexpr uint32_t Gedrueckt = 1;
    static constexpr uint32_t Gehalten = 2;

protected:
    // The carrier's world time, 0 without a world.
    static TZeit Jetzt(const MonsterObjekt* traeger);
    // The player's auto-fire option; off for every other carrier.
    static bool Autofeuer(const MonsterObjekt* traeger);
    // now + 1.33 x abstand in whole ticks: holding the control repeats more slowly than tapping.
    static TZeit HalteZeit(TZeit jetzt, TZeit abstand);
    // When a held weapon fires next after a shot now that was due at `faellig`. The world moves in frame steps, so
    // a shot comes up to a step after its time: counted from that time, the weapon keeps its rate at any frame
    // rate. A shot more than one interval late (a fresh press after a rest) counts from now.
    static TZeit NaechsterSchuss(TZeit faellig, TZeit jetzt, TZeit abstand);
    // The rule of the weapons that fire on a press and, for a player with auto-fire, while held: pressed once
    // the pressed time has come, or held once the held time has come.
    static bool DrueckenOderHalten(const MonsterObjekt* traeger, uint32_t flags, TZeit gedrueckt, TZeit gehalten);
    // Where a projectile starts: the muzzle moved back along its velocity by the distance (in x and y). A
    // projectile without speed has no direction and starts at the muzzle itself.
    static TVektor StartHinter(const TVektor& muendung, const TVektor& tempo, float abstand);
    // The level as the projectiles name their definitions (a negative one never comes from the base part).
    uint32_t GeschossStufe() const { return Stufe > 0 ? uint32_t(Stufe) : 0u; }

    // The definition's numbers; a missing or broken value reads as the default.
    float Zahl(const std::string& name, float standard = 0.0f) const;
    TZeit Zeit(const std::string& name) const;
    TAlphaFarbe Farbe(const std::string& name, const TAlphaFarbe& standard) const;

    // Null until the first update; owned by the graphics manager.
    const ObjektDef* def = nullptr;
};

// The angle a shot leaves at: the carrier's facing, bent toward the aim point (carrier position + ziel, seen
// from the muzzle) by at most 0.1 radians.
float BegrenzeZielWinkel(const MonsterObjekt* traeger, const TVektor* ziel, const TVektor& muendung);
}
