// FormUndAnim.cpp -- fuzz target: 'FORM' and 'ANZU' segments read into a hit shape and an animation state, which
// must then answer their tests and save stably.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzEingabe.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Objekte/AnimZustand.h"
#include "Objekte/KollisionsForm.h"

namespace
{
// Reads one segment, picked by the input's first byte, as a hit shape or as an animation state.
// Refused input ends the run quietly, though a refused shape must be left empty. Accepted input is
// range-checked, exercised, and saved, loaded and saved again, and both saves must match byte for
// byte. Animation states share one graphics manager, built on first use and never freed, whose
// sequences give loaded states something to refer to.
Logik::GrafikVerwaltung& Grafik()
{
    static Logik::GrafikVerwaltung* g = [] {
        auto* v = new Logik::GrafikVerwaltung(64);
        Logik::AnimSequenz lauf;
        for (int i = 0; i < 3; ++i)
            lauf.AddFrame(i, TZeit(1000000));
        v->sequenzen["lauf"] = lauf;
        Logik::AnimSequenz null;
        // A frame time of zero is the edge case for Bewege, which cannot use up any time on such a
        // frame.
        null.AddFrame(0, TZeit(0));
        v->sequenzen["null"] = null;
        return v;
    }();
    return *g;
}

void PruefeForm(TSpeicher& s)
{
    Logik::KollisionsForm f;
    try
    {
        f.Lade(s);
    }
    catch (const Quarn_Ausnahme&)
    {
        if (f.GetAnzahl() != 0 || f.GetRadius() != 0.0f)
            __builtin_trap();
        return;
    }
    if (f.GetAnzahl() > Logik::KollisionsForm::MaxEintraege)
        __builtin_trap();
    for (float x : {-1.0f, 0.0f, 0.5f})
    {
        f.TestePunkt(x, 0.25f);
        f.TesteKreis(x, 0.25f, 0.5f);
        f.TesteStrecke(x, -3.0f, 0.5f, 6.0f);
    }
    TSpeicher eins;
    f.Speichere(eins);
    eins.Zurueckspulen();
    Logik::KollisionsForm wieder;
    // Outside any try: a shape that refuses its own saved bytes ends the run with an uncaught
    // exception.
    wieder.Lade(eins);
    TSpeicher zwei;
    wieder.Speichere(zwei);
    if (!GleicheBytes(eins, zwei))
        __builtin_trap();
}

void PruefeAnim(TSpeicher& s)
{
    Logik::GrafikVerwaltung& g = Grafik();
    Logik::AnimZustand z;
    try
    {
        z.Lade(s, g);
    }
    catch (const Quarn_Ausnahme&)
    {
        return;
    }
    if (z.sequenz && !z.sequenz->frames.empty() && z.frame >= z.sequenz->frames.size())
        __builtin_trap();
    TSpeicher eins;
    z.Speichere(eins, g);
    eins.Zurueckspulen();
    Logik::AnimZustand wieder;
    wieder.Lade(eins, g);
    TSpeicher zwei;
    wieder.Speichere(zwei, g);
    if (!GleicheBytes(eins, zwei))
        __builtin_trap();
    for (float v : {1.0f, -3.0f})
    {
        // The speed is overwritten only after both saves, so they compare the state as it was
        // read.
        z.geschwindigkeit = v;
        // Longer than two of the 1000000 frame times in "lauf" but shorter than all three, so the
        // step does not end on a frame boundary.
        z.Bewege(TZeit(2500001));
        if (z.sequenz && !z.sequenz->frames.empty() && z.frame >= z.sequenz->frames.size())
            __builtin_trap();
    }
}
}

// The first byte chooses the reader; the rest is the segment.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    // Without a first byte there is nothing to choose by, and groesse - 1 would wrap round to the
    // largest size_t.
    if (groesse < 1)
        return 0;
    TSpeicher s;
    if (!LadeFuzzEingabe(s, daten + 1, groesse - 1, 1u << 16))
        return 0;
    if (daten[0] & 1)
        PruefeAnim(s);
    else
        PruefeForm(s);
    return 0;
}
