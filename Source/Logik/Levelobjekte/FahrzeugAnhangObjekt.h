// FahrzeugAnhangObjekt.h -- a trailer dragged at a joint behind a car or another trailer.
#pragma once

#include <cstdint>
#include <string>

#include "Kern/TVektor.h"
#include "Objekte/AnimZustand.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektVerweis.h"

namespace Logik
{
// Every frame it swings about its joint so that its body points from the joint toward itself, and moves so that
// the joint stays on its predecessor's hitch. It takes damage like the car but neither drives, rams nor sounds.
// The predecessor is held by id; one that is gone leaves the trailer standing.
class FahrzeugAnhangObjekt : public MonsterObjekt
{
public:
    static constexpr uint32_t Version = 256;

    explicit FahrzeugAnhangObjekt(Welt* welt);

    // Not the predecessor, the joint or the hitch.
    void KopiereVon(const BasisObjekt& quelle) override;
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    void GetEigenschaften(EigenschaftsListe& liste) const override;
    void SetEigenschaft(const ObjektBasisEigenschaft& eigenschaft) override;
    // 'FHZG' around 'MONS' (the car writes the same tag with version 258). The predecessor is resolved at once,
    // so it must come before its trailer in the world's order.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;

    SchadenReaktion NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge, const TVektor& richtung,
                                unsigned art, bool mitBluten) override;

    void SetObjektDef(const std::string& name);
    // Hangs the trailer on the object (none: off) where it stands: the hitch is taken from the present poses.
    // The trailer itself is refused.
    void SetVorgaenger(BasisObjekt* vorgaenger);
    BasisObjekt* GetVorgaenger() { return vorgaenger.Hole(welt); }

    std::string objektDefName;
    ObjektVerweis vorgaenger;
    // The joint in the trailer's own frame (x forward), and the same point in the predecessor's frame.
    TVektor gelenk{0.0f, 0.0f, 0.0f};
    TVektor haken{0.0f, 0.0f, 0.0f};
    AnimZustand anim;
};
}
