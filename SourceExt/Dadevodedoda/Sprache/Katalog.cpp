// Katalog.cpp -- loading a catalogue and its plural expression.
#include "Sprache/Katalog.h"

#include <string>

namespace gnu_gettext
{
// Loads the MO file, then cuts the plural expression out of its header and compiles it; lookups go
// straight to the file object.
Katalog::Katalog(const std::filesystem::path& pfad)
{
    auto geladen = std::make_shared<MOFile>(pfad);
    if (geladen->GetGeoeffnet())
    {
        const std::string kopf(geladen->Kopf().first);
        const size_t stelle = kopf.find("plural=");
        if (stelle != std::string::npos)
        {
            const size_t start = stelle + 7;
            // "nplurals=2; plural=n != 1;" yields "n != 1"; without a terminator the rest of the
            // header is taken.
            const std::string wert = kopf.substr(start, kopf.find_first_of("\r\n;", start) - start);
            if (!wert.empty())
                plural = lambda::compile(wert.c_str());
        }
    }
    datei = std::move(geladen);
}

std::pair<const char*, const char*> Katalog::Finde(const char* kontext, const char* id) const
{
    return datei->Finde(kontext, id);
}
} // namespace gnu_gettext
