// DatenNamen.cpp -- fuzz target: the door every file name a level gives passes (sounds, music, film pictures, masks,
// effects), on a folder of its own with files, links inside the folders, a loop, a dead link, music files, and beside
// the folders files of the same names as inside them. The first byte picks the folder kind (bit 0: the sound folder,
// bit 1: its music) and whether a level asks (bit 2); the rest are names, parted by the byte 0xFF. In a name the byte
// 0xFE puts the byte after it as it is, and any other byte is a path part of the table below, so that the fuzzer
// builds escapes from parts ("../a.png", "unter/tief/hoch/../../x.ogg") without being shown one. A name the door takes
// names a file in that folder, inside it, by the one name the file has, and music only as a music file of the
// folder's top; a plain name of a file there is never refused; whether a level asks changes no answer; a level's
// lines stay within its bound.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DatenNamen.h"
#include "FuzzOrdner.h"
#include "Kern/Quarn_System.h"
#include "Logik.h"
#include "SkriptFuzzLog.h"
#include "Welt/Welt.h"

namespace fs = std::filesystem;

namespace
{
using Logik::DatenOrdner;

// The parts a name is built of: the ways up and out, the folders and links inside, the outside folder, the files.
const char* const Teile[] = {
    "../",    "./",       "/",           "unter/",     "tief/",   "hoch/",       "u2/",
    "spr/",   "Sprache/", "Privat/",     "geheim.ogg", "a.png",   "unter/b.png", "c.png",
    "x.ogg",  "y.ogg",    "verweis.png", "schleife",   "tot.png", "musik_x.ogg", "musik_verweis.ogg",
    "musik_", ".ogg",     "..",          ".",          "Daten/",  "Sound/",      "namen/",
    "//",
};
constexpr uint8_t AnzahlTeile = sizeof(Teile) / sizeof(Teile[0]);
constexpr uint8_t Trenner = 0xFF, Woertlich = 0xFE;

// The names of regular files as they lie, each with no link, "." or ".." in it, by folder kind.
const std::vector<std::string> Schlicht[3] = {
    {"a.png", "unter/b.png", "unter/tief/c.png"},
    {"x.ogg", "Sprache/y.ogg", "musik_x.ogg"},
    {"musik_x.ogg"},
};

// The real paths of the sound folder's music: its top's "musik_*.ogg" entries, a link followed.
std::set<std::string> gMusik;

void BereiteVor()
{
    static const bool bereit = [] {
        StarteFuzzLog();
        const fs::path o = FuzzOrdner() / "namen";
        for (const char* teil : {"Daten/unter/tief", "Sound/Sprache", "Privat"})
            fs::create_directories(o / teil);
        for (const char* datei :
             {"Daten/a.png", "Daten/unter/b.png", "Daten/unter/tief/c.png", "Sound/x.ogg", "Sound/Sprache/y.ogg",
              "Sound/musik_x.ogg", "a.png", "x.ogg", "musik_x.ogg", "Privat/geheim.ogg", "Privat/musik_geheim.ogg"})
            std::ofstream(o / datei) << "RIFF";
        fs::create_symlink("a.png", o / "Daten/verweis.png");
        fs::create_directory_symlink("unter", o / "Daten/u2");
        fs::create_directory_symlink("..", o / "Daten/unter/tief/hoch");
        fs::create_symlink("schleife", o / "Daten/schleife");
        fs::create_symlink("fehlt.png", o / "Daten/tot.png");
        fs::create_directory_symlink("Sprache", o / "Sound/spr");
        fs::create_symlink("Sprache/y.ogg", o / "Sound/musik_verweis.ogg");
        Logik::gDatenVerzeichnis = (o / "Daten").string() + "/";
        gSystem.anwendungsOrdner = o;
        for (const char* musik : {"Sound/musik_x.ogg", "Sound/musik_verweis.ogg"})
            gMusik.insert(fs::canonical(o / musik).string());
        return true;
    }();
    (void)bereit;
}

// The names of the input after its first byte.
std::vector<std::string> Namen(const uint8_t* daten, size_t groesse)
{
    std::vector<std::string> namen(1);
    for (size_t i = 0; i < groesse; ++i)
    {
        if (daten[i] == Trenner)
            namen.emplace_back();
        else if (daten[i] == Woertlich)
        {
            if (++i < groesse)
                namen.back() += char(daten[i]);
        }
        else
            namen.back() += Teile[daten[i] % AnzahlTeile];
    }
    return namen;
}

// Traps unless a name the door took is a file inside its folder, music a music file, and the file's only name.
void PruefeGenommen(DatenOrdner art, const std::string& k, const std::string& name, const Logik::Welt* level)
{
    const fs::path ordner = Logik::DatenNamen::Ordner(art);
    std::error_code fehler;
    if (k.empty() || fs::path(k).is_absolute() || !fs::is_regular_file(ordner / k, fehler))
        __builtin_trap();
    // Inside the folder: its links all point inside it.
    const std::string wurzel = fs::canonical(ordner).string() + "/";
    const std::string echt = fs::canonical(ordner / k, fehler).string();
    if (fehler || echt.compare(0, wurzel.size(), wurzel) != 0)
        __builtin_trap();
    // One file, one name, whichever name and kind reached it.
    static std::map<std::string, std::string> namen;
    const auto [eintrag, neu] = namen.emplace(echt, k);
    if (!neu && eintrag->second != k)
        __builtin_trap();
    if (art == DatenOrdner::Musik)
    {
        // Music is a music file of the folder's top, and the same file as a sound.
        if (!gMusik.count(echt) || Logik::DatenNamen::Pruefe(DatenOrdner::Sound, name, level) != k)
            __builtin_trap();
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    if (groesse < 1 || groesse > 8192)
        return 0;
    BereiteVor();
    const DatenOrdner art = daten[0] & 2 ? DatenOrdner::Musik : daten[0] & 1 ? DatenOrdner::Sound : DatenOrdner::Daten;
    const std::vector<std::string>& schlicht = Schlicht[art == DatenOrdner::Musik ? 2 : daten[0] & 1];
    std::unique_ptr<Logik::Welt> level;
    if (daten[0] & 4)
    {
        level = std::make_unique<Logik::Welt>();
        level->name = "FUZZ";
    }
    for (const std::string& name : Namen(daten + 1, groesse - 1))
    {
        const std::optional<std::string> k = Logik::DatenNamen::Pruefe(art, name, level.get());
        for (const std::string& s : schlicht)
            if (name == s && k != s)
                __builtin_trap();
        // A level's name is judged as the game's own: asking again, or without the level, gives the same answer.
        if (level && (Logik::DatenNamen::Pruefe(art, name, level.get()) != k ||
                      Logik::DatenNamen::Pruefe(art, name, nullptr) != k))
            __builtin_trap();
        if (k)
            PruefeGenommen(art, *k, name, level.get());
    }
    if (level)
    {
        // Its lines stay within the bound, the last one saying that the rest are only counted.
        if (Logik::DatenNamen::Zeilen(level->laufNummer) > Logik::DatenNamen::MaxZeilenJeLevel + 1)
            __builtin_trap();
        Logik::DatenNamen::LevelEndet(level->laufNummer);
    }
    return 0;
}
