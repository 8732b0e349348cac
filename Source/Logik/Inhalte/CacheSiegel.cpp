// CacheSiegel.cpp -- sizes and CRC-32 sums of a cache's files, and one over its record.
#include "Inhalte/CacheSiegel.h"

#include <cstdio>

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

uint32_t Groesse(size_t dateien) { return uint32_t(4 + 12 * dateien + 4); }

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

bool CacheSiegel::Haenge(TSpeicher& satz, const std::vector<std::string>& dateien)
{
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
    const uint32_t bisHier = satz.GetPosition();
    satz.SchreibeUInt(ZLib_Pruefsumme(satz.GetDaten(), bisHier));
    return true;
}

void CacheSiegel::Pruefe(TSpeicher& satz, const std::string& satzDatei, const std::vector<std::string>& dateien)
{
    const uint32_t gesamt = satz.GetGroesse(), siegel = Groesse(dateien.size());
    // A record written before it carried a seal reads as damaged too: the XML then writes it anew.
    if (gesamt < siegel)
        QUARN_WIRF(FormatiereMeldung("\"%s\" beschädigt", satzDatei.c_str()), Funktion);
    satz.SetPosition(gesamt - 4);
    if (satz.LiesUInt() != ZLib_Pruefsumme(satz.GetDaten(), gesamt - 4))
        QUARN_WIRF(FormatiereMeldung("\"%s\" beschädigt", satzDatei.c_str()), Funktion);
    satz.SetPosition(gesamt - siegel);
    if (satz.LiesUInt() != SIGL)
        QUARN_WIRF(FormatiereMeldung("\"%s\" beschädigt", satzDatei.c_str()), Funktion);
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
            QUARN_WIRF(FormatiereMeldung("\"%s\" beschädigt", datei.c_str()), Funktion);
    }
    satz.SetGroesse(gesamt - siegel);
    satz.Zurueckspulen();
}
}
