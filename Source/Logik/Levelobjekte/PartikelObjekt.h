// PartikelObjekt.h -- an object that carries one running particle effect of its world and ends with it.
#pragma once

#include <cstdint>
#include <string>

#include "Kern/TVektor.h"
#include "Objekte/BasisObjekt.h"

namespace Logik
{
// The effect follows the object's position and facing every frame and gets a speed bonus along the facing. When
// the effect has ended the object deletes itself; deleting the object stops the effect. Not always active.
class PartikelObjekt : public BasisObjekt
{
public:
    static constexpr uint32_t Version = 256;
    static constexpr int32_t KeinEffekt = -1;

    // For the object factory: no effect until its name is set or a record is read.
    explicit PartikelObjekt(Welt* welt);
    // Placed at the position and angle (relative to a parent it has already) with speed 15, its effect started.
    PartikelObjekt(Welt* welt, const TVektor& position, float winkel, const std::string& effekt);
    // Stops its effect.
    ~PartikelObjekt() override;

    // The name and speed; no effect is started, and its own effect id stays.
    void KopiereVon(const BasisObjekt& quelle) override;
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void GetEigenschaften(EigenschaftsListe& liste) const override;
    void SetEigenschaft(const ObjektBasisEigenschaft& eigenschaft) override;
    // 'PRTO' around 'BOBJ'. Read with the running state it continues the stored effect (the particle world comes
    // back with the world); read without it starts its effect anew.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;

    // Stops the running effect and starts the named one at the object.
    void SetEffekt(const std::string& name);

    std::string effekt;
    int32_t effektId = KeinEffekt;
    // Start-speed bonus of the particles along the facing.
    float tempo = 0.0f;

private:
    void StarteEffekt();
    void StoppeEffekt();
};
}
