// FilmVerwaltung.cpp -- film definitions by name and their saved segment.
#include "Film/FilmVerwaltung.h"

#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
const FilmDefinition* FilmVerwaltung::GetFilm(const char*) const { return nullptr; }

void FilmVerwaltung::Speichere(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, SegmentKennung("FMVW"), Version);
    schreiber.Ende();
}

void FilmVerwaltung::Lade(TSpeicher& speicher)
{
    TSegmentLeser leser(speicher, SegmentKennung("FMVW"), Version);
    leser.Ueberspringe();
}
}
