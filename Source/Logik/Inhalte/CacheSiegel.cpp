// CacheSiegel.cpp -- sizes and CRC-32 sums of a cache's files, and one over its record.
#include "Inhalte/CacheSiegel.h"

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
}

bool CacheSiegel::Haenge(TSpeicher& satz, const std::vector<std::string>& dateien)
{
    satz.SchreibeUInt(SIGL);
    for (const std::string& datei : dateien)
    {
        TSpeicher inhalt;
        if (!inhalt.LadeDatei(datei, 0))
            return false;
        satz.SchreibeUInt64(inhalt.GetGroesse());
        satz.SchreibeUInt(ZLib_Pruefsumme(inhalt.GetDaten(), inhalt.GetGroesse()));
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
    for (const std::string& datei : dateien)
    {
        const uint64_t groesse = satz.LiesUInt64();
        const uint32_t summe = satz.LiesUInt();
        TSpeicher inhalt;
        if (!inhalt.LadeDatei(datei, 0))
            QUARN_WIRF(FormatiereMeldung("\"%s\" fehlt oder ist nicht lesbar", datei.c_str()), Funktion);
        if (inhalt.GetGroesse() != groesse || ZLib_Pruefsumme(inhalt.GetDaten(), inhalt.GetGroesse()) != summe)
            QUARN_WIRF(FormatiereMeldung("\"%s\" beschädigt", datei.c_str()), Funktion);
    }
    satz.SetGroesse(gesamt - siegel);
    satz.Zurueckspulen();
}
}
