// WurfPaketObjekt.h -- the parcel the worm boss lobs: flies over everything to its target and bursts into a zombie.
#pragma once

#include <cstdint>
#include <string>

#include "Kern/TVektor.h"
#include "Objekte/AnimZustand.h"
#include "Objekte/BasisObjekt.h"

namespace Logik
{
// Flies at constant speed toward a point held in its target's frame, leading a moving creature; its arc shows
// only in its drawn size, relief and the height of a light it may carry as first child. No hit test, no damage.
class WurfPaketObjekt : public BasisObjekt
{
public:
    static constexpr uint32_t Version = 256;

    // For the object factory: the defaults below and no definition.
    explicit WurfPaketObjekt(Welt* welt);
    // zielVersatz: the landing point in the target's frame (x, y turned by its angle, z added); without a target
    // it is the landing point itself.
    WurfPaketObjekt(Welt* welt, const std::string& defName, const TVektor& start, float tempo,
                    const TVektor& zielVersatz, BasisObjekt* ziel);
    // Deletes its children (the carried light) with it.
    ~WurfPaketObjekt() override;

    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'WUPO' around 'BOBJ'; the fields only with running state. The target is found again by its id. A broken
    // record lets go of the children it named before it is thrown, so that deleting the parcel deletes none.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;

    int32_t zielId = -1;
    TVektor zielVersatz{0.0f, 0.0f, 0.0f};
    TVektor zielPunkt{0.0f, 0.0f, 0.0f};
    float tempo = 5.0f;
    float gesamtWeg = 10.0f;
    AnimZustand anim;
    // Height of the carried light at launch, taken from the light in the first update.
    float lichtBasisHoehe = 0.0f;

private:
    void LadeFelder(TSpeicher& speicher, bool mitZustand);
    // Follows the target while its id still names it; forgets it when the id now names another object.
    void FolgeZiel();
    void Platze();
    // 0 at both ends of the flight, 1 half way.
    float Bogen() const;

    // The object the id named at the last update, and its registration, to notice a reused id.
    BasisObjekt* zielObjekt = nullptr;
    uint64_t zielNummer = 0;
};
}
