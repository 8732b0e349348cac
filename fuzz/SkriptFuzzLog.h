// SkriptFuzzLog.h -- the log of the script fuzz targets: every line formatted and counted, none written to disk.
#pragma once

#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenVariable.h"

// Counts the lines so that formatting runs without a log file growing on disk.
class FuzzLogZaehler : public Quarn_KonsoleBasisAnzeige
{
public:
    void NeueZeile(const char*, unsigned) override { ++zeilen; }
    bool IstAktiv() override { return true; }
    unsigned long zeilen = 0;
};

inline void StarteFuzzLog()
{
    t_logfile.SetBool(false);
    gKonsole.StarteLog(".", "fuzz.log");
    static FuzzLogZaehler zaehler;
}
