// MitbewegungKomponente.h -- makes its carrier a moving platform that carries along what lies on it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Kern/TVektor.h"
#include "Objekte/BasisKomponente.h"
#include "Objekte/GetrageneMarken.h"

namespace Logik
{
// Whatever lies inside a rectangle around the carrier (objects, particles, smudges, running effects) moves
// and turns with it, and up to five decals named by id follow it wherever they are. Everything is carried
// at most once per world tick, so that overlapping platforms do not move one thing twice, and a platform never
// carries the tree it hangs in: carried, its root would move the platform, which would carry it again.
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
    // ignored), not the carrier nor the root of its tree, without a parent, and not a platform themselves (their
    // first component carries); in slot order, the order they move in. Asked of the world's cells for the objects
    // without a parent, so a move costs the cells of its area and the free objects filed there, not the world.
    std::vector<BasisObjekt*> ObjekteInnen(const Welt& welt, const TVektor& p, float winkel) const;
    // The same by a walk over every object of the world: the plain twin the tests compare with.
    std::vector<BasisObjekt*> ObjekteInnenSchlicht(const Welt& welt, const TVektor& p, float winkel) const;
    // For tests and diagnostics: the objects whose place the platforms have tested, in every world so far.
    static uint64_t Angesehen() { return angesehen; }

private:
    // Whether o rides on the area around p whose turn has cosine c and sine s.
    bool Traegt(const BasisObjekt& o, const BasisObjekt* wurzel, const TVektor& p, float c, float s) const;
    // The carrier's topmost ancestor, the carrier itself without a parent.
    const BasisObjekt* Wurzel() const;
    // ObjekteInnen within the work left in rest; false, with what was found so far, when it ran out.
    bool Sammle(const Welt& welt, const TVektor& p, float winkel, uint64_t& rest,
                std::vector<BasisObjekt*>& innen) const;
    // Takes kosten from the tick's allowance; false, said once for the world, when it does not reach.
    bool Nimm(GetrageneMarken& getragen, uint64_t kosten) const;
    void Zuviel(GetrageneMarken& getragen) const;
    // Lines up the objects inside that no other platform has carried in this tick: moved by d, or turned about d by
    // delta.
    void Reihe(GetrageneMarken& getragen, const TVektor& p, float winkel, const TVektor& d, float delta, bool drehen);
    // Carries what waits in line, and what carrying it lines up, one after the other: a platform riding on what
    // another carries, however many deep, adds to the line instead of nesting deeper.
    void Fahre(Welt& welt);

    static inline uint64_t angesehen = 0;
};
}
