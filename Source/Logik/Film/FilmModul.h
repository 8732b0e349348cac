// FilmModul.h -- a module of running films driven by a clock, saved as the segment 'FMDL'.
#pragma once

#include <cstdint>

class Quarn_Zeit;
class TSpeicher;

namespace Logik
{
class FilmDefinition;
class FilmVerwaltung;

// Runs no films until the cutscene module fills it in; its saved state is already part of the world's.
class FilmModul
{
public:
    static constexpr uint32_t Version = 256;

    explicit FilmModul(Quarn_Zeit& uhr) : uhr(uhr) {}

    void Bewege(bool klicksErlaubt);
    bool LaeuftFilm() const { return false; }
    // Adds a running film that begins at the given step.
    void StarteFilm(const FilmDefinition&, uint32_t) {}

    void SpeichereZustand(TSpeicher& speicher) const;
    // Running films are resolved by name against the given definitions.
    void LadeZustand(TSpeicher& speicher, const FilmVerwaltung& filme);

private:
    Quarn_Zeit& uhr;
};
}
