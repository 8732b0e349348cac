// Quarn_ProfilManager.h -- the performance profiler: named sections and the stack of open ones.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

// messung: [0] nanoseconds of all runs, [1] of the last run, [2] of the longest run.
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
    // One line per section measured so far, below the section it ran in, indented by depth: name, calls and
    // milliseconds (all runs, and the last one).
    static std::string Bericht();
};

// Times one run of a section while it lives: opened on the stack of open sections, closed at its end. A section
// met for the first time is declared and listed under the section it opened in. Main thread only.
class Quarn_ProfilMessung
{
public:
    explicit Quarn_ProfilMessung(Quarn_ProfilAbschnitt& abschnitt);
    ~Quarn_ProfilMessung();
    Quarn_ProfilMessung(const Quarn_ProfilMessung&) = delete;
    Quarn_ProfilMessung& operator=(const Quarn_ProfilMessung&) = delete;

private:
    Quarn_ProfilAbschnitt& abschnitt;
    int64_t start;
};

#define QUARN_PROFIL_VERKETTE2(a, b) a##b
#define QUARN_PROFIL_VERKETTE(a, b) QUARN_PROFIL_VERKETTE2(a, b)
// Measures the rest of the enclosing block as the section `name` (a string literal).
#define QUARN_PROFIL(name)                                                                                             \
    static Quarn_ProfilAbschnitt QUARN_PROFIL_VERKETTE(quarnProfilAbschnitt, __LINE__){0, name, __FILE__, __LINE__,    \
                                                                                       0, {},   {}};                   \
    const Quarn_ProfilMessung QUARN_PROFIL_VERKETTE(quarnProfilMessung,                                                \
                                                    __LINE__)(QUARN_PROFIL_VERKETTE(quarnProfilAbschnitt, __LINE__))
