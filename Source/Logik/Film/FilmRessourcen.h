// FilmRessourcen.h -- the film image cache: pictures films show again and again, loaded once for the whole run.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

class Quarn_ZeichenAtlas;

namespace Logik
{
class Welt;

// The kept pictures (the lens, slide backgrounds, the subtitle panel and the speaker portraits) are loaded by
// the first element that shows one and then stay for the whole run: the menu shows none of them, and a run
// that plays no film never holds them. Any other picture a film element loads is shared by every element that
// shows it at the same time and released with the last of them, but for the pictures a level's films name (through
// the door of names, DatenNamen.h): those the level holds until it ends, so that a film showing one again and again
// loads it once, counted in the level's ledger. File names are relative to the data directory and case-sensitive.
// Main thread only; made by the logic layer's start-up after the graphics, destroyed at its shutdown.
class FilmRessourcen
{
public:
    FilmRessourcen();
    ~FilmRessourcen();
    FilmRessourcen(const FilmRessourcen&) = delete;
    FilmRessourcen& operator=(const FilmRessourcen&) = delete;

    // The kept atlas of exactly that name, loaded by the first call that asks for it; null for any other name
    // and for a kept picture that is missing (left out without a word: the element asking for it loads it
    // itself and fails the same way, logged by the image loader) or does not load (logged by the image loader).
    // Either is tried once.
    std::shared_ptr<Quarn_ZeichenAtlas> Finde(const std::string& datei);
    // The preloaded atlas, else the one another element shows now, else a newly loaded one; null when the
    // picture does not load.
    std::shared_ptr<Quarn_ZeichenAtlas> HoleBild(const std::string& datei);

    // The whole picture as graphic 0 of a new atlas whose side is the larger of its width and height, with a
    // sprite list and drawer for 20 sprites; null (logged by the image loader) when it does not load.
    static std::unique_ptr<Quarn_ZeichenAtlas> LadeAtlas(const std::string& datei);
    // Through the global cache when there is one, else loaded for the caller alone.
    static std::shared_ptr<Quarn_ZeichenAtlas> Hole(const std::string& datei);
    // A picture the playing level names, by the door's name for it: the kept one, else the one the level holds, else
    // loaded when the level's ledger allows one more file this frame (LevelKontingent::Art::Datei), its time charged to
    // the level's frame, and held for the level until it ends. `wartet` is set when it must wait for a later frame;
    // null without waiting: it does not load (tried once per level). Without a level it is shared as by HoleBild;
    // without the global cache it is loaded for the caller alone.
    static std::shared_ptr<Quarn_ZeichenAtlas> HoleFuerLevel(const std::string& datei, Welt* level, bool& wartet);
    // The level's world goes: the pictures held for it go as soon as no element shows them any more.
    void GibLevelFrei(uint64_t laufNummer);
    // The pixels an atlas holds, as a level's ledger counts them.
    static uint64_t Bytes(const Quarn_ZeichenAtlas* atlas);

private:
    // Every kept picture asked for so far; null for one that did not load.
    std::map<std::string, std::shared_ptr<Quarn_ZeichenAtlas>> vorrat;
    std::map<std::string, std::weak_ptr<Quarn_ZeichenAtlas>> geteilt;
    // By the level's run number; null for a picture that did not load.
    std::unordered_map<uint64_t, std::map<std::string, std::shared_ptr<Quarn_ZeichenAtlas>>> levelBilder;
};

// Null before the logic layer's start-up made it and after its shutdown.
extern FilmRessourcen* gFilmRessourcen;
}
