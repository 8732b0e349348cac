// FleckObjekt.h -- an object-shaped handle of one decal of the world's decal table.
#pragma once

#include <cstdint>

#include "Objekte/BasisObjekt.h"
#include "Welt/Fleck.h"

namespace Logik
{
// Creating the object creates a decal, moving, turning or editing it changes the decal, deleting it removes the
// decal. The decal itself is drawn and saved with the tile map; the object is never saved, so a loaded level has
// its decals without objects. Without a world the object keeps its decal itself until it joins one.
class FleckObjekt : public BasisObjekt
{
public:
    static constexpr uint32_t KeineSorte = 0xFFFFFFFFu;

    explicit FleckObjekt(Welt* welt);
    // Removes its decal from the table.
    ~FleckObjekt() override;

    // The other's kind, scale and aspect (not colour or flag); without a world its whole decal.
    void KopiereVon(const BasisObjekt& quelle) override;
    void GetEigenschaften(EigenschaftsListe& liste) const override;
    void SetEigenschaft(const ObjektBasisEigenschaft& eigenschaft) override;
    // Also when a parent moves or turns the object: the decal follows at once.
    void SetSubPosition(const TVektor& p) override;
    void SetSubWinkel(float w) override;
    // Joining a world puts the kept decal into its table; leaving one takes it out and keeps it.
    void SetWelt(Welt* welt, int id) override;

    // The decal in the table, or the kept one without a world; null when there is none.
    Fleck* GetFleck();
    const Fleck* GetFleck() const;
    int32_t GetIndex() const { return index; }
    // Size relative to the kind's graphic, and height relative to that size.
    float GetSkalierung() const;
    float GetSeitenverhaeltnis() const;

    // Kind, its graphic, and the size from the graphic's size, the scale and the aspect.
    static void SetzeArt(Fleck& fleck, uint32_t sorte, float skalierung, float seitenverhaeltnis);

private:
    void Folge();

    int32_t index = -1;
    Fleck lokal;
};
}
