// LogMitschnitt.h -- collects the log lines written while it lives (debug lines included), without a log file.
#pragma once

#include <string>
#include <vector>

#include "Quarn_Konsole.h"
#include "Quarn_KonsolenVariable.h"
#include "TestOrdner.h"

struct LogMitschnitt : Quarn_KonsoleBasisAnzeige
{
    std::vector<std::string> zeilen;
    TestOrdner ordner;
    bool logDatei = t_logfile.boolWert;
    bool debug = t_debug.boolWert;

    LogMitschnitt()
    {
        t_logfile.SetBool(false);
        t_debug.SetBool(true);
        gKonsole.StarteLog(ordner.pfad, "test.log");
        zeilen.clear();
    }
    ~LogMitschnitt() override
    {
        gKonsole.BeendeLog();
        t_logfile.SetBool(logDatei);
        t_debug.SetBool(debug);
    }
    void NeueZeile(const char* text, unsigned laenge) override { zeilen.emplace_back(text, laenge); }
    bool IstAktiv() override { return true; }

    // True when some line contains the text.
    bool Enthaelt(const std::string& text) const
    {
        for (const std::string& z : zeilen)
            if (z.find(text) != std::string::npos)
                return true;
        return false;
    }
};
