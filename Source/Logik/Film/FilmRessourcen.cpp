// FilmRessourcen.cpp -- the film image cache and the loading of a picture into an atlas of its own.
#include "Film/FilmRessourcen.h"

#include <algorithm>
#include <filesystem>

#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Logik.h"
#include "Skript/LevelKontingent.h"
#include "Skript/SkriptVerwaltung.h"
#include "Welt/Welt.h"

namespace Logik
{
FilmRessourcen* gFilmRessourcen = nullptr;

namespace
{
// Names are compared exactly, and a name in this list is what makes a picture stay for as long as
// the cache lives.
const char* const kVorrat[] =
    {"linse.png",           "dia_hinten.png",      "dia_hinten_leer.png",   "film_texthintergrund.png",
     "sprecher_quenna.png", "sprecher_fahrer.png", "sprecher_brodek.png",   "sprecher_mann.png",
     "sprecher_vell.png",   "sprecher_tavo.png",   "sprecher_waffentyp.png"};
}

FilmRessourcen::FilmRessourcen() = default;

FilmRessourcen::~FilmRessourcen() = default;

std::unique_ptr<Quarn_ZeichenAtlas> FilmRessourcen::LadeAtlas(const std::string& datei)
{
    Quarn_Bild bild;
    if (!bild.LadeBildAusDatei(gDatenVerzeichnis + datei))
        return nullptr;
    // The side is the larger dimension, so the picture fits whole from the corner 0, 0: one of 640
    // by 480 gets a side of 640.
    auto atlas = std::make_unique<Quarn_ZeichenAtlas>(std::max(bild.breite, bild.hoehe), 0u, 20u, 20u);
    atlas->liste.zentriert = true;
    atlas->AddGrafik(0, bild, 0, 0, bild.breite, bild.hoehe);
    return atlas;
}

std::shared_ptr<Quarn_ZeichenAtlas> FilmRessourcen::Finde(const std::string& datei)
{
    // An entry may hold null from an earlier failure; it is returned as it is and the file is not
    // tried again.
    if (const auto it = vorrat.find(datei); it != vorrat.end())
        return it->second;
    if (std::find(std::begin(kVorrat), std::end(kVorrat), datei) == std::end(kVorrat))
        return nullptr;
    // The index creates the null entry before loading, so a missing or unreadable picture leaves
    // its mark.
    std::shared_ptr<Quarn_ZeichenAtlas>& atlas = vorrat[datei];
    std::error_code fehler;
    // With the error code exists does not throw; an error counts as a missing file.
    if (std::filesystem::exists(gDatenVerzeichnis + datei, fehler))
        atlas = LadeAtlas(datei);
    return atlas;
}

std::shared_ptr<Quarn_ZeichenAtlas> FilmRessourcen::HoleBild(const std::string& datei)
{
    if (std::shared_ptr<Quarn_ZeichenAtlas> atlas = Finde(datei))
        return atlas;
    // For a new name the index adds an empty weak pointer, which counts as expired and goes in the
    // sweep below.
    if (std::shared_ptr<Quarn_ZeichenAtlas> atlas = geteilt[datei].lock())
        return atlas;
    // Entries of pictures nobody shows any more go before the new one comes.
    std::erase_if(geteilt, [](const auto& eintrag) { return eintrag.second.expired(); });
    std::shared_ptr<Quarn_ZeichenAtlas> atlas = LadeAtlas(datei);
    // Only a success is entered, so a picture that failed is tried again at the next request. The
    // weak pointer leaves ownership with the callers.
    if (atlas)
        geteilt[datei] = atlas;
    return atlas;
}

std::shared_ptr<Quarn_ZeichenAtlas> FilmRessourcen::Hole(const std::string& datei)
{
    if (gFilmRessourcen)
        return gFilmRessourcen->HoleBild(datei);
    return LadeAtlas(datei);
}

uint64_t FilmRessourcen::Bytes(const Quarn_ZeichenAtlas* atlas)
{
    // Four bytes a pixel: 512 by 512 makes 1048576. Widening before the multiplication keeps the
    // product from overflowing 32 bits.
    return atlas ? uint64_t(atlas->bild.breite) * uint64_t(atlas->bild.hoehe) * 4u : 0u;
}

std::shared_ptr<Quarn_ZeichenAtlas> FilmRessourcen::HoleFuerLevel(const std::string& datei, Welt* level, bool& wartet)
{
    wartet = false;
    if (!level)
        return Hole(datei);
    std::map<std::string, std::shared_ptr<Quarn_ZeichenAtlas>>* bilder = nullptr;
    if (gFilmRessourcen)
    {
        if (std::shared_ptr<Quarn_ZeichenAtlas> atlas = gFilmRessourcen->Finde(datei))
            return atlas;
        // The index creates the level's map at its first request.
        bilder = &gFilmRessourcen->levelBilder[level->laufNummer];
        if (const auto it = bilder->find(datei); it != bilder->end())
            return it->second;
    }
    // Asked only after both lookups have missed, so a picture already held uses up none of the
    // level's allowance.
    if (!LevelKontingent::Einlass(*level, {LevelKontingent::Art::Datei}))
    {
        // Nothing is entered for the name, so a call in a later frame asks again.
        wartet = true;
        return nullptr;
    }
    std::shared_ptr<Quarn_ZeichenAtlas> atlas;
    {
        // Reading and decoding the picture is the level's work: its frame pays for it, not the run that named it.
        const SkriptVerwaltung::FuerDasSpiel spiel;
        const SkriptVerwaltung::ZeitDesLevels zeit;
        // Both guards last only for this block, so the bookkeeping below runs outside them.
        atlas = LadeAtlas(datei);
    }
    if (bilder)
    {
        // A null is entered too, which limits a failing picture to one try per level; it is
        // reported with 0 bytes.
        bilder->emplace(datei, atlas);
        LevelKontingent::DateiKommt(*level, Bytes(atlas.get()));
    }
    return atlas;
}

// Drops only the cache's share: an atlas that an element still holds lives on. An unknown number
// changes nothing.
void FilmRessourcen::GibLevelFrei(uint64_t laufNummer) { levelBilder.erase(laufNummer); }
}
