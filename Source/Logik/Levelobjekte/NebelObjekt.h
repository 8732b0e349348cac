// NebelObjekt.h -- drifting fog over a rectangle of the map, pushed by walls, creatures and blowers.
#pragma once

#include <cstdint>
#include <vector>

#include "Kern/TAlphaFarbe.h"
#include "Kern/TVektor.h"
#include "Objekte/BasisObjekt.h"

namespace Logik
{
// A fixed number of soft puffs appear at random free places, fade in and out over two seconds and are placed
// anew. A grid of eight cells per tile over the rectangle carries a push field: walls push the puffs away,
// creatures push them aside and drag them along, blowers blow into them. A push only displaces a puff from its
// resting place, and the displacement relaxes again. Definition "nebel"; its sequence "grafik" is the puff.
class NebelObjekt : public BasisObjekt
{
public:
    static constexpr uint32_t Version = 256;
    static constexpr uint32_t ZellenProTile = 8;
    // The editor's limits, also held by records: the rectangle is 1 to 20 tiles a side, the puffs 10 to 100000.
    static constexpr float MinHalbeSeite = 0.5f;
    static constexpr float MaxHalbeSeite = 10.0f;
    static constexpr uint32_t MinPuffs = 10;
    static constexpr uint32_t MaxPuffs = 100000;
    // Attempts to find a free place for a puff; a puff that finds none stays hidden until the next update.
    static constexpr int PlatzVersuche = 100;

    struct Puff
    {
        // Relative to the fog's centre.
        float ruheX = -10000.0f;
        float ruheY = 0.0f;
        float versatzX = 0.0f;
        float versatzY = 0.0f;
        // 0 to 1 over two seconds.
        float alter = 0.0f;
        // 0 to 2 pi.
        float groesse = 0.0f;
    };
    struct Schub
    {
        float x = 0.0f;
        float y = 0.0f;
    };

    explicit NebelObjekt(Welt* welt);

    // The rectangle, the puff count and the colour; the copy starts with fresh puffs.
    void KopiereVon(const BasisObjekt& quelle) override;
    bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    void Zeichne(ZeichenDurchgang& durchgang) override;
    void GetEigenschaften(EigenschaftsListe& liste) const override;
    void SetEigenschaft(const ObjektBasisEigenschaft& eigenschaft) override;
    // 'NEBL' around 'BOBJ'. The puffs of the running state are read past: a loaded fog starts with fresh ones.
    void Speichere(TSpeicher& speicher, bool mitZustand) const override;
    void Lade(TSpeicher& speicher, bool mitZustand) override;

    // x the half width, y the half height (held to the editor's limits), z a height offset in pushes. The grid
    // follows; blocked cells, push field and puffs start anew.
    void SetAusdehnung(const TVektor& neu);
    // Pushes the cells within the radius around the centre: along the drag, and outwards with the strength, both
    // fading to nothing at the radius. Nothing before the first update has built the grid.
    void Schiebe(float radius, const TVektor& zentrum, const TVektor& zug, float staerke);

    // The three steps of an update before the puffs move, in this order: the cells on walls (the map's cells
    // only), the walls' push away from them, the puffs' step (which empties the push field).
    void BaueBlockiert();
    void SchiebeVonWaenden();
    void BewegePuffs(float dt);

    uint32_t GetGitterBreite() const { return gitterBreite; }
    uint32_t GetGitterHoehe() const { return gitterHoehe; }
    bool IstBlockiert(uint32_t spalte, uint32_t zeile) const { return blockiert[spalte + zeile * gitterBreite] != 0; }
    const Schub& GetSchub(uint32_t spalte, uint32_t zeile) const { return schub[spalte + zeile * gitterBreite]; }
    const std::vector<Puff>& GetPuffs() const { return puffs; }
    // The coarse 8 x 8 wall mask of a tile kind: bit 8 r + c for any solid pixel of its block (r, c).
    uint64_t GetWandMaske(uint32_t tile) const { return tile < wandMasken.size() ? wandMasken[tile] : 0; }

    TVektor ausdehnung{4.0f, 4.0f, 0.0f};
    uint32_t puffAnzahl = 10000;
    TAlphaFarbe farbe{0.5f, 0.5f, 0.5f, 0.1f};

private:
    void Platziere(Puff& puff);
    // 1 for a blocked cell and for one outside the grid.
    int B(int64_t spalte, int64_t zeile) const;

    std::vector<uint64_t> wandMasken;
    uint32_t gitterBreite = 64;
    uint32_t gitterHoehe = 64;
    std::vector<uint8_t> blockiert;
    std::vector<Schub> schub;
    std::vector<Puff> puffs;
};
}
