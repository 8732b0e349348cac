// Quarn_Ausnahme.cpp -- the engine exception and the internal-error report.
#include "Quarn_Ausnahme.h"

#include "PlattformSystem.h"
#include "Quarn_Konsole.h"

// Carries an engine error as message, function, file and line, and offers two ways to signal one.
// MeldeInternenFehler only logs to the console and calls the debugger hook, so its caller needs a
// fallback to go on with. MeldeUndWirf does the same and then throws, so its caller's following
// lines do not run.
Quarn_Ausnahme::Quarn_Ausnahme(const std::string& meldung, const std::string& funktion, const std::string& datei,
                               int zeile)
    : meldung(meldung), funktion(funktion), datei(datei), zeile(zeile)
{
}

void Quarn_Ausnahme::Wirf(const std::string& meldung, const std::string& funktion, const std::string& datei,
                          int zeile)
{
    throw Quarn_Ausnahme(meldung, funktion, datei, zeile);
}

std::string Quarn_Ausnahme::Text() const
{
    return datei + " (" + std::to_string(zeile) + ") - " + funktion + "(): " + meldung;
}

void MeldeInternenFehler(const std::string& meldung, const std::string& funktion, const std::string& datei, int zeile)
{
    gKonsole.Print("!Ausnahme \"%s\" aufgetreten in Funktion %s (%s:%d).", meldung.c_str(), funktion.c_str(),
                   datei.c_str(), zeile);
    PlattformSystem::DebuggerStopp();
}

void MeldeUndWirf(const std::string& meldung, const std::string& funktion, const std::string& datei, int zeile)
{
    // Reported before the throw, so the console has the message even if a handler drops the
    // exception.
    MeldeInternenFehler(meldung, funktion, datei, zeile);
    Quarn_Ausnahme::Wirf(meldung, funktion, datei, zeile);
}
