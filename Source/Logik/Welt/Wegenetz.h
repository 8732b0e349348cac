// Wegenetz.h -- the walkability grid of a world: half-tile cells covered by rectangular regions, and path queries.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Kern/TSlotVektor.h"
#include "Kern/TVektor.h"
#include "Objekte/Weg.h"

namespace Logik
{
class Welt;
class Wegenetz;
class ZeichenDurchgang;
class TileVerwaltung;

// One search over the regions, in cells. Kept after the query for the debug overlay; its buffers are reused by
// the next search so that a query allocates nothing but its result.
class WegSuche
{
public:
    // A region's link to a neighbour, measured once per grid: the neighbour (with Bruch set when it is
    // breakable), the length of the shared border, and the door window before the mover's radius is taken off
    // (in cells).
    struct Kante
    {
        uint32_t nachbar;
        float laenge;
        // The entry window: x in [unten[0], oben[0]], y in [unten[1], oben[1]].
        float unten[2], oben[2];
    };
    static constexpr uint32_t Bruch = 0x80000000u;
    // A region's cells as floats: [x0, x1) x [y0, y1).
    struct Grenzen
    {
        float x0, x1, y0, y1;
    };
    // The part of a node that every link looks at. A node belongs to the search whose number it carries; any
    // other is unreached, so nothing is reset between searches.
    struct Kosten
    {
        float kosten;
        uint32_t lauf;
    };
    // The rest of a node: the entry point and the parent, and whether the node was expanded since they were
    // last set.
    struct Knoten
    {
        float x, y;
        int32_t vater;
        uint32_t entwickelt;
    };
    WegSuche(const Wegenetz& netz, const TVektor& start, const TVektor& ziel, float radius, bool durchbrechen,
             float maxKosten);
    void Setze(const TVektor& start, const TVektor& ziel, float radius, bool durchbrechen, float maxKosten);
    void Suche();

    const Wegenetz* netz;
    TVektor start, ziel;
    float radius;
    bool durchbrechen;
    float maxKosten;
    int32_t zustand = 0;
    // In tiles once the search has ended.
    std::vector<TVektor> punkte;
    // The region the way leads to, -1 when there is none.
    int32_t besteRegion = -1;

    // What the search left at a region: its cost, entry point and parent when it reached the region, else cost
    // 1e20, point (0, 0) and parent -1.
    struct Stand
    {
        float kosten, x, y;
        int32_t vater;
    };
    Stand StandVon(uint32_t region) const;

private:
    // Lays the grid's regions and links out in the arrays below when the grid changed since the last search.
    void HoleGraph();

    // Per region slot, the links of slot i are kanten[anfang[i]] up to kanten[anfang[i + 1]].
    std::vector<Grenzen> grenzen;
    std::vector<uint32_t> anfang;
    std::vector<Kante> kanten;
    uint32_t meisteKanten = 0;
    uint64_t graphStand = ~uint64_t(0);
    // One more than there are region slots: links that do not improve their neighbour write to the last one.
    std::vector<Kosten> kosten;
    std::vector<Knoten> knoten;
    uint32_t lauf = 0;
    // The open entries: region and priority, in the order they were opened, after a run of entries that are
    // never taken, so that the newest 20 are always there to look at.
    std::vector<int32_t> offenRegion;
    std::vector<float> offenPrio;
};

// Cells are half a tile: cell (x, y) covers [x/2, (x+1)/2) x [y/2, (y+1)/2) in tiles. The grid follows the map
// through the dirty rectangle that map changes mark and that the world's update rebuilds once per frame.
class Wegenetz
{
public:
    struct Region
    {
        uint32_t art = 1; // Frei or Zerbrechlich
        uint32_t x = 0, y = 0, w = 0, h = 0;
        std::vector<uint32_t> nachbarn;
    };

    // The cell word: region id in the low 30 bits, state in the top two.
    static constexpr uint32_t KeineRegion = 0x3FFFFFFFu;
    static constexpr uint32_t RegionMaske = 0x3FFFFFFFu;
    static constexpr uint32_t Frei = 0, Zerbrechlich = 1, Blockiert = 2;
    static constexpr float MaxWegKosten = 80.0f;

    static uint32_t Zustand(uint32_t zelle) { return zelle >> 30; }
    static uint32_t RegionVon(uint32_t zelle) { return zelle & RegionMaske; }

    // The quadrant codes come from gTileVerwaltung as it is now (none without it); the world is bound later
    // by Initialisiere.
    explicit Wegenetz(Welt& welt);
    ~Wegenetz();
    Wegenetz(const Wegenetz&) = delete;
    Wegenetz& operator=(const Wegenetz&) = delete;

