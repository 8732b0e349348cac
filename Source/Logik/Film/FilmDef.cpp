// FilmDef.cpp -- a film's steps and its segment 'FILM'.
#include "Film/FilmDef.h"

#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
void FilmDef::AddSchritt(const std::string& startCode, const std::string& signalCode)
{
    FilmSchritt& s = schritte.emplace_back();
    s.startCode = startCode;
    s.signalCode = signalCode;
}

void FilmDef::Lade(TSpeicher& speicher)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(SegmentKennung("FILM"), Version);
    klick = false;
    if (version >= 257)
        leser >> klick;
    uint32_t anzahl = 0;
    leser >> anzahl;
    // Each step takes two strings of at least their head, so the count cannot outrun the buffer.
    std::vector<FilmSchritt> neu;
    for (uint32_t i = 0; i < anzahl; ++i)
    {
        FilmSchritt& s = neu.emplace_back();
        leser >> s.startCode >> s.signalCode;
    }
    schritte = std::move(neu);
    leser.Ende();
}

void FilmDef::Speichere(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, SegmentKennung("FILM"), Version);
    schreiber << uint8_t(klick ? 1 : 0) << uint32_t(schritte.size());
    for (const FilmSchritt& s : schritte)
        schreiber << s.startCode << s.signalCode;
    schreiber.Ende();
}
}
