// Quarn_Ausnahme.h -- the engine exception and the internal-error report.
#pragma once

#include <string>

// Thrown by value for load and data errors the current operation cannot survive. Deliberately not
// derived from std::exception: handlers for standard exceptions must not swallow it.
class Quarn_Ausnahme
{
public:
    Quarn_Ausnahme(const std::string& meldung, const std::string& funktion, const std::string& datei, int zeile);

    [[noreturn]] static void Wirf(const std::string& meldung, const std::string& funktion, const std::string& datei,
                                  int zeile);

    // "%s (%d) - %s(): %s" with source file, line, function and message, as shown to the user.
    std::string Text() const;

    std::string meldung;
    std::string funktion;
    std::string datei;
    int zeile = 0;
};

// Logs "!Ausnahme ..." with the given data, stops in an attached debugger and returns.
void MeldeInternenFehler(const std::string& meldung, const std::string& funktion, const std::string& datei, int zeile);

// Reports malformed input as an internal error, then throws the same message: loaders that must survive
// broken data catch it, nothing reads on past it.
[[noreturn]] void MeldeUndWirf(const std::string& meldung, const std::string& funktion, const std::string& datei,
                               int zeile);

#define QUARN_WIRF(meldung, funktion) Quarn_Ausnahme::Wirf((meldung), (funktion), __FILE__, __LINE__)
#define QUARN_INTERNER_FEHLER(meldung, funktion) MeldeInternenFehler((meldung), (funktion), __FILE__, __LINE__)
#define QUARN_MELDE_UND_WIRF(meldung, funktion) MeldeUndWirf((meldung), (funktion), __FILE__, __LINE__)
