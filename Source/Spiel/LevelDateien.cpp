// LevelDateien.cpp -- listing level files by prefix.
#include "LevelDateien.h"

#include <filesystem>
#include <system_error>

#include "Logik.h"

namespace Spiel
{
// Walks the data directory one level deep, or the working directory when gDatenVerzeichnis is
// empty, and collects the level names that pass the filters. A failure to open the directory or to
// step on throws, so a caller does not get a partial list.
std::vector<std::string> SucheLevelDateien(const std::string& praefix)
{
    namespace fs = std::filesystem;
    const fs::path ordner = Logik::gDatenVerzeichnis.empty() ? fs::path(".") : fs::path(Logik::gDatenVerzeichnis);
    std::error_code fehler;
    fs::directory_iterator it(ordner, fehler);
    if (fehler)
        throw fs::filesystem_error("directory_iterator::directory_iterator", ordner, fehler);

    std::vector<std::string> namen;
    while (it != fs::directory_iterator())
    {
        // The type query has its own error code: an entry whose type cannot be read counts as not
        // regular and is skipped without ending the walk.
        std::error_code artFehler;
        const fs::path& pfad = it->path();
        const std::string name = pfad.filename().string();
        if (it->is_regular_file(artFehler) && name.starts_with(praefix) && pfad.extension() == ".lvl" &&
            name.find("_Autosave") == std::string::npos && name.find("_backup") == std::string::npos)
            namen.push_back(name);
        it.increment(fehler);
        if (fehler)
            throw fs::filesystem_error("directory_iterator::operator++", ordner, fehler);
    }
    return namen;
}
}
