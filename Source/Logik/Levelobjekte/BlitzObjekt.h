// BlitzObjekt.h -- a short-lived lightning bolt to a point or an object that strikes when its time is up.
#pragma once

#include <cstdint>
#include <vector>

#include "Kern/TVektor.h"
#include "Kern/TZeit.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/ObjektVerweis.h"

namespace Logik
{
// From its own position (placed by the creator) to the target point, which follows a target object while that
// exists. Its zigzag is rebuilt at random short intervals, it flickers and fades in its last half second, and at
// its end time it strikes once: the target creature takes the damage, else the tiles at the target point do, and
// a scorch mark stays. A bolt with no damage ends silently. Definition "blitz".
class BlitzObjekt : public BasisObjekt
{
public:
    static constexpr uint32_t Version = 257;
    // The zigzag has at most this many segments, however short "grafiklaenge" is.
    static constexpr uint32_t MaxSegmente = 256;

    // For the object factory: ends in its first update.
    explicit BlitzObjekt(Welt* welt);
    BlitzObjekt(Welt* welt, const TVektor& zielPunkt, TZeit dauer, float schaden);
    // With a maximum length above 0 the bolt breaks off, without damage, once its target is farther away.
    BlitzObjekt(Welt* welt, BasisObjekt* zielObjekt, float maxLaenge, TZeit dauer, float schaden);

    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    // 'BRRZ' around 'BOBJ' (the emitter writes the same tag); the bolt's fields only with the running state.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;

    // The object it aims at, null when it aims at a point or its target is gone (then it aims at the point).
    BasisObjekt* HoleZiel();

    TVektor zielPunkt{0.0f, 0.0f, 0.0f};
    ObjektVerweis ziel;
    TZeit endZeit;
    float schaden = 0.0f;
    // The inner corners of the zigzag, then the target point.
    std::vector<TVektor> punkte;
    TZeit naechsteForm;
    float intensitaet = 0.0f;
    float maxLaenge = 0.0f;

private:
    void BaueForm(TZeit jetzt);
    void SchlageEin();
};
}
