// MenschObjekt.h -- the human companion: follows a leader, fights along with a firearm, or acts out script orders.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Kern/TAlphaFarbe.h"
#include "Objekte/AnimZustand.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/Weg.h"
#include "Waffen/BasisWaffe.h"

namespace Logik
{
// Definition "mann_blau" until a script or the editor names another, team 0. In mode 0 it only does what script
// orders say; in mode 1 it walks after its leader; in mode 2 it also shoots the nearest visible enemy near the
// leader. Every order ends by sending its signal to the running films.
class MenschObjekt : public MonsterObjekt
{
public:
    static constexpr uint32_t Version = 262;
    static constexpr uint32_t KeinChef = 0xFFFFFFFFu;
    enum Modus : uint32_t
    {
        FERNGESTEUERT = 0,
        NACHLAUFEND = 1,
        MITKAEMPFEND = 2,
    };
    enum Aktion : uint32_t
    {
        IDLE = 0,
        ANIMATION = 1,
        GEHEN = 2,
        ZIELEN = 3,
        FEUERN = 4,
    };

    explicit MenschObjekt(Welt* welt);

    // The creature's copy, then every own field but the scripted sequence; the weapon is made anew from the copied
    // definition.
    void KopiereVon(const BasisObjekt& quelle) override;
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    void GetEigenschaften(EigenschaftsListe& liste) const override;
    void SetEigenschaft(const ObjektBasisEigenschaft& eigenschaft) override;
    // 'MNSH' around 'MONS': definition, mode, leader, colour and size always; the order with the running state.
    // Reading applies the definition, so a loaded human has the full health of its definition.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;
    // Its own pain, push, death and blood; once dead it answers stone.
    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                unsigned art, bool mitBluten) override;
    // Fighting along.
    bool IstAggressiv() const override;

    // The script orders; each replaces the running one (whose signal is then not sent).
    // The sequence plays anzWiederholung + 1 times.
    void SpieleAnim(const std::string& anim, uint32_t anzWiederholung, const std::string& signalBeiEnde);
    void GeheZu(const TVektor& wohin, const std::string& signalBeiAnkunft);
    // Aims at the point while walking the way given relative to itself.
    void SchiesseAuf(const TVektor& ziel, const TVektor& laufStrecke, const std::string& signalBeiEnde);
    // Health, radii, the standing animation and the weapon ("waffe": 1 shotgun, 2 SMG, else the pistol).
    void SetObjektDef(const std::string& objektDef);
    void SetModus(uint32_t neuerModus, uint32_t chefMonsterId);

    uint32_t modus = FERNGESTEUERT;
    uint32_t aktion = IDLE;
    Weg weg;
    TVektor zielPunkt{0.0f, 0.0f, 0.0f};
    const AnimSequenz* skriptAnim = nullptr;
    uint32_t wiederholungen = 0;
    std::string signal;
    // Firing: its end; walking: when the planner may give a new order.
    TZeit befehlsZeit;
    std::unique_ptr<BasisWaffe> waffe;
    uint32_t chefId = KeinChef;
    TZeit letzterTreffer;
    TZeit letztesBlut;
    AnimZustand anim;
    std::string defName = "mann_blau";
    TAlphaFarbe farbe{1.0f, 1.0f, 1.0f, 1.0f};
    float relGroesse = 1.0f;

private:
    void ErstelleWaffe();
    // The order ends: idle, no scripted sequence, its signal to the films.
    void BeendeBefehl();
    void SpieleAnimation();
    void Gehe(float sekunden);
    void Ziele(float sekunden, TZeit jetzt);
    void Feuere(float sekunden, TZeit jetzt);
    // Accelerates toward the path's next point while it is farther than the distance, else removes it.
    void FolgeWeg(float abstand, float sekunden);
    void Plane(TZeit jetzt);
    void Stirb(BasisObjekt* taeter);
};
}
