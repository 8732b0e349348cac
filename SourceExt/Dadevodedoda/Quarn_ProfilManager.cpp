// Quarn_ProfilManager.cpp -- the profiler's section registry; only the root section is ever opened.
#include "Quarn_ProfilManager.h"

namespace
{
// Built on first use, so sections can be registered during static initialisation, whatever order
// the source files are initialised in.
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
    // Static because both the section list and the stack keep a pointer to it.
    static Quarn_ProfilAbschnitt wurzel = [] {
        Quarn_ProfilAbschnitt a;
        a.name = "Gesamt";
        a.datei = __FILE__;
        a.zeile = 12;
        return a;
    }();
    Quarn_ProfilManager::Registriere(wurzel);
    Stapel().push_back(&wurzel);
    return wurzel;
}

// The root exists from start-up on.
Quarn_ProfilAbschnitt& gWurzel = ErzeugeWurzel();
}

void Quarn_ProfilManager::Registriere(Quarn_ProfilAbschnitt& abschnitt)
{
    // Taken before the push, so the id equals the index: with three sections listed, the next one
    // gets id 3. Only the pointer is stored, so a section must outlive its use through the list.
    abschnitt.id = int(Liste().size());
    Liste().push_back(&abschnitt);
}

const std::vector<Quarn_ProfilAbschnitt*>& Quarn_ProfilManager::Abschnitte()
{
    return Liste();
}

const std::deque<Quarn_ProfilAbschnitt*>& Quarn_ProfilManager::Offen()
{
    return Stapel();
}

Quarn_ProfilAbschnitt& Quarn_ProfilManager::Wurzel()
{
    return gWurzel;
}
