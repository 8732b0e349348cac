// Katalog.h -- one language's message catalogue: the loaded MO file and its compiled plural expression.
#pragma once

#include <filesystem>
#include <memory>
#include <utility>

#include "Sprache/MOFile.h"
#include "Sprache/Pluralausdruck.h"

namespace gnu_gettext
{
class Katalog
{
public:
    // A file that cannot be opened gives a catalogue that finds nothing; a malformed file throws
    // Quarn_Ausnahme (after reporting it).
    explicit Katalog(const std::filesystem::path& pfad);

    // The translation [begin, end) of the id, or (null, null). Throws Quarn_Ausnahme on a broken hash table.
    std::pair<const char*, const char*> Finde(const char* kontext, const char* id) const;

    // Whether the file was opened: a catalogue made from a missing file finds nothing.
    bool IstGeoeffnet() const { return datei && datei->GetGeoeffnet(); }

    // The compiled "plural=" expression of the header; null when there is none or it does not compile.
    const std::shared_ptr<lambda::plural>& GetPlural() const { return plural; }

private:
    std::shared_ptr<MOFile> datei;
    std::shared_ptr<lambda::plural> plural;
};
} // namespace gnu_gettext
