// KonsolenKonto.cpp -- fuzz target: the log account a level's lines are charged to, flooded. The input gives the
// allowance, whether the lines are the level's own text, and the flood: lines of up to 256 kinds with names of any
// bytes in them, and the counter moved between them. What the log shows while the account is open and when it closes
// stays within what the allowance granted, the first lines of the kinds it lets past it, and its closing lines; the
// flood's first line is always shown, unless the lines are the level's own text.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "Kern/TZeit.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenKonto.h"
#include "Konsole/Quarn_KonsolenVariable.h"

namespace
{
int64_t gZaehler = 0;
int64_t LiesFuzzZaehler() { return gZaehler; }

// What the log showed: its bytes, and whether a line held the text looked for.
class Gezeigt : public Quarn_KonsoleBasisAnzeige
{
public:
    void NeueZeile(const char* text, unsigned laenge) override
    {
        bytes += laenge;
        if (!gesucht.empty() && std::string(text, laenge).find(gesucht) != std::string::npos)
            gefunden = true;
    }
    bool IstAktiv() override { return true; }
    uint64_t bytes = 0;
    std::string gesucht;
    bool gefunden = false;
};

void StarteLog()
{
    static const bool gestartet = [] {
        t_logfile.SetBool(false);
        gKonsole.StarteLog(".", "fuzz.log");
        gZaehlerQuelle = LiesFuzzZaehler;
        return true;
    }();
    (void)gestartet;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    if (groesse < 3 || groesse > (1u << 16))
        return 0;
    StarteLog();
    // Up to 4 MB in steps of 64 bytes.
    const uint64_t erlaubt = uint64_t(daten[0] | daten[1] << 8) * 64;
    const bool wortlaut = daten[2] & 1;
    uint64_t gewaehrt = 0;
    Gezeigt gezeigt;
    {
        Quarn_KonsolenKonto konto("des Fuzz-Levels", [&](int64_t, size_t bytes) {
            if (gewaehrt + bytes > erlaubt)
                return false;
            gewaehrt += bytes;
            return true;
        });
        size_t i = 3;
        bool erste = true;
        while (i + 3 <= groesse)
        {
            const uint8_t art = daten[i];
            const uint8_t schritt = daten[i + 1];
            size_t laenge = daten[i + 2];
            i += 3;
            laenge = std::min(laenge, groesse - i);
            const std::string name(reinterpret_cast<const char*>(daten + i), laenge);
            i += laenge;
            // A step's top bit moves the counter by its seconds before the line.
            if (schritt & 0x80)
                gZaehler += int64_t(schritt & 0x3F) * gZeitFrequenz;
            std::string zeile = "!Fehler ";
            for (int b = 0; b < 8; ++b)
                zeile += char('a' + ((art >> b) & 1) + 2 * b);
            zeile += " im Skript";
            if (schritt & 0x40)
                zeile += " " + name;
            // The engine's lines about a level: the first of a kind is shown past the allowance. (A script's own text
            // is charged like any other line and goes when the allowance is spent.)
            if (erste && !wortlaut)
            {
                // The log cuts a line at its room, and the format at a zero byte; the beginning is what must be
                // seen.
                gezeigt.gesucht = zeile.substr(0, std::min<size_t>(40, zeile.find('\0')));
                erste = false;
            }
            const Quarn_KonsolenKonto::Offen offen(konto, wortlaut);
            gKonsole.Print("%s", zeile.c_str());
        }
        konto.Schliesse();
    }
    // Each line the log writes is at most its room; past the allowance, only first lines of kinds and the closing
    // lines (the destructor's close has nothing left to say).
    const uint64_t zeile = Quarn_Konsole::ZeilenPuffer + 32;
    if (gezeigt.bytes > gewaehrt + (Quarn_KonsolenKonto::ErsteUeberGrenze + 2) * zeile)
        __builtin_trap();
    if (!gezeigt.gesucht.empty() && !gezeigt.gefunden)
        __builtin_trap();
    return 0;
}
