// MitbewegungKomponente.h -- makes its carrier a moving platform that carries along what lies on it.
#pragma once

#include <array>
#include <vector>

#include "Kern/TVektor.h"
#include "Objekte/BasisKomponente.h"

namespace Logik
{
// Whatever lies inside a rectangle around the carrier (objects, particles, smudges, running effects) moves
// and turns with it, and up to five decals named by id follow it wherever they are. Everything is carried
// at most once per world tick, so that overlapping platforms do not move one thing twice.
class MitbewegungKomponente : public BasisKomponente
{
public:
    static constexpr uint32_t Version = 256;
    static constexpr int AnzahlFlecken = 5;

    MitbewegungKomponente() = default;

    // 'MBEK' around 'BKMP'; the save-game form adds the last carrier pose.
    void Lade(TSpeicher& speicher, bool mitZustand) override;
    void Speichere(TSpeicher& speicher, bool mitZustand) override;
    void SetTraeger(BasisObjekt* neu) override;
    void TraegerBewegt() override;
    void TraegerGedreht() override;
    void GetEigenschaften(EigenschaftsListe& liste) const override;
    void SetEigenschaft(const ObjektBasisEigenschaft& eigenschaft) override;

    TVektor letztePosition{0.0f, 0.0f, 0.0f};
    float letzterWinkel = 0.0f;
    // Half width along the carrier's forward axis, half height across it.
    TVektor halbeGroesse{1.0f, 1.0f, 0.0f};
    std::array<int32_t, AnzahlFlecken> fleckIds{-1, -1, -1, -1, -1};
    // Cleared while a script shifts a map block with the carrier in it.
    bool aktiv = true;

    // The objects the platform carries with its area around pivot p turned by winkel: inside the area (z is
    // ignored), not the carrier, without a parent, and not a platform themselves (their first component
    // carries); in slot order, the order they move in. Asked of the world's cells for the objects without a
    // parent, so a move costs the cells of its area and the free objects filed there, not the world.
    std::vector<BasisObjekt*> ObjekteInnen(const Welt& welt, const TVektor& p, float winkel) const;
    // The same by a walk over every object of the world: the plain twin the tests compare with.
    std::vector<BasisObjekt*> ObjekteInnenSchlicht(const Welt& welt, const TVektor& p, float winkel) const;
    // For tests and diagnostics: the objects whose place the platforms have tested, in every world so far.
    static uint64_t Angesehen() { return angesehen; }

private:
    // Whether o rides on the area around p whose turn has cosine c and sine s.
    bool Traegt(const BasisObjekt& o, const TVektor& p, float c, float s) const;

    static inline uint64_t angesehen = 0;
};
}
