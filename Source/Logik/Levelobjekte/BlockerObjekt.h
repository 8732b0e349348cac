// BlockerObjekt.h -- darkness over a part of the map until a player or a script uncovers it.
#pragma once

#include <cstdint>
#include <string>

#include "Kern/TVektor.h"
#include "Kern/TZeit.h"
#include "Objekte/BasisObjekt.h"

namespace Logik
{
// A block area (tile units, closed) drawn black in the overlay pass while the blocker is active, around an
// optional access area drawn with the entrance graphic. A player touching the block area (when automatic) or a
// script uncovers it; a script can cover it again. Each change fades from the darkness of the moment, and the
// first change starts the activation film. It blocks nothing. Always active.
class BlockerObjekt : public BasisObjekt
{
public:
    static constexpr uint32_t Version = 257;

    explicit BlockerObjekt(Welt* welt);

    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    void GetEigenschaften(EigenschaftsListe& liste) const override;
    // Stores the values directly: "Aktiv ab Start" neither fades nor starts the film.
    void SetEigenschaft(const ObjektBasisEigenschaft& eigenschaft) override;
    // 'BLCK' around 'BOBJ'; versions 256 and 257 are read. Without the running state a fade has long ended.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;

    // Covers (ja) or uncovers the area over blendDauer seconds, continuing from the present darkness; the same
    // state again changes nothing. The first change starts the activation film and uses it up.
    void SetBlockerAktiv(bool ja, float blendDauer);
    bool IstBlockerAktiv() const { return aktiv; }
    // 0 (clear) to 1 (black) at the world time.
    float GetDunkelheit() const;

    // x the left, y the top edge; and x the right, y the bottom edge.
    TVektor blockOben{0.0f, 0.0f, 0.0f};
    TVektor blockUnten{0.0f, 0.0f, 0.0f};
    TVektor zugangOben{0.0f, 0.0f, 0.0f};
    TVektor zugangUnten{0.0f, 0.0f, 0.0f};
    bool aktiv = true;
    TZeit blendDauer = TZeit::AusSekunden(2.0f);
    TZeit blendStart = TZeit::AusSekunden(-2.0f);
    bool automatisch = true;
    std::string aktivierungsFilm;

private:
    // The plain block (graphic 0) and the entrance, resolved from the definitions this blocker was made with:
    // definitions loaded again bring their own entrance.
    int32_t deckGrafik = -1;
    int32_t zugangGrafik = -1;

    void ZeichneStueck(ZeichenDurchgang& d, float links, float oben, float rechts, float unten, int32_t grafik,
                       float winkel, bool quer) const;
};
}
