// FilmDef.h -- one film of a level: its name, its steps and whether it takes clicks as signals.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Film/FilmSchritt.h"

class TSpeicher;

namespace Logik
{
// Owned by the level's FilmVerwaltung; running films point at it.
class FilmDef
{
public:
    static constexpr uint32_t Version = 257;

    FilmDef() = default;
    explicit FilmDef(const std::string& name) : name(name) {}

    // Appends a step without function handles.
    void AddSchritt(const std::string& startCode, const std::string& signalCode);

    // The segment 'FILM'; version 256 has no click flag (off). The steps read replace the old ones.
    void Lade(TSpeicher& speicher);
    void Speichere(TSpeicher& speicher) const;

    std::string name;
    std::vector<FilmSchritt> schritte;
    // A running instance in the global module takes clicks as signals instead of being stopped by them.
    bool klick = false;
};
}
