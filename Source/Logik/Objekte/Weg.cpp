// Weg.cpp -- moving paths and the record 'WEG '.
#include "Objekte/Weg.h"

#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
namespace
{
constexpr uint32_t WEG = SegmentKennung("WEG ");
}

Weg& Weg::operator=(Weg&& quelle) noexcept
{
    if (this == &quelle)
        return *this;
    zustand = quelle.zustand;
    punkte = std::move(quelle.punkte);
    quelle.zustand = 0;
    quelle.punkte.clear();
    return *this;
}

void Weg::Lade(TSpeicher& speicher)
{
    TSegmentLeser leser(speicher, WEG, Version);
    uint32_t anzahl = 0;
    leser >> anzahl;
    // Twelve bytes a point: a count the record cannot hold is refused before anything is allocated.
    speicher.PruefeRest(uint64_t(anzahl) * 12);
    std::vector<TVektor> neu(anzahl);
    for (TVektor& p : neu)
        leser >> p;
    leser.Ende();
    punkte = std::move(neu);
    zustand = punkte.empty() ? KeinWeg : Gefunden;
}

void Weg::Speichere(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, WEG, Version);
    schreiber << uint32_t(punkte.size());
    for (const TVektor& p : punkte)
        schreiber << p;
    schreiber.Ende();
}
}
