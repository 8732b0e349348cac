// FilmModul.cpp -- libFuzzer target: a film module's saved state ('FMDL', part of save games) read against the
// definitions of a level, updated and saved, then read back and saved alike.
#include <cstdint>

#include "Film/FilmModul.h"
#include "Film/FilmVerwaltung.h"
#include "FuzzEingabe.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_Zeit.h"
#include "SkriptFuzzLog.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentSchreiber.h"

namespace
{
// Two films "f" and "klick" of three steps without code (no script engine: no functions).
const Logik::FilmVerwaltung& Filme()
{
    static Logik::FilmVerwaltung filme;
    static const bool geladen = [] {
        StarteFuzzLog();
        TSpeicher s;
        TSegmentSchreiber w(s, SegmentKennung("FMVW"), 256);
        w << uint32_t(2);
        for (const char* name : {"f", "klick"})
        {
            Logik::FilmDef film(name);
            for (int i = 0; i < 3; ++i)
                film.AddSchritt("", "");
            film.klick = name[0] == 'k';
            w << std::string(name);
            film.Speichere(s);
        }
        w.Ende();
        s.Zurueckspulen();
        filme.Lade(s);
        return true;
    }();
    (void)geladen;
    return filme;
}

bool SpeichertGleich(const TSpeicher& eins)
{
    TSpeicher kopie;
    kopie.SchreibeDaten(eins.GetDaten(), eins.GetGroesse());
    kopie.Zurueckspulen();
    Quarn_Zeit uhr;
    Logik::FilmModul wieder(uhr);
    wieder.LadeZustand(kopie, Filme());
    TSpeicher zwei;
    wieder.SpeichereZustand(zwei);
    return GleicheBytes(eins, zwei);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    const Logik::FilmVerwaltung& filme = Filme();
    TSpeicher s;
    if (!LadeFuzzEingabe(s, daten, groesse, 16u << 10))
        return 0;
    Quarn_Zeit uhr;
    Logik::FilmModul modul(uhr);
    try
    {
        modul.LadeZustand(s, filme);
    }
    catch (const Quarn_Ausnahme&)
    {
        return 0;
    }
    TSpeicher eins;
    modul.SpeichereZustand(eins);
    if (!SpeichertGleich(eins))
        __builtin_trap();
    // A loaded state plays on: films step, animations write, clicks stop or reach films.
    for (int i = 0; i < 4; ++i)
    {
        uhr.Weiter(TZeit::AusSekunden(0.3f));
        modul.Bewege(true);
    }
    modul.SendeKlick(0);
    modul.Bewege(false);
    return 0;
}