    // Builds the whole grid for the world's current map; the level loader calls it after reading a level or
    // a save state.
    void Initialisiere(Welt& welt);
    // Rebuilds a rectangle of cells; teilweise drops the regions that reach into it first. Without it the
    // cells must hold no regions yet, as after Initialisiere resets them. Answers the cells rebuilt: the rectangle
    // with the regions that reached into it.
    uint64_t Aktualisiere(uint32_t x, uint32_t y, uint32_t w, uint32_t h, bool teilweise);
    // A tile changed: its cells join the dirty rectangle.
    void MarkiereGeaendert(uint32_t tileX, uint32_t tileY);
    // Objects that block moved: the cells under the tile rectangle join the dirty rectangle.
    void MarkiereGeaendert(const TVektor& linksOben, const TVektor& rechtsUnten);
    // Once per frame from the world's update: rebuilds the dirty rectangle widened by a cell and empties it. What a
    // level's script marked has a rectangle of its own, rebuilt as the level's allowance of cells per second lets it
    // (Skript/LevelKontingent.h): a script that marks the whole map every frame must not rebuild it every frame.
    void AktualisiereGeaendertes();

    // Whether a circle of the radius (tiles) can move from a to b. Without durchbrechen breakable cells block.
    bool IstLinieFrei(float radius, const TVektor& a, const TVektor& b, bool durchbrechen) const;
    Weg FindeWeg(const TVektor& start, const TVektor& ziel, float radius, bool durchbrechen);

    // The overlay of regions and the last searched path, when "zeigeWegenetz" is on.
    void Zeichne(ZeichenDurchgang& durchgang);

    // Code of every tile-definition slot: bits 0-1 top-left quadrant, 2-3 top-right, 4-5 bottom-left,
    // 6-7 bottom-right; 1 blocks, 2 breaks.
    static std::vector<uint32_t> BerechneQuadrantCodes(const TileVerwaltung& tiles);

    uint32_t GetBreite() const { return breite; }
    uint32_t GetHoehe() const { return hoehe; }
    uint32_t GetZelle(uint32_t x, uint32_t y) const { return zellen[size_t(x) + size_t(y) * breite]; }
    const TSlotVektor<Region>& GetRegionen() const { return regionen; }
    const WegSuche* GetLetzteSuche() const { return letzteSuche.get(); }
    bool IstGeaendert() const { return !geaendert.Leer() || !skript.Leer(); }
    // Counts every change of the regions, so that a search can tell whether its copy of them is current.
    uint64_t GetStand() const { return stand; }

    // Public so that tools and measurements can set them without a tile manager.
    std::vector<uint32_t> quadrantCodes;

private:
    friend class WegSuche;

    uint32_t& Zelle(uint32_t x, uint32_t y) { return zellen[size_t(x) + size_t(y) * breite]; }
    uint32_t CodeVon(uint32_t tile) const { return tile < quadrantCodes.size() ? quadrantCodes[tile] : 0; }
    void EntferneRegion(uint32_t id);
    void MarkiereTiles(uint32_t x, uint32_t y, uint32_t w, uint32_t h);
    void MarkiereWesen(uint32_t x, uint32_t y, uint32_t w, uint32_t h);
    void BaueRegionen(uint32_t x, uint32_t y, uint32_t w, uint32_t h);
    void VerbindeNachbarn(uint32_t x, uint32_t y, uint32_t w, uint32_t h);
    void Verbinde(uint32_t a, uint32_t b);
    void MarkiereZellen(uint32_t l, uint32_t o, uint32_t r, uint32_t u);
    // A dirty rectangle of cells: left, top, right, bottom; empty while left is 0xFFFFFFFF.
    struct Bereich
    {
        uint32_t links = 0xFFFFFFFFu, oben = 0xFFFFFFFFu, rechts = 0, unten = 0;
        bool Leer() const { return links == 0xFFFFFFFFu; }
    };
    // Rebuilds the rectangle widened by a cell, empties it, and answers the cells rebuilt.
    uint64_t BaueNeu(Bereich& bereich);

    Welt* welt = nullptr;
    uint32_t breite = 0, hoehe = 0;
    TSlotVektor<Region> regionen;
    std::vector<uint32_t> zellen;
    Bereich geaendert;
    // What the level's scripts marked, waiting for their allowance.
    Bereich skript;
    std::unique_ptr<WegSuche> letzteSuche;
    uint64_t stand = 0;
    float maxKosten = MaxWegKosten;
};
}
