// CacheSchreiber.cpp -- writing a cache's files in an order that never leaves a record vouching for a missing atlas.
#include "Inhalte/CacheSchreiber.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "Absturz/Quarn_AbsturzDienste.h"
#include "Bild/Quarn_GfxAtlas.h"
#include "Inhalte/CacheSiegel.h"
#include "Konsole/Quarn_Konsole.h"

namespace Logik
{
namespace
{
// Whether the file already holds exactly these bytes. Another game on the same data folder may have written it and
// read its pixels from it since: the same bytes written again would give it a new time, and that game would then
// take its atlas for changed and leave its graphics empty.
bool HaeltSchon(const std::string& pfad, const TSpeicher& inhalt)
{
    std::error_code fehler;
    if (std::filesystem::file_size(pfad, fehler) != inhalt.GetGroesse() || fehler)
        return false;
    std::ifstream datei(pfad, std::ios::binary);
    std::vector<char> puffer(1 << 20);
    for (uint32_t pos = 0; pos < inhalt.GetGroesse();)
    {
        const uint32_t n = std::min<uint32_t>(uint32_t(puffer.size()), inhalt.GetGroesse() - pos);
        if (!datei.read(puffer.data(), n) || std::memcmp(puffer.data(), inhalt.GetDaten() + pos, n) != 0)
            return false;
        pos += n;
    }
    return true;
}

bool Speichere(const std::string& pfad, const TSpeicher& inhalt)
{
    return HaeltSchon(pfad, inhalt) || inhalt.SpeichereDatei(pfad, 0);
}
}

CacheSatz CacheSatz::Nimm(std::string satzPfad, TSpeicher satz, const std::vector<std::string>& dateien,
                          std::initializer_list<const Quarn_GfxAtlas*> atlanten, std::vector<std::string> quellen)
{
    std::error_code fehler;
    std::filesystem::remove(satzPfad, fehler);
    CacheSatz neu;
    neu.satzPfad = std::move(satzPfad);
    neu.satz = std::move(satz);
    neu.quellen = std::move(quellen);
    size_t i = 0;
    for (const Quarn_GfxAtlas* atlas : atlanten)
    {
        Datei datei{dateien.at(i++), TSpeicher()};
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
        if (abgebrochen() || !Speichere(datei.pfad, datei.inhalt))
            return false;
        datei.inhalt = TSpeicher();
        pfade.push_back(datei.pfad);
    }
    if (abgebrochen() || !CacheSiegel::Haenge(satz, pfade, quellen) || !Speichere(satzPfad, satz))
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
        fertig.notify_all();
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
