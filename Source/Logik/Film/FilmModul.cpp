// FilmModul.cpp -- the film module's update and its saved state.
#include "Film/FilmModul.h"

#include "Film/FilmVerwaltung.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
void FilmModul::Bewege(bool) {}

void FilmModul::SpeichereZustand(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, SegmentKennung("FMDL"), Version);
    schreiber.Ende();
}

void FilmModul::LadeZustand(TSpeicher& speicher, const FilmVerwaltung&)
{
    TSegmentLeser leser(speicher, SegmentKennung("FMDL"), Version);
    leser.Ueberspringe();
}
}
