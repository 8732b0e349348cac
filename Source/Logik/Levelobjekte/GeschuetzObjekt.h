// GeschuetzObjekt.h -- a stationary turret: finds enemies, turns toward them and fires instant-hit shots.
#pragma once

#include <cstdint>
#include <string>

#include "Kern/TVektor.h"
#include "Kern/TZeit.h"
#include "Objekte/AnimZustand.h"
#include "Objekte/MonsterObjekt.h"

namespace Logik
{
// A foot and a turning body. Automatic, it searches its surroundings at intervals and fires at the best visible
// enemy once that lies within about half a tile of its line of fire; steered by player 1 it turns with the
// player's aim and fires while the player holds fire; driven by a script it fires at its target whenever it may.
// At no health it stays as a wreck.
class GeschuetzObjekt : public MonsterObjekt
{
public:
    static constexpr uint32_t Version = 258;

    enum Modus : uint32_t
    {
        INAKTIV = 0,
        AUTOMATISCH = 1,
        SPIELER = 2,
        SKRIPT = 3,
    };

    explicit GeschuetzObjekt(Welt* welt);

    // Not the mode or the foot.
    void KopiereVon(const BasisObjekt& quelle) override;
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    void GetEigenschaften(EigenschaftsListe& liste) const override;
    void SetEigenschaft(const ObjektBasisEigenschaft& eigenschaft) override;
    // 'GSTZ' around 'MONS'; versions 256 to 258 are read.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;

    // Metal; the first fall to no health plays the destruction, starts the death film and reports the death.
    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                unsigned art, bool mitBluten) override;
    void SetAggressiv(unsigned feindId) override;
    void SetFriedlich() override;
    bool IstAggressiv() const override;

    // Health and animations from the definition of that name.
    void SetObjektDef(const std::string& name);
    void SetModus(uint32_t neu) { modus = neu; }

    // The search radius every turret uses: read from the definition of the first turret that searches.
    static float suchRadius;

    std::string objektDefName;
    AnimZustand anim;
    AnimZustand fussAnim;
    uint32_t modus = AUTOMATISCH;
    TZeit naechsteSuche;
    int32_t zielId = -1;
    // Where it turns to: the target's offset, or a random direction while it has none.
    TVektor zielVektor{0.0f, 0.0f, 0.0f};
    TZeit naechsterSchuss;
    TZeit naechsteIdleDrehung;

private:
    void SucheZiel(TZeit jetzt);
    void Feuere(TZeit jetzt);
};
}
