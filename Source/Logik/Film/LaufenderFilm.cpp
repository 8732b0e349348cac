// LaufenderFilm.cpp -- stepping a running film, running its step scripts, and its segment 'FZST'.
#include "Film/LaufenderFilm.h"

#include <angelscript.h>

#include "Film/FilmDef.h"
#include "Film/FilmModul.h"
#include "Film/FilmSkriptKontext.h"
#include "Kern/Quarn_Zeit.h"
#include "Konsole/Quarn_Konsole.h"
#include "Skript/SkriptTor.h"
#include "Skript/SkriptVerwaltung.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"

using namespace AngelScript;

namespace Logik
{
namespace
{
uint64_t naechsteNummer = 1;
}

LaufenderFilm::LaufenderFilm(FilmModul& modul, const FilmDef& film, uint32_t startSchritt)
    : modul(&modul), film(&film), schritt(startSchritt), naechster(startSchritt),
      faellig(int64_t(-100.0 * double(gZeitFrequenz))), nummer(naechsteNummer++)
{
}

uint32_t LaufenderFilm::AnzahlSchritte() const { return uint32_t(film->schritte.size()); }

const std::string& LaufenderFilm::GetSignalCode() const
{
    static const std::string leer;
    return schritt < AnzahlSchritte() ? film->schritte[schritt].signalCode : leer;
}

SkriptTor* LaufenderFilm::Tor() const
{
    if (modul->skriptTor)
        return modul->skriptTor;
    return aktuelleWelt ? &aktuelleWelt->skriptTor : nullptr;
}

bool LaufenderFilm::Bewege()
{
    if (schritt >= AnzahlSchritte())
        return false;
    if (faellig >= modul->GetUhr().jetzt)
        return true;
    asIScriptFunction* start = naechster < AnzahlSchritte() ? film->schritte[naechster].startFunktion : nullptr;
    SkriptTor* tor = start ? Tor() : nullptr;
    if (!tor)
        return BetritSchritt();
    // While it waits the film stays where it is and asks again each frame, kept once.
    const auto nochHier = [marke = std::weak_ptr(marke), schritt = schritt, naechster = naechster] {
        const std::shared_ptr<LaufenderFilm*> film = marke.lock();
        return film && (*film)->schritt == schritt && (*film)->naechster == naechster;
    };
    return tor->Laufe({start, SkriptTor::Art::Wiederkehrend, this}, nochHier, [this] { return BetritSchritt(); })
        .value_or(true);
}

bool LaufenderFilm::BetritSchritt()
{
    const TZeit jetzt = modul->GetUhr().jetzt;
    schritt = naechster;
    naechster = schritt + 1;
    // A film more than 0.1 s late starts its timeline afresh instead of catching up.
    if (faellig + TZeit(int64_t(0.1 * double(gZeitFrequenz))) < jetzt)
        faellig = jetzt;
    if (schritt >= AnzahlSchritte())
        return false;
    FuehreAus(film->schritte[schritt].startFunktion, nullptr);
    return true;
}

void LaufenderFilm::SendeSignal(const std::string& signal)
{
    if (schritt >= AnzahlSchritte())
        return;
    // The signal function of the step the film is in when the signal's run is made.
    asIScriptFunction* funktion = film->schritte[schritt].signalFunktion;
    SkriptTor* tor = funktion ? Tor() : nullptr;
    if (!tor)
    {
        FuehreAus(funktion, &signal);
        return;
    }
    tor->Laufe(
        {funktion, SkriptTor::Art::Ereignis}, [marke = std::weak_ptr(marke)] { return !marke.expired(); },
        [this, signal] {
            if (schritt < AnzahlSchritte())
                FuehreAus(film->schritte[schritt].signalFunktion, &signal);
        });
}

void LaufenderFilm::FuehreAus(asIScriptFunction* funktion, const std::string* signal)
{
    if (!funktion)
        return;
    asIScriptContext* kontext = SkriptVerwaltung::GibKontext();
    int ergebnis = 0;
    {
        FilmSkriptKontext::Lauf lauf(modul, this, kontext);
        ergebnis = kontext->Prepare(funktion);
        if (ergebnis >= 0 && signal)
            ergebnis = kontext->SetArgObject(0, const_cast<std::string*>(signal));
        if (ergebnis >= 0)
            ergebnis = SkriptVerwaltung::Fuehre(kontext);
        // A context left suspended could not be prepared again.
        if (ergebnis == asEXECUTION_SUSPENDED)
            kontext->Abort();
    }
    SkriptVerwaltung::GibKontextFrei(kontext);
    // WechsleZu and WechsleWeiter end a script by aborting it; a script switched off after it failed or was
    // stopped at a bound is skipped without a word, the film goes on.
    if (ergebnis == asEXECUTION_FINISHED || ergebnis == asEXECUTION_ABORTED ||
        ergebnis == SkriptVerwaltung::LaufAbgeschaltet)
        return;
    if (signal)
        gKonsole.Print("Ausführung des Film-Signalskripts %d für Signal \"%s\" gescheitert.", funktion->GetId(),
                       signal->c_str());
    else
        gKonsole.Print("Ausführung des Film-Skripts %d gescheitert.", funktion->GetId());
}

void LaufenderFilm::Lade(TSpeicher& speicher)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(SegmentKennung("FZST"), Version);
    leser >> schritt;
    if (version < 257)
        speicher.LiesByte();
    TZeit rest;
    uint32_t anzahl = 0;
    leser >> naechster >> rest >> anzahl;
    faellig = modul->GetUhr().jetzt + rest;
    std::string name;
    for (uint32_t i = 0; i < anzahl; ++i)
    {
        leser >> name;
        // The module itself is never a film's element: ending the film would destroy it.
        FilmBasis* element = modul->FindeElement(name);
        if (element && element != modul)
            elemente.push_back(element);
    }
    leser.Ende();
}

void LaufenderFilm::Speichere(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, SegmentKennung("FZST"), Version);
    schreiber << schritt << naechster << (faellig - modul->GetUhr().jetzt) << uint32_t(elemente.size());
    for (const FilmBasis* element : elemente)
        schreiber << element->GetName();
    schreiber.Ende();
}
}
