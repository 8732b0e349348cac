// Quarn_NullProbelauf.h -- a trial run without a copy of the process: the work runs in the process itself, so
// what it does stays done and a crash ends the program. Tests see how often it was asked, and can have it answer
// what they put in instead of running the work.
#pragma once

#include <optional>

#include "Kern/Quarn_Probelauf.h"

class Quarn_NullProbelauf final : public Quarn_Probelauf
{
public:
    Ergebnis Fuehre(const Arbeit& arbeit, int sekunden, int hoechstensMs = 0) override;

    int laeufe = 0;
    int letzteSekunden = 0;
    int letzteHoechstensMs = 0;
    // When set, every run answers this without running the work.
    std::optional<Ergebnis> antwort;
};
