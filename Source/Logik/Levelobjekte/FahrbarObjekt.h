// FahrbarObjekt.h -- the drivable harvester: standing, driven by player 1, or hunting player 1 as a boss.
#pragma once

#include <cstdint>
#include <string>

#include "Kern/TZeit.h"
#include "Objekte/AnimZustand.h"
#include "Objekte/MonsterObjekt.h"

namespace Logik
{
// A heavy machine that scripts switch between its modes. Driven, it follows player 1's move stick (forward and
// back, steering that grows with the speed and is mirrored while it rolls backwards), mows down the creatures it
// touches (harder with its front) and starts a film on the alternative fire. As a boss it chases player 1,
// steers around solid obstacles, backs off after hitting walls and takes no damage.
class FahrbarObjekt : public MonsterObjekt
{
public:
    static constexpr uint32_t Version = 260;
    static constexpr uint32_t ErrungenschaftsAbschuesse = 100;

    enum Modus : uint32_t
    {
        STEHEN = 0,
        GEFAHREN = 1,
        BOSSKAMPF = 2,
    };

    explicit FahrbarObjekt(Welt* welt);

    // Not the kill counter or the back-off time.
    void KopiereVon(const BasisObjekt& quelle) override;
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    void GetEigenschaften(EigenschaftsListe& liste) const override;
    void SetEigenschaft(const ObjektBasisEigenschaft& eigenschaft) override;
    // 'FAHR' around 'MONS'; versions 256 to 260 are read. The mode belongs to the running state: a level file
    // leaves the machine standing until a script sets it.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;

    // Glass; nothing at all in the boss fight.
    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                unsigned art, bool mitBluten) override;
    bool IstAggressiv() const override { return modus == BOSSKAMPF; }
    // A wall that breaks lets the machine through; in the boss fight any other hit makes it back off (and starts
    // the collision film) unless it backed off less than half a second ago.
    bool StoesstAn(const TVektor& punkt) override;

    // The animation, the shape (a box of the half extents "kollBreite" x "kollHoehe"), "kollRadius" and the
    // maximum health, keeping the share of health.
    void SetObjektDef(const std::string& name);
    void SetAktiv(uint32_t neu) { modus = neu; }

    std::string objektDefName;
    AnimZustand anim;
    uint32_t modus = STEHEN;
    TZeit rueckBis;
    std::string kollisionsFilm;
    std::string altFeuerFilm;
    uint32_t abschuesse = 0;

private:
    // Throttle and steering of this frame from the mode; false when nothing is driven.
    bool Steuerung(TZeit jetzt, float& gas, float& lenkung);
    void Jage(const BasisObjekt& spieler, TZeit jetzt, float& gas, float& lenkung) const;
    void Fahre(float gas, float lenkung, float s);
    void Maehe(float s);
};
}
