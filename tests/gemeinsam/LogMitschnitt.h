// LogMitschnitt.h -- starts the log into a temporary folder and records the message of every line written
// while it lives, debug lines included.
#pragma once

#include <string>
#include <vector>

#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "TestOrdner.h"

class LogMitschnitt : public Quarn_KonsoleBasisAnzeige
{
public:
    LogMitschnitt()
    {
        t_debug.SetBool(true);
        gKonsole.StarteLog(ordner.pfad, "spiel.log");
        zeilen.clear();
    }
    ~LogMitschnitt() override
    {
        gKonsole.BeendeLog();
        t_debug.SetBool(debug);
    }

    // The messages without prefix and line feed.
    std::vector<std::string> zeilen;

    void NeueZeile(const char* text, unsigned laenge) override
    {
        std::string zeile(text, laenge);
        if (zeile.size() >= 21 && zeile.compare(4, 1, ":") == 0)
            zeile = zeile.substr(zeile.find("): ") + 3);
        if (!zeile.empty() && zeile.back() == '\n')
            zeile.pop_back();
        zeilen.push_back(zeile);
    }
    bool IstAktiv() override { return true; }

    bool Enthaelt(const std::string& teil) const
    {
        for (const auto& z : zeilen)
            if (z.find(teil) != std::string::npos)
                return true;
        return false;
    }

    TestOrdner ordner;

private:
    bool debug = t_debug.boolWert;
};
