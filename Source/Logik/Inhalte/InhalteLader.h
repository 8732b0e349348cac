// InhalteLader.h -- the one place that loads and reloads tiles, graphics and particle definitions, and that
// decides when a binary cache stands in for its XML and when it is written again.
#pragma once

#include <cstdint>
#include <memory>

#include "Inhalte/GrafikVerwaltung.h"

namespace Logik
{
class CacheSchreiber;
class TileVerwaltung;

// The caches lie in the data folder beside their sources:
//
//   content     cache read when                                  cache written
//   tiles       "Tiles.defs" not older than "Tiles.xml"          after every read of the XML; at start-up in
//                                                                the background (SchreibeCaches)
//   graphics    "Grafik.defs" not older than "Grafiken.xml"      at start-up after a read of the XML, once the
//               and not older than "Partikel.xml"                particles are in (their graphics share the atlases),
//                                                                in the background; a reload deletes "Grafik.defs"
//                                                                and writes none
//   particles   exactly when the graphics came from their cache  after every read of the XML
//
// A missing file counts as the earliest time. A forced load (the reload key) and the console variable
// `immer_neuladen` read every XML. Each cache record ends in a seal (CacheSiegel) that tells a damaged one from a
// whole one. A cache that cannot be read or is damaged is logged and its XML read instead; a broken
// particle cache sends the graphics back to their XML too, because the XML numbers the particle graphics
// after those of "Grafiken.xml".
//
// The steps work on any manager, so tests and tools load their own ones; the particle store is the
// program-wide one and cuts its graphics into gGrafikVerwaltung.
class InhalteLader
{
public:
    // grafikAtlasSeite: the side the graphics atlases start with; tests pass a small one to spare memory.
    explicit InhalteLader(uint32_t grafikAtlasSeite = GrafikVerwaltung::AtlasAnfangsSeite);
    // Destroys the tile manager, then the graphics manager; the globals that named them are null afterwards.
    ~InhalteLader();
    InhalteLader(const InhalteLader&) = delete;
    InhalteLader& operator=(const InhalteLader&) = delete;

    // The start-up's share: logs "Loading tiles graphics", creates and loads the tile manager and makes it
    // gTileVerwaltung; logs "Loading graphics", creates the graphics manager as gGrafikVerwaltung and loads it
    // and the particle definitions. Tiles or graphics read from their XML are noted for SchreibeCaches; the
    // particle cache is written here. Load errors are thrown; what was created by then stays until the destructor.
    void Starte();
    // Writes the tile and graphics caches Starte built, on a thread of its own, so that a first start's first frame
    // does not wait for their files: the atlases' bytes and the records are taken now, and the old records removed.
    // Pruefe hands the written atlases over; nothing to do when both came from their caches.
    void SchreibeCaches();
    // Called every frame, never waits: once the writer is done, each atlas written whole and unchanged since
    // lets its built pixels go and reads them from its file when a texture needs them, as on a later start. True
    // when it handed over.
    bool Pruefe();
    // Waits for the writer and hands its caches over (tests, and whoever needs the files on disk).
    void WarteAufCaches();
    // The writer running or done but not yet handed over; null when there is none.
    const CacheSchreiber* GetSchreiber() const { return schreiber.get(); }
    // The reload key: logs "Reloading tiles graphics" and reads the tiles, then logs "Reloading graphics" and
    // reads the graphics and particles, each from its XML. A writer still running is abandoned first.
    void LadeNeu();

    // Clears the tile manager and fills it from the cache or "Tiles.xml"; erzwinge asks for the XML. The cache is
    // written after a read of the XML.
    static void LadeTiles(TileVerwaltung& tiles, bool erzwinge);
    // The same without writing: true when the tiles came from their cache.
    static bool LiesTiles(TileVerwaltung& tiles, bool erzwinge);
    // Graphics alone, from the cache or "Grafiken.xml"; sets the manager's `ausCache`. Writes nothing.
    static void LadeGrafiken(GrafikVerwaltung& grafik, bool erzwinge);
    // Empties the particle store and fills it from "Partikel.defs" when gGrafikVerwaltung came from its
    // cache, else from "Partikel.xml" (without a graphics manager too).
    static void LadePartikel();
    // The graphics manager's part of the reload: ends the running particle effects (they point into the
    // definitions about to be replaced), deletes "Grafik.defs" (the ids go on counting from the last one, so
    // the old cache would no longer match the particle cache written now), then reads "Grafiken.xml" and
    // the particles. grafik is gGrafikVerwaltung.
    static void LadeGrafikenNeu(GrafikVerwaltung& grafik);

private:
    // Hands the written caches over and lets the writer go.
    void Uebernimm();

    uint32_t grafikAtlasSeite;
    std::unique_ptr<TileVerwaltung> tiles;
    std::unique_ptr<GrafikVerwaltung> grafik;
    // What Starte read from the XML and SchreibeCaches has not yet taken.
    bool tilesOffen = false, grafikOffen = false;
    std::unique_ptr<CacheSchreiber> schreiber;
    // Where the writer holds the tiles and the graphics (-1: not there), and the graphics' next id when their
    // bytes were taken: a graphic added since is in the atlas but not in the file.
    int tilesPlatz = -1, grafikPlatz = -1;
    int32_t grafikIdBeimNehmen = 0;
};
}
