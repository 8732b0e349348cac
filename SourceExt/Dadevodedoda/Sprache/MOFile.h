// MOFile.h -- one message catalogue file in the GNU gettext MO format, loaded whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

namespace gnu_gettext
{
class MOFile
{
public:
    // Loads and checks the file. A file that cannot be opened gives an empty catalogue (GetGeoeffnet false);
    // a malformed one is reported and thrown as Quarn_Ausnahme.
    explicit MOFile(const std::filesystem::path& pfad);

    // The translation of the id (with context: "context\x04id") as [begin, end) inside the data, followed by
    // a NUL; (null, null) when not found. Throws Quarn_Ausnahme when the hash table points outside the file.
    std::pair<const char*, const char*> Finde(const char* kontext, const char* id) const;

    // The header (translation of string 0); empty when the catalogue has no file.
    std::pair<const char*, const char*> Kopf() const;

    bool GetGeoeffnet() const { return !daten.empty(); }

private:
    uint32_t LiesWort(uint64_t position) const;
    std::pair<const char*, const char*> LiesString(uint32_t tabelle, uint32_t nummer) const;
    std::pair<const char*, const char*> FindeSchluessel(const char* schluessel) const;

    uint32_t idTabelle = 0;
    uint32_t uebersetzungsTabelle = 0;
    uint32_t hashGroesse = 0;
    uint32_t hashTabelle = 0;
    std::vector<char> daten;
    uint32_t groesse = 0;
    bool nativ = true;
    uint32_t anzahl = 0;
};
} // namespace gnu_gettext
