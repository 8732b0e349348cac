// DatenNamen.cpp -- fuzz target: the door every file name a level gives passes (sounds, film pictures, masks,
// effects), on a folder of its own with files, links inside the folders, a loop, a dead link, and a file outside
// them. The first byte picks the data or the sound folder, the rest is the name. A name the door takes names a file
// in that folder, inside it, by the one name the file has; a plain name of a file there is never refused.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "DatenNamen.h"
#include "FuzzOrdner.h"
#include "Kern/Quarn_System.h"
#include "Logik.h"
#include "SkriptFuzzLog.h"

namespace fs = std::filesystem;

namespace
{
// The names of regular files as they lie, each with no link, "." or ".." in it.
const char* const Schlicht[2][3] = {{"a.png", "unter/b.png", "unter/tief/c.png"}, {"x.ogg", "Sprache/y.ogg", ""}};

void BereiteVor()
{
    static const bool bereit = [] {
        StarteFuzzLog();
        const fs::path o = FuzzOrdner() / "namen";
        for (const char* teil : {"Daten/unter/tief", "Sound/Sprache", "Privat"})
            fs::create_directories(o / teil);
        for (const char* datei :
             {"Daten/a.png", "Daten/unter/b.png", "Daten/unter/tief/c.png", "Sound/x.ogg", "Sound/Sprache/y.ogg",
              "Privat/geheim.ogg"})
            std::ofstream(o / datei) << "RIFF";
        fs::create_symlink("a.png", o / "Daten/verweis.png");
        fs::create_directory_symlink("unter", o / "Daten/u2");
        fs::create_directory_symlink("..", o / "Daten/unter/tief/hoch");
        fs::create_symlink("schleife", o / "Daten/schleife");
        fs::create_symlink("fehlt.png", o / "Daten/tot.png");
        fs::create_directory_symlink("Sprache", o / "Sound/spr");
        Logik::gDatenVerzeichnis = (o / "Daten").string() + "/";
        gSystem.anwendungsOrdner = o;
        return true;
    }();
    (void)bereit;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    if (groesse < 1 || groesse > 8192)
        return 0;
    BereiteVor();
    const auto art = daten[0] & 1 ? Logik::DatenOrdner::Sound : Logik::DatenOrdner::Daten;
    const std::string name(reinterpret_cast<const char*>(daten + 1), groesse - 1);
    const std::optional<std::string> k = Logik::DatenNamen::Pruefe(art, name, nullptr);
    for (const char* schlicht : Schlicht[daten[0] & 1])
        if (*schlicht && name == schlicht && k != std::string(schlicht))
            __builtin_trap();
    if (!k)
        return 0;
    const fs::path ordner = Logik::DatenNamen::Ordner(art);
    std::error_code fehler;
    if (k->empty() || fs::path(*k).is_absolute() || !fs::is_regular_file(ordner / *k, fehler))
        __builtin_trap();
    // Inside the folder: its links all point inside it.
    const std::string wurzel = fs::canonical(ordner).string() + "/";
    const std::string echt = fs::canonical(ordner / *k, fehler).string();
    if (fehler || echt.compare(0, wurzel.size(), wurzel) != 0)
        __builtin_trap();
    // One file, one name, whichever name reached it.
    static std::map<std::string, std::string> namen;
    const auto [eintrag, neu] = namen.emplace(echt, *k);
    if (!neu && eintrag->second != *k)
        __builtin_trap();
    return 0;
}
