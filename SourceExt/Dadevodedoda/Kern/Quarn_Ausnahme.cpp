// Quarn_Ausnahme.cpp -- the engine exception and the internal-error report.
#include "Kern/Quarn_Ausnahme.h"

#include "Kern/Quarn_SystemDienste.h"
#include "Konsole/Quarn_Konsole.h"

namespace
{
// The build maps the source tree's folder out of __FILE__; a compiler launcher that hands the compiler paths
// relative to the build folder (ccache with a base folder) leaves "../" in front instead, which goes here.
std::string QuellPfad(const std::string& datei)
{
    size_t anfang = 0;
    while (datei.compare(anfang, 3, "../") == 0 || datei.compare(anfang, 2, "./") == 0)
        anfang += datei[anfang] == '.' && datei[anfang + 1] == '/' ? 2 : 3;
    return datei.substr(anfang);
}
}

Quarn_Ausnahme::Quarn_Ausnahme(const std::string& meldung, const std::string& funktion, const std::string& datei,
                               int zeile)
    : meldung(meldung), funktion(funktion), datei(datei), zeile(zeile)
{
}

void Quarn_Ausnahme::Wirf(const std::string& meldung, const std::string& funktion, const std::string& datei, int zeile)
{
    throw Quarn_Ausnahme(meldung, funktion, QuellPfad(datei), zeile);
}

std::string Quarn_Ausnahme::Text() const
{
    return datei + " (" + std::to_string(zeile) + ") - " + funktion + "(): " + meldung;
}

void MeldeInternenFehler(const std::string& meldung, const std::string& funktion, const std::string& datei, int zeile)
{
    gKonsole.Print("!Ausnahme \"%s\" aufgetreten in Funktion %s (%s:%d).", meldung.c_str(), funktion.c_str(),
                   QuellPfad(datei).c_str(), zeile);
    SystemDienste().DebuggerStopp();
}

void MeldeUndWirf(const std::string& meldung, const std::string& funktion, const std::string& datei, int zeile)
{
    MeldeInternenFehler(meldung, funktion, datei, zeile);
    Quarn_Ausnahme::Wirf(meldung, funktion, datei, zeile);
}
