// FilmRessourcen.h -- the film image cache: pictures films show again and again, loaded once for the whole run.
#pragma once

#include <map>
#include <memory>
#include <string>

class Quarn_ZeichenAtlas;

namespace Logik
{
// The kept pictures (the lens, slide backgrounds, the subtitle panel and the speaker portraits) are loaded by
// the first element that shows one and then stay for the whole run: the menu shows none of them, and a run
// that plays no film never holds them. Any other picture a film element loads is shared by every element that
// shows it at the same time and released with the last of them. File names are relative to the data directory
// and case-sensitive. Main thread only; made by the logic layer's start-up after the graphics, destroyed at its
// shutdown.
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

private:
    // Every kept picture asked for so far; null for one that did not load.
    std::map<std::string, std::shared_ptr<Quarn_ZeichenAtlas>> vorrat;
    std::map<std::string, std::weak_ptr<Quarn_ZeichenAtlas>> geteilt;
};

// Null before the logic layer's start-up made it and after its shutdown.
extern FilmRessourcen* gFilmRessourcen;
}
