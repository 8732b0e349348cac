// KatalogHilfe.h -- builds MO catalogues with gettext's msgfmt for the catalogue and localisation tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct PoEintrag
{
    std::string id;
    std::string text;
};

// Writes a .po file with the given charset and plural header and compiles it with msgfmt and the given
// extra options (e.g. "--no-hash", "--endianness=big"). Returns false when msgfmt failed.
bool ErzeugeKatalog(const std::filesystem::path& ziel, const std::vector<PoEintrag>& eintraege,
                    const std::string& zusatz = "", const std::string& zeichensatz = "UTF-8",
                    const std::string& plural = "nplurals=2; plural=n != 1;");
