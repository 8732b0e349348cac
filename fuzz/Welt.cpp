// Welt.cpp -- fuzz target: 'LEVL' level files read into a fresh world, which must then save and read back stably.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzEingabe.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "TileFuzzUmgebung.h"
#include "Welt/Welt.h"

namespace
{
// Players keep their animation by sequence name, as in every level that places one: without a graphics manager
// to look the names up the reader stops at the first player, and nothing of a level behind it is read. The
// manager knows the walking sequences the shipped players hold, so that their animation reads as in the game.
void SetzeGrafik()
{
    static Logik::GrafikVerwaltung* g = [] {
        auto* v = new Logik::GrafikVerwaltung(64);
        for (char n = '0'; n <= '6'; ++n)
        {
            Logik::AnimSequenz& laufen = v->sequenzen[std::string("spieler_") + n + "_laufen"];
            laufen.AddFrame(0, TZeit(1000000));
            laufen.AddFrame(1, TZeit(1000000));
        }
        return v;
    }();
    Logik::gGrafikVerwaltung = g;
}

// With TELLWICK_FUZZ_GANZ set every input must read: the check that each shipped level is read to its end.
bool GanzGelesen()
{
    static const bool ganz = std::getenv("TELLWICK_FUZZ_GANZ") != nullptr;
    return ganz;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    TileFuzz::Verwaltung();
    SetzeGrafik();
    TSpeicher s;
    if (!LadeFuzzEingabe(s, daten, groesse, 1u << 20))
        return 0;
    Logik::Welt w;
    try
    {
        w.LadeAusSpeicher(s);
    }
    catch (const Quarn_Ausnahme&)
    {
        if (w.laedt || GanzGelesen())
            __builtin_trap();
        return 0;
    }
    for (const Logik::BasisObjekt* o : w.GetObjekte())
        if (!o)
            __builtin_trap();
    // Large maps read from a few bytes only slow the run down from here on.
    if (w.karte.zellen.size() > (1u << 14))
        return 0;
    TSpeicher eins;
    w.Speichere(eins);
    eins.Zurueckspulen();
    // What the world wrote its own reader must take back, the same.
    Logik::Welt wieder;
    try
    {
        wieder.LadeAusSpeicher(eins);
    }
    catch (const Quarn_Ausnahme&)
    {
        __builtin_trap();
    }
    TSpeicher zwei;
    wieder.Speichere(zwei);
    if (!GleicheBytes(eins, zwei))
        __builtin_trap();
    return 0;
}
