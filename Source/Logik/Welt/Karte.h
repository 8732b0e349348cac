// Karte.h -- the tile map of a level: cells of eight tile layers, the ambient light and the placed decals.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Kern/TFarbe.h"
#include "Kern/TSlotVektor.h"
#include "Kern/TVektor.h"
#include "Kern/TZeit.h"
#include "Welt/Fleck.h"
#include "Welt/Zelle.h"

class TSpeicher;

namespace Logik
{
class ZeichenDurchgang;
struct Treffer;

// Positions are in tiles: cell (x, y) covers [x, x + 1) x [y, y + 1). Ground types and decal graphics come
// from gTileVerwaltung; without it no decal survives a load and every ground is 0.
class Karte
{
public:
    static constexpr uint32_t EbenenAnzahl = 8;
    static constexpr uint32_t Version = 258;
    // The largest map a level may hold (cells, and either side); bigger sizes in a file fail the load.
    static constexpr uint64_t MaxZellen = 1u << 20;
    static constexpr uint32_t MaxSeite = 1u << 14;

    Karte() = default;

    // Reads a 'KART' segment (versions 256-258) at the buffer position. Malformed data is reported and
    // thrown before the map changes.
    void Lade(TSpeicher& speicher);
    void Speichere(TSpeicher& speicher) const;

    // 0 outside the map or for a layer above 7.
    uint32_t GetTile(const TVektor& position, unsigned ebene) const;
    // Clears one layer of the cell under the position; nothing outside the map.
    void LoescheTile(const TVektor& position, unsigned ebene);
    // The ground-type index at a point: a decal with a ground type that is solid there, else the top
    // covering tile of layers 7-4, else the first of layers 3-0 with a ground type solid there, else 0.
    int32_t GetBodenTyp(const TVektor& position) const;
    // Shifts the cells of a rectangle by (dx, dy) inside it and moves its decals, dropping those that leave.
    // The rectangle is clipped to the map.
    void VerschiebeBereich(uint32_t x, uint32_t y, uint32_t breite, uint32_t hoehe, int32_t dx, int32_t dy);
    // Copies the cells and decals of a rectangle to a target, replacing the target's decals. Both
    // rectangles are clipped to the map.
    void KopiereBereich(uint32_t x, uint32_t y, uint32_t breite, uint32_t hoehe, uint32_t zielX, uint32_t zielY);

    // No bounds test: x below breite, y below hoehe.
    Zelle& GetZelle(uint32_t x, uint32_t y) { return zellen[size_t(x) + size_t(y) * breite]; }
    const Zelle& GetZelle(uint32_t x, uint32_t y) const { return zellen[size_t(x) + size_t(y) * breite]; }
    // Whether a point lies on a cell; NaN does not.
    bool IstInnen(float x, float y) const { return x >= 0.0f && y >= 0.0f && x < float(breite) && y < float(hoehe); }
    // Replaces the cells by breite x hoehe empty ones; the decals stay.
    void SetGroesse(uint32_t neueBreite, uint32_t neueHoehe);

    // Queues the visible cells of layers 0-3 (obere false, with the decals) or 4-7 on the atlas of the
    // pass kind and draws that atlas's list. Bit L of ebenen enables layer L; jetzt is the world time.
    // Not reentrant: it reuses the list of decals drawn last.
    void Zeichne(const ZeichenDurchgang& durchgang, bool obere, uint32_t ebenen, TZeit jetzt);
    // The first solid pixel of a layer 4-7 tile with a flag of flagMaske along start .. start + delta
    // (tiles). A hit in the start cell has normal (0, 0, 0), a later one the bounce normal there.
    void TesteStrecke(Treffer& ergebnis, const TVektor& start, const TVektor& delta, uint32_t flagMaske) const;
    // One cell, start relative to its corner: the lowest layer with the smallest fraction wins.
    void TesteZelle(Treffer& ergebnis, const Zelle& zelle, const TVektor& start, const TVektor& delta,
                    uint32_t flagMaske) const;
    // One tile's pixel mask sampled at most 3 pixels apart, both ends included; start relative to the
    // cell's corner. Only the fraction is set.
    static void TesteTile(Treffer& ergebnis, uint32_t tile, const TVektor& start, const TVektor& delta);

    uint32_t breite = 0;
    uint32_t hoehe = 0;
    // Row by row: cell (x, y) at x + y * breite.
    std::vector<Zelle> zellen;
    std::string name;
    TFarbe umlicht;
    // A decal's id is its slot.
    TSlotVektor<Fleck> flecken;

private:
    // Decals to be drawn after all others, kept between draws so that no frame allocates.
    std::vector<uint32_t> obendraufFlecken;
};
}
