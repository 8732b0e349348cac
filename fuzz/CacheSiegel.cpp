// CacheSiegel.cpp -- fuzz target: the seal at the end of a cache record (Grafik.defs, Tiles.defs, Partikel.defs),
// checked against atlas files and source pictures on disk. The input is the record without its last four bytes:
// the target appends the record's CRC-32, so that mutations reach the seal's reader instead of its first check.
// The first byte says how many of the two atlas files the cache names. A seal that is accepted must be the very
// seal the game writes for those files and pictures.
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Inhalte/CacheSiegel.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Speicher/TSpeicher.h"
#include "Speicher/TSpeicherPacken.h"

namespace
{
// One fixed folder, so that the corpus's records can name its files: each file is written once with a fixed
// content and a fixed last-write time, by a rename, so that targets running side by side never see one half made.
const std::filesystem::path Ordner = "/tmp/tellwick-fuzz-siegel";

void Lege(const std::string& name, const std::string& inhalt)
{
    const std::filesystem::path ziel = Ordner / name;
    std::error_code fehler;
    // 2020-01-01 in the file clock of the standard library the game is built with.
    const std::filesystem::file_time_type zeit{std::chrono::seconds(int64_t(1577836800) - int64_t(6437664000))};
    if (std::filesystem::file_size(ziel, fehler) == inhalt.size() && !fehler &&
        std::filesystem::last_write_time(ziel, fehler) == zeit && !fehler)
        return;
    const std::filesystem::path neu = Ordner / (name + "." + std::to_string(::getpid()));
    {
        std::ofstream datei(neu, std::ios::binary);
        datei << inhalt;
    }
    std::filesystem::last_write_time(neu, zeit, fehler);
    std::filesystem::rename(neu, ziel, fehler);
}

const std::vector<std::string>& Dateien()
{
    static const std::vector<std::string> dateien = [] {
        std::filesystem::create_directories(Ordner);
        Lege("a.bgfx", "Atlas eins\n");
        Lege("b.bgfx", std::string(300, 'b'));
        Lege("q0.png", "Bild null");
        Lege("q1.png", std::string(77, 'q'));
        return std::vector<std::string>{(Ordner / "a.bgfx").string(), (Ordner / "b.bgfx").string()};
    }();
    return dateien;
}

uint32_t LiesBE(const uint8_t* p, size_t stelle)
{
    return uint32_t(p[stelle]) << 24 | uint32_t(p[stelle + 1]) << 16 | uint32_t(p[stelle + 2]) << 8 | p[stelle + 3];
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    if (groesse < 1 || groesse > (1u << 16))
        return 0;
    const std::vector<std::string> dateien(Dateien().begin(), Dateien().begin() + daten[0] % 3);
    const uint8_t* satzDaten = daten + 1;
    const uint32_t laenge = uint32_t(groesse - 1);
    TSpeicher satz;
    satz.SchreibeDaten(satzDaten, laenge);
    satz.SchreibeUInt(ZLib_Pruefsumme(satzDaten, laenge));
    satz.Zurueckspulen();
    try
    {
        Logik::CacheSiegel::Pruefe(satz, "fuzz.defs", dateien);
    }
    catch (const Quarn_Ausnahme&)
    {
        return 0;
    }
    // Accepted: the record now ends before its seal (SIGL, a sum per file, the picture count, the seal's length)
    // and is read from its start.
    const uint32_t anfang = satz.GetGroesse();
    if (satz.GetPosition() != 0 || uint64_t(anfang) + 12 + 12 * dateien.size() > laenge)
        __builtin_trap();
    // The pictures it names, read past the files' sums; the seal is whole, so each length lies within it.
    std::vector<std::string> quellen;
    size_t stelle = anfang + 4 + 12 * dateien.size();
    const uint32_t anzahl = LiesBE(satzDaten, stelle);
    stelle += 4;
    for (uint32_t i = 0; i < anzahl; ++i)
    {
        const uint32_t n = LiesBE(satzDaten, stelle);
        quellen.emplace_back(reinterpret_cast<const char*>(satzDaten) + stelle + 4, n);
        stelle += 4 + n + 16;
    }
    // Sealed again for the same files and pictures, the same body gets the same bytes.
    TSpeicher neu;
    neu.SchreibeDaten(satzDaten, anfang);
    if (!Logik::CacheSiegel::Haenge(neu, dateien, quellen))
        __builtin_trap();
    if (neu.GetGroesse() != laenge + 4 || std::memcmp(neu.GetDaten(), satzDaten, laenge) != 0)
        __builtin_trap();
    return 0;
}
