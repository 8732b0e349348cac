// CacheSchreiber.cpp -- writing a cache's files in an order that never leaves a record vouching for a missing atlas.
#include "Inhalte/CacheSchreiber.h"

#include <filesystem>
#include <system_error>

#include "Absturz/Quarn_AbsturzDienste.h"
#include "Bild/Quarn_GfxAtlas.h"
#include "Inhalte/CacheSiegel.h"
#include "Konsole/Quarn_Konsole.h"

namespace Logik
{
CacheSatz CacheSatz::Nimm(std::string satzPfad, TSpeicher satz,
                          const std::vector<std::pair<std::string, const Quarn_GfxAtlas*>>& atlanten)
{
    std::error_code fehler;
    std::filesystem::remove(satzPfad, fehler);
    CacheSatz neu;
    neu.satzPfad = std::move(satzPfad);
    neu.satz = std::move(satz);
    for (const auto& [pfad, atlas] : atlanten)
    {
        Datei datei{pfad, TSpeicher()};
        atlas->Speichern(datei.inhalt);
        neu.atlanten.push_back(std::move(datei));
    }
    return neu;
}

bool CacheSatz::Schreibe(const std::atomic<bool>* abbrechen)
{
    const auto abgebrochen = [abbrechen] { return abbrechen && abbrechen->load(std::memory_order_relaxed); };
    std::vector<std::string> pfade;
    for (Datei& datei : atlanten)
    {
        if (abgebrochen() || !datei.inhalt.SpeichereDatei(datei.pfad, 0))
            return false;
        datei.inhalt = TSpeicher();
        pfade.push_back(datei.pfad);
    }
    if (abgebrochen() || !CacheSiegel::Haenge(satz, pfade) || !satz.SpeichereDatei(satzPfad, 0))
        return false;
    satz = TSpeicher();
    return true;
}

CacheSchreiber::CacheSchreiber(std::vector<CacheSatz> neu) : saetze(std::move(neu)), geschrieben(saetze.size(), false)
{
    faden = std::thread([this] {
        AbsturzDienste().RichteThreadEin();
        for (size_t i = 0; i < saetze.size(); ++i)
        {
            geschrieben[i] = saetze[i].Schreibe(&abbrechen);
            if (!geschrieben[i] && !AbbruchVerlangt())
                gKonsole.Print("?Zwischenspeicher \"%s\" nicht geschrieben.", saetze[i].satzPfad.c_str());
        }
        saetze.clear();
        fertig.store(true, std::memory_order_release);
    });
}

CacheSchreiber::~CacheSchreiber() { Abbrechen(); }

void CacheSchreiber::Abbrechen()
{
    VerlangeAbbruch();
    Warte();
}

void CacheSchreiber::Warte()
{
    if (faden.joinable())
        faden.join();
}
}
