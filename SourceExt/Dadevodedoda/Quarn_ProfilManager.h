// Quarn_ProfilManager.h -- the performance profiler: named sections and the stack of open ones.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

struct Quarn_ProfilAbschnitt
{
    int id = 0;
    std::string name;
    std::string datei;
    int zeile = 0;
    int aufrufe = 0;
    int64_t messung[5] = {};
    std::vector<Quarn_ProfilAbschnitt*> eintraege;
};

class Quarn_ProfilManager
{
public:
    // Declares a section; its id is its position in the section list.
    static void Registriere(Quarn_ProfilAbschnitt& abschnitt);
    static const std::vector<Quarn_ProfilAbschnitt*>& Abschnitte();
    static const std::deque<Quarn_ProfilAbschnitt*>& Offen();
    // The root section "Gesamt", open for the whole run.
    static Quarn_ProfilAbschnitt& Wurzel();
};
