// LichtObjekt.h -- a light source living in the world: colour, reach, height, cone, shadow, animation and fear.
#pragma once

#include <cstdint>

#include "Kern/TFarbe.h"
#include "Kern/TVektor.h"
#include "Kern/TZeit.h"
#include "Objekte/BasisObjekt.h"

namespace Logik
{
// Placed point and parallel lights, and the short-lived lights of explosions, muzzles and scripts, which fade out
// and then end themselves (animation type 3). A light draws no sprite: it queues one light record in the
// light-collection pass, and a light that frightens creatures draws its glow in the overlay pass. Always active.
class LichtObjekt : public BasisObjekt
{
public:
    static constexpr uint32_t Version = 261;

    enum AnimTyp : int32_t
    {
        STETIG = 0,
        FLACKERND = 1,
        WABERND = 2, // wobbling like fire
        AUSBLENDEN = 3,
    };

    explicit LichtObjekt(Welt* welt);

    // A light of the world that fades from the colour to black over the duration and then ends itself; the height
    // is taken from z only when that is above 0. Null without a world.
    static LichtObjekt* StarteZeitlicht(Welt* welt, float radius, const TVektor& positionMitHoehe, const TFarbe& farbe,
                                        float sekunden, bool schatten);
    // The same for a parallel light at (10, 10, 0) shining from the direction angle, its cone axis tilted from the
    // vertical by the floor angle.
    static LichtObjekt* StarteParallelZeitlicht(Welt* welt, float richtWinkel, float bodenWinkel, const TFarbe& farbe,
                                                float sekunden, bool schatten);

    void KopiereVon(const BasisObjekt& quelle) override;
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    void GetEigenschaften(EigenschaftsListe& liste) const override;
    void SetEigenschaft(const ObjektBasisEigenschaft& eigenschaft) override;
    // Also when a parent moves the light: the current position follows.
    void SetSubPosition(const TVektor& p) override;
    // 'LCHT' around 'BOBJ'; versions 256 to 261 are read.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;

    // Base and current colour together.
    void SetFarbe(const TFarbe& farbe);
    // Base and current radius together.
    void SetRadius(float radius);
    // Types above 3 are refused: they could not be saved.
    void SetAnimTyp(uint32_t typ);
    // Makes it a timed light of that duration, starting now.
    void StarteZeitablauf(TZeit dauer);

    TFarbe basisFarbe{0.5f, 0.5f, 0.5f};
    TFarbe farbe{0.5f, 0.5f, 0.5f};
    float basisRadius = 3.0f;
    float radius = 3.0f;
    bool wirftSchatten = false;
    // Above the floor, in tiles; the tiles reach up to 1.
    float hoehe = 2.0f;
    // Size of a line-shaped source and radius of the source, in tiles: the softness of the shadow.
    float streckeX = 0.0f;
    float streckeY = 0.0f;
    float radialGroesse = 0.1f;
    // Opening angles of the cone; pi for both means no cone. The floor angle tilts its axis from the vertical.
    float kegelInnen = 3.14159265f;
    float kegelAussen = 3.14159265f;
    float kegelBodenWinkel = 0.0f;
    int32_t animTyp = STETIG;
    // Where the light is drawn this frame (the wobbling moves it).
    TVektor aktPosition{0.0f, 0.0f, 0.0f};
    TZeit startZeit;
    TZeit lebensdauer;
    bool parallel = false;
    float angst = 0.0f;
    TZeit angstZeit;
    float angstScheinGroesse = 1.0f;
    float angstScheinFarbe = 1.0f;

private:
    void SetzeAktuelleWerte();
    void ZeichneLicht(ZeichenDurchgang& durchgang) const;
    void ZeichneAngstschein(ZeichenDurchgang& durchgang) const;
};
}
