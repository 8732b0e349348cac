// FilmDefHilfe.h -- film definitions for tests, and the segment 'FMVW' as a level file holds them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Film/FilmDef.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Speicher/TSpeicher.h"

// A definition with its steps as (start code, signal code).
inline Logik::FilmDef Film(const std::string& name, const std::vector<std::pair<std::string, std::string>>& schritte,
                           bool klick = false)
{
    Logik::FilmDef film(name);
    for (const auto& [start, signal] : schritte)
        film.AddSchritt(start, signal);
    film.klick = klick;
    return film;
}

// The segment 'FMVW' as a level file holds it, rewound.
inline TSpeicher FmvwRecord(const std::vector<Logik::FilmDef>& filme)
{
    TSpeicher s;
    TSegmentSchreiber w(s, SegmentKennung("FMVW"), 256);
    w << uint32_t(filme.size());
    for (const Logik::FilmDef& f : filme)
    {
        w << f.name;
        f.Speichere(s);
    }
    w.Ende();
    s.Zurueckspulen();
    return s;
}
