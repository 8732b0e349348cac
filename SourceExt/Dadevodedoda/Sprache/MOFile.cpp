// MOFile.cpp -- reading, checking and hashed lookup of GNU gettext MO catalogues.
#include "Sprache/MOFile.h"

#include <cstring>
#include <fstream>
#include <string>

#include "Kern/Quarn_Ausnahme.h"

namespace gnu_gettext
{
namespace
{
// Loads an MO catalogue whole into memory and finds translations through the hash table stored in
// the file. The constructor settles the byte order first, because every later word read depends on
// it, then reads the table positions and insists on a UTF-8 header. Lookups hash the key, probe
// the table and return pointers into the loaded data, so results live only as long as the object
// and its buffer.
constexpr uint32_t MagieLE = 0x950412DE;
constexpr uint32_t MagieBE = 0xDE120495;
constexpr const char* Funktion = "gnu_gettext::MOFile";
} // namespace

MOFile::MOFile(const std::filesystem::path& pfad)
{
    std::ifstream datei(pfad, std::ios::binary);
    if (!datei)
        return;
    unsigned char magie[4] = {};
    if (!datei.read(reinterpret_cast<char*>(magie), 4))
        QUARN_MELDE_UND_WIRF("Invalid file format", Funktion);
    // Assembled as little-endian whatever the host, so nativ means "the file is little-endian",
    // not "same order as this machine".
    const uint32_t wert = magie[0] | (magie[1] << 8) | (magie[2] << 16) | (uint32_t(magie[3]) << 24);
    if (wert != MagieLE && wert != MagieBE)
        QUARN_MELDE_UND_WIRF("Invalid file format", Funktion);
    nativ = wert == MagieLE;

    datei.seekg(0, std::ios::end);
    const std::streamoff ende = datei.tellg();
    if (ende < 0)
        QUARN_MELDE_UND_WIRF("Wrong file object", Funktion);
    // Offsets in the file are 32-bit; real catalogues are a few hundred kilobytes, so anything beyond
    // 64 MiB is refused before it is read into memory.
    if (static_cast<uint64_t>(ende) > (64ull << 20))
        QUARN_MELDE_UND_WIRF("Bad mo-file format", Funktion);
    groesse = static_cast<uint32_t>(ende);
    // One zero byte more than the file, so string functions stop inside the buffer.
    std::vector<char> puffer(static_cast<size_t>(groesse) + 1, 0);
    datei.seekg(0);
    if (!datei.read(puffer.data(), groesse))
        QUARN_MELDE_UND_WIRF("Failed to read file", Funktion);
    daten = std::move(puffer);

    // The fixed header is seven 32-bit words; the last one read below occupies bytes 24 to 27.
    if (groesse < 28)
    {
        daten.clear();
        QUARN_MELDE_UND_WIRF("Bad mo-file format", Funktion);
    }
    anzahl = LiesWort(8);
    idTabelle = LiesWort(12);
    uebersetzungsTabelle = LiesWort(16);
    hashGroesse = LiesWort(20);
    hashTabelle = LiesWort(24);
    // A table of two entries makes the probing step divide by zero.
    if (hashGroesse == 2)
    {
        daten.clear();
        QUARN_MELDE_UND_WIRF("Bad mo-file format", Funktion);
    }

    try
    {
        const auto [anfang, schluss] = LiesString(uebersetzungsTabelle, 0);
        (void)schluss;
        // The header ends at its NUL; the key values never run past it.
        const std::string kopf(anfang);
        auto wertVon = [&](const char* schluessel, const char* trenner) {
            const size_t stelle = kopf.find(schluessel);
            if (stelle == std::string::npos)
                return std::string();
            const size_t start = stelle + std::strlen(schluessel);
            // If no separator follows, the count is huge and substr stops at the end of the
            // header.
            return kopf.substr(start, kopf.find_first_of(trenner, start) - start);
        };
        // "charset=UTF-8" followed by a line break gives "utf-8" after lowering; a missing charset
        // gives an empty text and is refused.
        std::string zeichensatz = wertVon("charset=", " \r\n;");
        for (char& c : zeichensatz)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        if (zeichensatz != "utf-8")
            QUARN_MELDE_UND_WIRF("Invalid mo-format, encoding is not specified", Funktion);
    }
    catch (...)
    {
        daten.clear();
        throw;
    }
}

uint32_t MOFile::LiesWort(uint64_t position) const
{
    // The position is 64-bit, so sums of 32-bit file values do not wrap past this check.
    if (position + 4 > groesse)
        QUARN_MELDE_UND_WIRF("Bad mo-file format", Funktion);
    const auto* b = reinterpret_cast<const unsigned char*>(daten.data() + position);
    if (nativ)
        return b[0] | (b[1] << 8) | (b[2] << 16) | (uint32_t(b[3]) << 24);
    return (uint32_t(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
}

std::pair<const char*, const char*> MOFile::LiesString(uint32_t tabelle, uint32_t nummer) const
{
    // Each table entry is 8 bytes, length then offset: entry 3 of a table at 28 has its length at
    // 52 and its offset at 56.
    const uint64_t eintrag = uint64_t(tabelle) + 8ull * nummer;
    const uint32_t laenge = LiesWort(eintrag);
    const uint32_t versatz = LiesWort(eintrag + 4);
    // The end must lie strictly inside the file, leaving room for the byte behind the string.
    if (versatz >= groesse || uint64_t(versatz) + laenge >= groesse)
        QUARN_MELDE_UND_WIRF("Bad mo-file format", Funktion);
    return {daten.data() + versatz, daten.data() + versatz + laenge};
}

std::pair<const char*, const char*> MOFile::Kopf() const
{
    if (daten.empty())
        return {nullptr, nullptr};
    return LiesString(uebersetzungsTabelle, 0);
}

std::pair<const char*, const char*> MOFile::Finde(const char* kontext, const char* id) const
{
    if (!kontext)
        return FindeSchluessel(id);
    std::string schluessel = std::string(kontext) + '\x04' + id;
    return FindeSchluessel(schluessel.c_str());
}

// Open addressing with double hashing. For "ab" the hash is 97 * 16 + 98 = 1650; with 7 slots
// probing starts at 5 and steps by 1 + 1650 % 5 = 1, visiting 5, 6, 0 and so on.
std::pair<const char*, const char*> MOFile::FindeSchluessel(const char* schluessel) const
{
    if (daten.empty() || hashGroesse == 0 || !schluessel)
        return {nullptr, nullptr};
    uint32_t h = 0;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(schluessel); *c; ++c)
    {
        h = (h << 4) + *c;
        const uint32_t g = h & 0xF0000000u;
        // Folds the top four bits back into bits 4 to 7 and clears them, so the next shift loses
        // nothing.
        if (g)
            h = h ^ (g >> 24) ^ g;
    }
    const uint32_t erster = h % hashGroesse;
    const uint32_t schritt = 1 + h % (hashGroesse - 2);
    uint32_t index = erster;
    do
    {
        const uint32_t eintrag = LiesWort(uint64_t(hashTabelle) + 4ull * index);
        // Slots hold the string number plus one; zero marks a free slot, which proves the key
        // absent.
        if (eintrag == 0)
            return {nullptr, nullptr};
        const uint32_t nummer = eintrag - 1;
        // A plural entry stores singular and plural separated by a NUL, so the comparison sees
        // only the singular.
        const uint32_t idVersatz = LiesString(idTabelle, nummer).first - daten.data();
        // The data ends with a NUL, so the comparison never leaves the buffer.
        if (std::strcmp(daten.data() + idVersatz, schluessel) == 0)
            return LiesString(uebersetzungsTabelle, nummer);
        index = static_cast<uint32_t>((uint64_t(index) + schritt) % hashGroesse);
    } while (index != erster);
    // Back at the first slot: the probe cycle is exhausted.
    return {nullptr, nullptr};
}
} // namespace gnu_gettext
