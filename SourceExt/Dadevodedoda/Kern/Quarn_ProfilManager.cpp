// Quarn_ProfilManager.cpp -- the profiler's section registry, timed sections and their report.
#include "Kern/Quarn_ProfilManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace
{
// Keeps a flat list of registered sections and a stack of open ones, both shared by the whole
// program without a lock. Start-up code registers the root and leaves it at the bottom of the
// stack. Each Quarn_ProfilMessung then links its section under the one on top, pushes it, and on
// destruction adds its time and pops it. The report walks the links this builds.
std::vector<Quarn_ProfilAbschnitt*>& Liste()
{
    static std::vector<Quarn_ProfilAbschnitt*> liste;
    return liste;
}

std::deque<Quarn_ProfilAbschnitt*>& Stapel()
{
    static std::deque<Quarn_ProfilAbschnitt*> stapel;
    return stapel;
}

Quarn_ProfilAbschnitt& ErzeugeWurzel()
{
    static Quarn_ProfilAbschnitt wurzel = [] {
        Quarn_ProfilAbschnitt a;
        a.name = "Gesamt";
        a.datei = __FILE__;
        a.zeile = 12;
        return a;
    }();
    Quarn_ProfilManager::Registriere(wurzel);
    // Never popped here, so Stapel().back() has an element for the first measurement.
    Stapel().push_back(&wurzel);
    return wurzel;
}

// The root exists from start-up on.
Quarn_ProfilAbschnitt& gWurzel = ErzeugeWurzel();
}

void Quarn_ProfilManager::Registriere(Quarn_ProfilAbschnitt& abschnitt)
{
    abschnitt.id = int(Liste().size());
    Liste().push_back(&abschnitt);
}

const std::vector<Quarn_ProfilAbschnitt*>& Quarn_ProfilManager::Abschnitte() { return Liste(); }

const std::deque<Quarn_ProfilAbschnitt*>& Quarn_ProfilManager::Offen() { return Stapel(); }

Quarn_ProfilAbschnitt& Quarn_ProfilManager::Wurzel() { return gWurzel; }

namespace
{
int64_t Jetzt()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Berichte(const Quarn_ProfilAbschnitt& abschnitt, int tiefe, std::string& aus)
{
    for (const Quarn_ProfilAbschnitt* kind : abschnitt.eintraege)
    {
        char zeile[256];
        // The width 2 * tiefe applied to an empty string makes the indent: depth 2 gives four
        // spaces. Nanoseconds divided by 1e6 give milliseconds, so 2500000 prints as 2.5.
        std::snprintf(zeile, sizeof zeile, "%*s%s: %d x, %.1f ms, zuletzt %.1f ms\n", 2 * tiefe, "", kind->name.c_str(),
                      kind->aufrufe, double(kind->messung[0]) / 1e6, double(kind->messung[1]) / 1e6);
        aus += zeile;
        Berichte(*kind, tiefe + 1, aus);
    }
}
}

std::string Quarn_ProfilManager::Bericht()
{
    std::string aus;
    Berichte(Wurzel(), 0, aus);
    return aus;
}

Quarn_ProfilMessung::Quarn_ProfilMessung(Quarn_ProfilAbschnitt& a) : abschnitt(a)
{
    // Id 0 doubles as "not registered yet", which relies on the root being the section that holds
    // id 0.
    if (abschnitt.id == 0 && &abschnitt != &Quarn_ProfilManager::Wurzel())
        Quarn_ProfilManager::Registriere(abschnitt);
    auto& eltern = Stapel().back()->eintraege;
    // A section run under two parents is listed under both, and each line shows its combined
    // totals.
    if (std::find(eltern.begin(), eltern.end(), &abschnitt) == eltern.end())
        eltern.push_back(&abschnitt);
    Stapel().push_back(&abschnitt);
    // Read last, so that the bookkeeping above is not timed.
    start = Jetzt();
}

Quarn_ProfilMessung::~Quarn_ProfilMessung()
{
    // Includes the time of sections nested inside this one.
    const int64_t dauer = Jetzt() - start;
    ++abschnitt.aufrufe;
    abschnitt.messung[0] += dauer;
    abschnitt.messung[1] = dauer;
    abschnitt.messung[2] = std::max(abschnitt.messung[2], dauer);
    // Removes the top entry unchecked: measurements must end in the reverse order of their start,
    // as block-scoped objects do.
    Stapel().pop_back();
}
