// CacheSiegel.cpp -- sizes and CRC-32 sums of a cache's files, and one over its record.
#include "Inhalte/CacheSiegel.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSpeicher.h"
#include "Speicher/TSpeicherPacken.h"

namespace Logik
{
namespace
{
constexpr uint32_t SIGL = SegmentKennung("SIGL");
constexpr const char* Funktion = "Logik::CacheSiegel::Pruefe";

// What tells an edited picture: its size and its last-write time. Reading every picture for a sum at each start
// would cost what the cache saves.
bool Stempel(const std::string& datei, uint64_t& groesse, int64_t& zeit)
{
    std::error_code fehler;
    groesse = std::filesystem::file_size(datei, fehler);
    if (fehler)
        return false;
    zeit = int64_t(std::filesystem::last_write_time(datei, fehler).time_since_epoch().count());
    return !fehler;
}

[[noreturn]] void Beschaedigt(const std::string& datei)
{
    QUARN_WIRF(FormatiereMeldung("\"%s\" beschädigt", datei.c_str()), Funktion);
}

// Size and CRC-32 of a file, read in pieces through one buffer: the atlas files run to megabytes, and fresh
// memory for each of them costs more than the sum.
bool Summiere(const std::string& datei, std::vector<uint8_t>& puffer, uint64_t& groesse, uint32_t& summe)
{
    std::FILE* f = std::fopen(datei.c_str(), "rb");
    if (!f)
        return false;
    puffer.resize(1u << 20);
    summe = 0;
    groesse = 0;
    size_t n;
    while ((n = std::fread(puffer.data(), 1, puffer.size(), f)) > 0)
    {
        summe = ZLib_Pruefsumme(puffer.data(), n, summe);
        groesse += n;
    }
    const bool gelesen = !std::ferror(f);
    std::fclose(f);
    return gelesen;
}
}

bool CacheSiegel::Haenge(TSpeicher& satz, const std::vector<std::string>& dateien,
                         const std::vector<std::string>& quellen)
{
    const uint32_t anfang = satz.GetPosition();
    satz.SchreibeUInt(SIGL);
    std::vector<uint8_t> puffer;
    for (const std::string& datei : dateien)
    {
        uint64_t groesse = 0;
        uint32_t summe = 0;
        if (!Summiere(datei, puffer, groesse, summe))
            return false;
        satz.SchreibeUInt64(groesse);
        satz.SchreibeUInt(summe);
    }
    satz.SchreibeUInt(uint32_t(quellen.size()));
    for (const std::string& quelle : quellen)
    {
        uint64_t groesse = 0;
        int64_t zeit = 0;
        if (!Stempel(quelle, groesse, zeit))
            return false;
        satz.SchreibeUInt(uint32_t(quelle.size()));
        satz.SchreibeDaten(quelle.data(), uint32_t(quelle.size()));
        satz.SchreibeUInt64(groesse);
        satz.SchreibeUInt64(uint64_t(zeit));
    }
    // The seal's own length, so that a reader finds its start from the end.
    satz.SchreibeUInt(satz.GetPosition() - anfang);
    const uint32_t bisHier = satz.GetPosition();
    satz.SchreibeUInt(ZLib_Pruefsumme(satz.GetDaten(), bisHier));
    return true;
}

void CacheSiegel::Pruefe(TSpeicher& satz, const std::string& satzDatei, const std::vector<std::string>& dateien)
{
    const uint32_t gesamt = satz.GetGroesse();
    // A record written before it carried this seal reads as damaged too: the XML then writes it anew.
    if (gesamt < 8)
        Beschaedigt(satzDatei);
    satz.SetPosition(gesamt - 4);
    if (satz.LiesUInt() != ZLib_Pruefsumme(satz.GetDaten(), gesamt - 4))
        Beschaedigt(satzDatei);
    const uint32_t ende = gesamt - 8;
    satz.SetPosition(ende);
    const uint32_t laenge = satz.LiesUInt();
    if (laenge > ende || laenge < 4 + 12 * dateien.size() + 4)
        Beschaedigt(satzDatei);
    const uint32_t anfang = ende - laenge;
    satz.SetPosition(anfang);
    if (satz.LiesUInt() != SIGL)
        Beschaedigt(satzDatei);
    std::vector<uint8_t> puffer;
    for (const std::string& datei : dateien)
    {
        const uint64_t groesse = satz.LiesUInt64();
        const uint32_t summe = satz.LiesUInt();
        uint64_t istGroesse = 0;
        uint32_t istSumme = 0;
        if (!Summiere(datei, puffer, istGroesse, istSumme))
            QUARN_WIRF(FormatiereMeldung("\"%s\" fehlt oder ist nicht lesbar", datei.c_str()), Funktion);
        if (istGroesse != groesse || istSumme != summe)
            Beschaedigt(datei);
    }
    const uint32_t quellen = satz.LiesUInt();
    for (uint32_t i = 0; i < quellen; ++i)
    {
        if (ende - satz.GetPosition() < 4)
            Beschaedigt(satzDatei);
        const uint32_t n = satz.LiesUInt();
        if (uint64_t(ende - satz.GetPosition()) < uint64_t(n) + 16)
            Beschaedigt(satzDatei);
        std::string quelle(n, '\0');
        satz.LiesDaten(quelle.data(), n);
        const uint64_t groesse = satz.LiesUInt64();
        const int64_t zeit = int64_t(satz.LiesUInt64());
        uint64_t istGroesse = 0;
        int64_t istZeit = 0;
        if (!Stempel(quelle, istGroesse, istZeit))
            QUARN_WIRF(FormatiereMeldung("\"%s\" fehlt oder ist nicht lesbar", quelle.c_str()), Funktion);
        if (istGroesse != groesse || istZeit != zeit)
            QUARN_WIRF(FormatiereMeldung("\"%s\" seit dem Zwischenspeicher geändert", quelle.c_str()), Funktion);
    }
    if (satz.GetPosition() != ende)
        Beschaedigt(satzDatei);
    satz.SetGroesse(anfang);
    satz.Zurueckspulen();
}
}
