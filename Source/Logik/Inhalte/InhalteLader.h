// InhalteLader.h -- the one place that loads and reloads tiles, graphics and particle definitions, and that
// decides when a binary cache stands in for its XML and when it is written again.
#pragma once

#include <cstdint>
#include <memory>

#include "Inhalte/GrafikVerwaltung.h"

namespace Logik
{
class TileVerwaltung;

// The caches lie in the data folder beside their sources:
//
//   content     cache read when                                  cache written
//   tiles       "Tiles.defs" not older than "Tiles.xml"          after every read of the XML
//   graphics    "Grafik.defs" not older than "Grafiken.xml"      at start-up after a read of the XML, once the
//               and not older than "Partikel.xml"                particles are in (their graphics share the atlases);
//                                                                a reload deletes "Grafik.defs" and writes none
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
    // and the particle definitions, then writes the graphics cache when the graphics came from the XML.
    // Load errors are thrown; what was created by then stays until the destructor.
    void Starte();
    // The reload key: logs "Reloading tiles graphics" and reads the tiles, then logs "Reloading graphics" and
    // reads the graphics and particles, each from its XML.
    void LadeNeu();

    // Clears the tile manager and fills it from the cache or "Tiles.xml"; erzwinge asks for the XML.
    static void LadeTiles(TileVerwaltung& tiles, bool erzwinge);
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
    uint32_t grafikAtlasSeite;
    std::unique_ptr<TileVerwaltung> tiles;
    std::unique_ptr<GrafikVerwaltung> grafik;
};
}
