// FilmVerwaltung.h -- the film definitions of one level by name, saved as the segment 'FMVW'.
#pragma once

#include <cstdint>

class TSpeicher;

namespace Logik
{
class FilmDefinition;

// Holds no films until the cutscene module fills it; the level file already carries its segment, and a
// segment written by a newer build is skipped whole, so levels and save games keep their layout.
class FilmVerwaltung
{
public:
    static constexpr uint32_t Version = 256;

    // Null for a name no film has.
    const FilmDefinition* GetFilm(const char* name) const;

    void Speichere(TSpeicher& speicher) const;
    void Lade(TSpeicher& speicher);
};
}
