// TriggerObjekt.h -- an invisible area that starts a film when a player steps into it.
#pragma once

#include <cstdint>
#include <string>

#include "Kern/TVektor.h"
#include "Objekte/BasisObjekt.h"

namespace Logik
{
// A rectangle centred on the object and turned with it. Entering starts the film (and deletes a once-only
// trigger); it fires again only after every player has left the area widened by 0.4 tiles. While it waits it may
// show a pulsing marker. Far from the camera it is not updated.
class TriggerObjekt : public BasisObjekt
{
public:
    static constexpr uint32_t Version = 257;

    explicit TriggerObjekt(Welt* welt);

    // Not the inside flag.
    void KopiereVon(const BasisObjekt& quelle) override;
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    void GetEigenschaften(EigenschaftsListe& liste) const override;
    void SetEigenschaft(const ObjektBasisEigenschaft& eigenschaft) override;
    // 'TRIG' around 'BOBJ'; versions 256 and 257 are read. A save game keeps whether a player is inside, so a
    // player standing in it does not start the film again after loading.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;

    void SetSichtbar(bool ja) { sichtbar = ja; }
    bool IstSichtbar() const { return sichtbar; }
    bool IstSpielerDrin() const { return drin; }

    // x the half width, y the half height in tiles.
    TVektor ausdehnung{1.0f, 1.0f, 0.0f};
    std::string film;
    bool einmalig = true;
    bool exklusiv = false;
    bool drin = false;
    bool sichtbar = false;
};
}
