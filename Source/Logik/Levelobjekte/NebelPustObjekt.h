// NebelPustObjekt.h -- a fog blower: blows a pulsing stream into a fog along its facing.
#pragma once

#include <cstdint>

#include "Objekte/BasisObjekt.h"

namespace Logik
{
// Names its fog by id; a blower whose fog is gone deletes itself at its next update, unless it is inactive.
// Blowers pulse at their own rates (by id) between 1.736 and 2.872 seconds; a negative speed sucks the fog in.
class NebelPustObjekt : public BasisObjekt
{
public:
    static constexpr uint32_t Version = 256;

    explicit NebelPustObjekt(Welt* welt);

    void KopiereVon(const BasisObjekt& quelle) override;
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void GetEigenschaften(EigenschaftsListe& liste) const override;
    void SetEigenschaft(const ObjektBasisEigenschaft& eigenschaft) override;
    // 'NBPS' around 'BOBJ'; no running state.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;

    int32_t nebelId = -1;
    float radius = 0.3f;
    float tempo = 2.0f;
    bool aktiv = true;
};
}
