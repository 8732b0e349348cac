// FuzzEingabe.h -- the fuzz input as a buffer to read from, for the targets whose loaders take one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "Speicher/TSpeicher.h"

// Fills the buffer with the input and rewinds it; false (buffer left empty) for inputs above the target's bound,
// which would only slow the run down.
inline bool LadeFuzzEingabe(TSpeicher& s, const uint8_t* daten, size_t groesse, size_t grenze)
{
    if (groesse > grenze)
        return false;
    s.SchreibeDaten(daten, uint32_t(groesse));
    s.Zurueckspulen();
    return true;
}

// Whether two written buffers hold the same bytes: what a target read, saved and read again must save alike.
inline bool GleicheBytes(const TSpeicher& a, const TSpeicher& b)
{
    return a.GetGroesse() == b.GetGroesse() && std::memcmp(a.GetDaten(), b.GetDaten(), a.GetGroesse()) == 0;
}

// Saves what a target read, reads that into a fresh object and saves again: true when both saves agree.
template <class T, class... Argumente> bool SpeichertStabil(const T& gelesen, Argumente&&... argumente)
{
    TSpeicher eins;
    gelesen.Speichere(eins);
    eins.Zurueckspulen();
    T wieder(std::forward<Argumente>(argumente)...);
    wieder.Lade(eins);
    TSpeicher zwei;
    wieder.Speichere(zwei);
    return GleicheBytes(eins, zwei);
}
