// BasisWaffe.h -- the base of every firearm: carried and driven by a creature, tuned by its definition.
#pragma once

#include <cstdint>
#include <string>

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
    // relative to the carrier; flags: bit 0 the fire control went down this frame, bit 1 it is held. The
    // base part refreshes level and definition; every class calls it first.
    virtual void Bewege(MonsterObjekt* traeger, const TVektor* ziel, uint32_t flags);
    virtual void Zeichne(ZeichenDurchgang& durchgang) = 0;

    const ObjektDef* GetDef() const { return def; }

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

protected:
    // The carrier's world time, 0 without a world.
    static TZeit Jetzt(const MonsterObjekt* traeger);

    // Null until the first update; owned by the graphics manager.
    const ObjektDef* def = nullptr;
};
}
