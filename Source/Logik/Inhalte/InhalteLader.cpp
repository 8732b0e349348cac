// InhalteLader.cpp -- loading order and cache policy of tiles, graphics and particle definitions.
#include "Inhalte/InhalteLader.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <system_error>

#include "Inhalte/CacheSchreiber.h"
#include "Inhalte/PartikelVerwaltung.h"
#include "Inhalte/TileVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_ProfilManager.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Logik.h"

namespace Logik
{
namespace
{
// The last-write time of a data file; for a missing one the earliest time there is (file_clock's own epoch
// lies in the future, so a literal 0 would make a missing file the newest).
std::filesystem::file_time_type DateiZeit(const char* name)
{
    std::error_code fehler;
    const auto zeit = std::filesystem::last_write_time(gDatenVerzeichnis + name, fehler);
    return fehler ? std::filesystem::file_time_type::min() : zeit;
}

// Whether the cache is to be read: not older than any of its sources (equal times count as fresh), and
// neither the caller nor `immer_neuladen` asks for the XML.
bool IstCacheAktuell(const char* cache, std::initializer_list<const char*> quellen, bool erzwinge)
{
    if (erzwinge || immer_neuladen.boolWert)
        return false;
    const auto cacheZeit = DateiZeit(cache);
    for (const char* quelle : quellen)
        if (cacheZeit < DateiZeit(quelle))
            return false;
    return true;
}

// Runs lies; a Quarn_Ausnahme out of it is logged and answered with false, so the caller reads the XML
// instead: a cache written only in part must not stop every later start.
bool LadeAusCache(const char* ursprung, const char* xml, const std::function<void()>& lies)
{
    try
    {
        lies();
        return true;
    }
    catch (const Quarn_Ausnahme& fehler)
    {
        gKonsole.Print("!%s: Zwischenspeicher unbrauchbar (%s), lese \"%s\".", ursprung, fehler.meldung.c_str(), xml);
        return false;
    }
}
}

InhalteLader::InhalteLader(uint32_t grafikAtlasSeite) : grafikAtlasSeite(grafikAtlasSeite) {}

InhalteLader::~InhalteLader()
{
    // An exit while the writer runs stops it before its next file; caches never handed to it are written now, so
    // a tool or test that loads without a game loop still leaves them for the next start.
    schreiber.reset();
    if (tilesOffen || grafikOffen)
    {
        SchreibeCaches();
        schreiber->Warte();
        schreiber.reset();
    }
    if (gTileVerwaltung == tiles.get())
        gTileVerwaltung = nullptr;
    tiles.reset();
    // Its own destructor lets go of gGrafikVerwaltung and SpielDefs.
    grafik.reset();
}

void InhalteLader::Starte()
{
    gKonsole.Print("Loading tiles graphics");
    {
        QUARN_PROFIL("Tiles");
        tiles = std::make_unique<TileVerwaltung>();
        tilesOffen = !LiesTiles(*tiles, false);
        gTileVerwaltung = tiles.get();
    }

    gKonsole.Print("Loading graphics");
    {
        QUARN_PROFIL("Grafiken");
        grafik = std::make_unique<GrafikVerwaltung>(grafikAtlasSeite);
        // The particle definitions below reach the manager through the global.
        gGrafikVerwaltung = grafik.get();
        LadeGrafiken(*grafik, false);
    }
    {
        QUARN_PROFIL("Partikel");
        LadePartikel();
    }
    grafikOffen = !grafik->ausCache;
}

void InhalteLader::SchreibeCaches()
{
    if (schreiber || (!tilesOffen && !grafikOffen))
        return;
    std::vector<CacheSatz> saetze;
    tilesPlatz = grafikPlatz = -1;
    if (tilesOffen && tiles)
    {
        tilesPlatz = int(saetze.size());
        // Gone before the bytes are taken, which would otherwise lie beside them: a tile read later (the reload)
        // reads its pictures again.
        tiles->quellBilder.clear();
        saetze.push_back(tiles->NimmCache());
    }
    if (grafikOffen && grafik)
    {
        grafikPlatz = int(saetze.size());
        // Likewise: a graphic added later reads its source pictures again.
        grafik->quellBilder.clear();
        saetze.push_back(grafik->NimmCache());
        grafikIdBeimNehmen = grafik->naechsteGrafikId;
    }
    tilesOffen = grafikOffen = false;
    schreiber = std::make_unique<CacheSchreiber>(std::move(saetze));
}

bool InhalteLader::Pruefe()
{
    if (!schreiber || !schreiber->Fertig())
        return false;
    Uebernimm();
    return true;
}

void InhalteLader::WarteAufCaches()
{
    if (schreiber)
        Uebernimm();
}

void InhalteLader::Uebernimm()
{
    schreiber->Warte();
    const std::vector<bool> geschrieben = schreiber->Geschrieben();
    schreiber.reset();
    if (tilesPlatz >= 0 && geschrieben[size_t(tilesPlatz)] && tiles)
        tiles->LiesAtlantenAusDateien();
    if (grafikPlatz >= 0 && geschrieben[size_t(grafikPlatz)] && grafik &&
        grafik->naechsteGrafikId == grafikIdBeimNehmen)
        grafik->LiesAtlantenAusDateien();
    tilesPlatz = grafikPlatz = -1;
}

void InhalteLader::LadeNeu()
{
    // The reload writes what it reads; atlases half handed to the writer must not be handed over after it.
    schreiber.reset();
    tilesPlatz = grafikPlatz = -1;
    tilesOffen = grafikOffen = false;
    if (tiles)
    {
        gKonsole.Print("Reloading tiles graphics");
        LadeTiles(*tiles, true);
    }
    if (grafik)
    {
        gKonsole.Print("Reloading graphics");
        LadeGrafikenNeu(*grafik);
    }
}

void InhalteLader::LadeTiles(TileVerwaltung& tiles, bool erzwinge)
{
    if (!LiesTiles(tiles, erzwinge))
        tiles.SpeichereBinaer();
}

bool InhalteLader::LiesTiles(TileVerwaltung& tiles, bool erzwinge)
{
    tiles.Leere();
    // Only the time of "Tiles.defs" counts: the atlas files are written just before it.
    if (IstCacheAktuell("Tiles.defs", {"Tiles.xml"}, erzwinge))
    {
        if (LadeAusCache("TileVerwaltung::Laden()", "Tiles.xml", [&tiles] { tiles.LadeBinaer(); }))
            return true; // LadeBinaer compiled the scripts
        // Atlases read before the failure must not mix with the XML's graphics.
        tiles.Leere();
    }
    tiles.LiesXml(gDatenVerzeichnis + "Tiles.xml");
    // The cache path compiles in LadeBinaer; a cache that fails half-way ends here and compiles once.
    tiles.KompiliereSkripte();
    return false;
}

void InhalteLader::LadeGrafiken(GrafikVerwaltung& grafik, bool erzwinge)
{
    grafik.LeereAtlantenUndQuellen();
    if (IstCacheAktuell("Grafik.defs", {"Grafiken.xml", "Partikel.xml"}, erzwinge))
    {
        if (LadeAusCache("GrafikVerwaltung::Laden()", "Grafiken.xml", [&grafik] { grafik.LadeBinaer(); }))
            return;
        grafik.kontexte.clear();
    }
    grafik.LadeXml();
}

void InhalteLader::LadePartikel()
{
    PartikelVerwaltung::Leere();
    GrafikVerwaltung* grafik = gGrafikVerwaltung;
    if (grafik && grafik->ausCache)
    {
        if (LadeAusCache("PartikelVerwaltung::Laden()", "Partikel.xml", [] { PartikelVerwaltung::LadeBinaer(); }))
            return;
        PartikelVerwaltung::Leere();
        // The XML's particle graphics get ids after those of "Grafiken.xml", which the cached atlases
        // already hold under the same numbers: the graphics are read again with them.
        LadeGrafiken(*grafik, true);
    }
    PartikelVerwaltung::LadeXml();
    PartikelVerwaltung::SpeichereBinaer();
}

void InhalteLader::LadeGrafikenNeu(GrafikVerwaltung& grafik)
{
    if (PartikelVerwaltung::beendeLaufendeEffekte)
        PartikelVerwaltung::beendeLaufendeEffekte();
    std::error_code fehler;
    std::filesystem::remove(gDatenVerzeichnis + "Grafik.defs", fehler);
    LadeGrafiken(grafik, true);
    LadePartikel();
}
}
