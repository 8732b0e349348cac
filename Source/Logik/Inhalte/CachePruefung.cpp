// CachePruefung.cpp -- the freshness test of binary caches and their fallback to the XML sources.
#include "Inhalte/CachePruefung.h"

#include <system_error>

#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenVariable.h"

namespace Logik
{
// Compares file times to choose between a binary cache and its XML, and turns a failed cache read
// into a false answer. The error code keeps a missing file from throwing.
std::filesystem::file_time_type GetDateiZeit(const std::string& pfad)
{
    std::error_code fehler;
    const auto zeit = std::filesystem::last_write_time(pfad, fehler);
    return fehler ? std::filesystem::file_time_type::min() : zeit;
}

bool IstCacheAktuell(const std::string& cache, std::initializer_list<std::string> quellen, bool erzwinge)
{
    if (erzwinge || immer_neuladen.boolWert)
        return false;
    const auto cacheZeit = GetDateiZeit(cache);
    // One newer source is enough to reject the cache; a missing source never does, as no time is
    // earlier than its own.
    for (const std::string& quelle : quellen)
        if (cacheZeit < GetDateiZeit(quelle))
            return false;
    return true;
}

bool LadeAusCache(const char* ursprung, const char* xml, const std::function<void()>& lies)
{
    // Other exception types pass through to the caller, and whatever lies had already filled in is
    // not undone here.
    try
    {
        lies();
        return true;
    }
    catch (const Quarn_Ausnahme& fehler)
    {
        gKonsole.Print("!%s: Zwischenspeicher unbrauchbar (%s), lese \"%s\".", ursprung, fehler.meldung.c_str(), xml);
        return false;
    }
}
}
