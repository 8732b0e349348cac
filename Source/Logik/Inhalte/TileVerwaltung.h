// TileVerwaltung.h -- the game's tile manager: tile, decal and ground definitions, their atlases and pixel masks.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "Inhalte/BodenDaten.h"
#include "Inhalte/FleckDaten.h"
#include "Inhalte/PixelMaske.h"
#include "Inhalte/QuellBilder.h"
#include "Inhalte/TileDaten.h"
#include "Inhalte/TileFlags.h"
#include "Kern/TSlotVektor.h"
#include "Kern/TVektor.h"

class Quarn_ZeichenAtlas;
class TBereich;
class TiXmlElement;
class TSpeicher;

namespace Logik
{
class SkriptQuellen;
struct CacheSatz;
class BasisObjekt;
class Karte;

// Created empty and loaded by InhalteLader (which also decides between "Tiles.xml" and its caches "Tiles.defs",
// "Tiles.bgfx", "Tiles_nm.bgfx" and "Tiles_rl.bgfx"); the game's one is reached through gTileVerwaltung. A
// tile's graphic id in each atlas is its tile index; the decal kinds' graphics take the ids after the last
// tile. Tile index 0 is the empty tile; an index without definition reads as tile 0.
//
// Load errors are thrown as Quarn_Ausnahme and stop the load where they occur.
class TileVerwaltung
{
public:
    // Tile indices and decal kinds from the definitions must lie below this; the slot containers and
    // atlas tables grow to the index.
    static constexpr uint32_t MaxIndex = 1u << 16;

    TileVerwaltung();
    ~TileVerwaltung();
    TileVerwaltung(const TileVerwaltung&) = delete;
    TileVerwaltung& operator=(const TileVerwaltung&) = delete;

    // Empties definitions, masks, decal kinds, ground types, atlases and the picture cache.
    void Leere();
    // Fills the cleared manager from a "Tiles.xml" document; errors are thrown where they occur.
    void LiesXml(const std::string& pfad);
    // Writes the three atlas files and "Tiles.defs" from the current state. A failed write is logged and
    // leaves no "Tiles.defs" behind, so the next start reads the XML.
    void SpeichereBinaer() const;
    // The cache's bytes as they are now, for writing on another thread (the old "Tiles.defs" is removed).
    CacheSatz NimmCache() const;
    // After the cache was written: the atlases let their built pixels go and read them from their files when a
    // texture needs them, as on every later start.
    void LiesAtlantenAusDateien() const;
    // Fills the cleared manager from the four cache files; errors are thrown.
    void LadeBinaer();
    // The 'TIDE' record of "Tiles.defs" alone. LiesDefs checks the whole record before it replaces the
    // definitions, masks, decal kinds and ground types, so a broken record changes nothing.
    void SchreibeDefs(TSpeicher& speicher) const;
    void LiesDefs(TSpeicher& speicher);
    // Packs the tile's picture cell under graphic id index and stores the definition and its pixel mask.
    void AddTileDaten(const TileDaten& daten, uint32_t index);
    // The three pictures of a source file, loaded on first use during the current load.
    QuellBilder& GetBilderZuQuelldatei(const std::string& name);
    // Solid pixels: alpha above 0x80 (0x80 with any colour bit counts), everything outside the region or
    // in a format other than 32-bit ARGB, all of it when voll; then grown by one pixel all round.
    static void ErzeugeMaske(const TBereich& bereich, PixelMaske& maske, bool voll);

    // The first of layers 4-7 (in that order) whose tile has a flag of flagMaske and is solid at the point;
    // 0 when none is, or the point is outside the map.
    unsigned TestePunkt(const Karte& karte, const TVektor& position, unsigned flagMaske) const;
    // Direction in radians pointing away from the walking-blocking pixels within 7 pixels of the point;
    // 0 when nothing blocks or the pull is balanced.
    float GetAbprallWinkel(const Karte& karte, const TVektor& position) const;
    // The atlas of a render pass kind: 0 colour, 1 normal, 3 relief; null for the others.
    Quarn_ZeichenAtlas* GetAtlas(int passArt) const;

    // The definition under an index, null when there is none.
    const TileDaten* GetTile(uint32_t index) const { return tiles.IstBelegt(index) ? &tiles[index] : nullptr; }
    // The index a map entry stands for: itself when defined, else 0 (the empty tile).
    uint32_t KartenIndex(uint32_t index) const { return tiles.IstBelegt(index) ? index : 0; }
    const FleckDaten* GetFleckDaten(uint32_t sorte) const
    {
        return flecken.IstBelegt(sorte) ? &flecken[sorte] : nullptr;
    }

    // Tile scripts (TileSkripte.cpp). Each load wraps every non-empty script text in its function head and
    // compiles all of them as the module "tiles"; a compile error is logged and leaves every script null.
    void KompiliereSkripte();
    // The generated source of that module.
    SkriptQuellen ErzeugeSkriptQuelle() const;
    // The collect step of a player on a cell: a collectable tile leaves the map before its script (if any)
    // runs. False when the cell holds nothing collectable in that layer.
    bool SammleEin(Karte& karte, uint32_t x, uint32_t y, uint32_t ebene, BasisObjekt* spieler) const;

    TSlotVektor<TileDaten> tiles;
    TSlotVektor<PixelMaske> masken;
    std::map<std::string, QuellBilder> quellBilder;
    // Every picture file cut into the atlases, kept after the pictures are let go: the cache's seal names them.
    std::set<std::string> quellDateien;
    std::unique_ptr<Quarn_ZeichenAtlas> farbAtlas;
    std::unique_ptr<Quarn_ZeichenAtlas> normalAtlas;
    std::unique_ptr<Quarn_ZeichenAtlas> reliefAtlas;
    TSlotVektor<FleckDaten> flecken;
    std::vector<BodenDaten> boeden;

private:
    void LiesTile(const TiXmlElement* element, const std::string& pfad, uint32_t& index);
    void LiesFleck(const TiXmlElement* element, const std::string& pfad, uint32_t& index);
    void LiesBoden(const TiXmlElement* element, const std::string& pfad);
    void ErzeugeSkriptModul();
    void VernichteSkriptModul() noexcept;
};

// The manager of the running game; null before the logic layer's start-up and after its shutdown.
extern TileVerwaltung* gTileVerwaltung;
}
