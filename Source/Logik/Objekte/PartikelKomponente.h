// PartikelKomponente.h -- a running particle effect attached to its carrier, following its pose.
#pragma once

#include <string>

#include "Kern/TVektor.h"
#include "Objekte/BasisKomponente.h"

namespace Logik
{
class PartikelWelt;

// Starts its effect by itself while the start flag is set and moves it along with the carrier every update;
// stops it when deactivated, detached, taken out of the world or deleted. A copy has every setting but no
// running effect: two carriers never drive one effect.
class PartikelKomponente : public BasisKomponente
{
public:
    // 257 adds the mark of a script's component; every other component is written as 256, as before.
    static constexpr uint32_t Version = 257;

    PartikelKomponente() = default;
    PartikelKomponente(const PartikelKomponente& quelle);
    PartikelKomponente& operator=(const PartikelKomponente&) = delete;
    ~PartikelKomponente() override;

    void Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Deaktiviere() override;
    // 'PARK' around 'BKMP'; the save-game form adds the running effect id. A script's component keeps its mark.
    void Lade(TSpeicher& speicher, bool mitZustand) override;
    void Speichere(TSpeicher& speicher, bool mitZustand) override;
    void SetWelt(Welt* welt) override;
    void TrenneVomTraeger() override;
    void GetEigenschaften(EigenschaftsListe& liste) const override;
    void SetEigenschaft(const ObjektBasisEigenschaft& eigenschaft) override;

    // Stops the running effect, if any, and forgets it.
    void StoppeEffekt();

    std::string effekt;
    int32_t effektId = -1;
    TVektor relPosition{0.0f, 0.0f, 0.0f};
    float relRichtung = 0.0f;
    float bonusStarttempo = 0.0f;
    bool aktivAbStart = true;

private:
    PartikelWelt* GetPartikelWelt() const;
};
}
