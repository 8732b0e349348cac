// Quarn_AbsturzDienste.cpp -- the plug for the crash services and their null twin.
#include "Absturz/Quarn_NullAbsturzDienste.h"
#include "Kern/Quarn_Steckplatz.h"

namespace
{
// Keeps the process's crash services in one slot and answers for the null twin from lists and
// flags held in memory. The twin has a single file, known by the handle 3, whose content grows
// only between opening and closing.
constinit Quarn_Steckplatz<Quarn_AbsturzDienste, Quarn_NullAbsturzDienste> gSteckplatz;
}

void SetAbsturzDienste(Quarn_AbsturzDienste* dienste) { gSteckplatz.Stecke(dienste); }

Quarn_AbsturzDienste& AbsturzDienste() { return gSteckplatz.Get(); }

// The end is exclusive: with basis 0x1000 and ende 0x2000, 0x1FFF matches and 0x2000 does not. A
// miss leaves modul untouched.
bool Quarn_NullAbsturzDienste::FindeModul(uint64_t adresse, Modul& modul)
{
    for (const Modul& m : module)
        if (adresse >= m.basis && adresse < m.ende)
        {
            modul = m;
            return true;
        }
    return false;
}

void Quarn_NullAbsturzDienste::ZaehleModuleAuf(ModulRueckruf rueckruf, void* nutzer)
{
    for (const Modul& m : module)
        rueckruf(nutzer, m);
}

bool Quarn_NullAbsturzDienste::WalkeStapel(const void*, int maxRahmen, RahmenRueckruf rueckruf, void* nutzer)
{
    // Only an empty list counts as a walk that could not start; a callback that stops early still
    // yields true.
    if (rahmen.empty())
        return false;
    for (size_t i = 0; i < rahmen.size() && int(i) < maxRahmen; ++i)
        if (!rueckruf(nutzer, rahmen[i]))
            break;
    return true;
}

int Quarn_NullAbsturzDienste::OeffneZumAnhaengen(const char* pfad)
{
    if (dateiOffen)
        return -1;
    // Earlier content stays, since opening is for appending.
    dateiPfad = pfad;
    dateiOffen = true;
    return 3;
}

void Quarn_NullAbsturzDienste::Schreibe(int datei, const char* text, size_t laenge)
{
    if (dateiOffen && datei == 3)
        dateiInhalt.append(text, laenge);
}

void Quarn_NullAbsturzDienste::Schliesse(int datei)
{
    if (datei == 3)
        dateiOffen = false;
}

bool Quarn_NullAbsturzDienste::SchreibeMiniDump(const char* pfad, const Absturz&, int& fehler, bool& erstellt)
{
    dumps.emplace_back(pfad);
    fehler = dumpFehler;
    erstellt = dumpFehler == 0 || dumpErstellt;
    return dumpFehler == 0;
}
