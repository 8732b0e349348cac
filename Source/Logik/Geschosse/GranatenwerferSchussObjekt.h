// GranatenwerferSchussObjekt.h -- the grenade: rolls, bounces or smashes tiles, may stick to creatures, explodes.
#pragma once

#include <cstdint>
#include <string>

#include "Kern/TVektor.h"
#include "Kern/TZeit.h"
#include "Objekte/AnimZustand.h"
#include "Objekte/BasisObjekt.h"
#include "Welt/Treffer.h"

namespace Logik
{
class MonsterObjekt;

// Its velocity decays quickly; it explodes when the world time reaches its fuse, on a creature (unless its
// definition lets it stick, which sets a new fuse) or on a wall (unless it bounces). The grenade keeps no
// shooter: its score player, taken from the thrower, is credited with its kills.
class GranatenwerferSchussObjekt : public BasisObjekt
{
public:
    static constexpr uint32_t Version = 257;

    // For the object factory: the plain defaults and no definition.
    explicit GranatenwerferSchussObjekt(Welt* welt);
    // Definition "granatwerfer_" + level digit (the grenade launcher).
    GranatenwerferSchussObjekt(Welt* welt, MonsterObjekt* werfer, uint32_t stufe, const TVektor& start,
                               const TVektor& tempo);
    // A definition by name (creatures that lob grenades).
    GranatenwerferSchussObjekt(Welt* welt, MonsterObjekt* werfer, const std::string& defName, const TVektor& start,
                               const TVektor& tempo);

    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'GRNT' around 'BOBJ'; the fields only with running state (the distance since version 257).
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;

    int32_t team = -1;
    TVektor tempo{0.0f, 0.0f, 0.0f};
    // World time of the explosion.
    TZeit endZeit;
    AnimZustand anim;
    // Tiles rolled: the drawn spin.
    float weg = 0.0f;

private:
    void Starte(MonsterObjekt* werfer, const std::string& defName, const TVektor& start, const TVektor& tempo);
    void Explodiere(const TVektor& wo);
    // The hit of this step at p; false when the grenade exploded.
    bool Pralle(const Treffer& treffer, const TVektor& p);
};
}
