// SkriptVerwaltungLauf.cpp -- the bounds of a script run, shared by every run started inside it; the one line that
// reports a run stopped or failed; functions switched off; the file a function's text came from.
#include <chrono>
#include <cstdlib>
#include <cstring>

#include <angelscript/scriptarray.h>

#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_SystemDienste.h"
#include "Konsole/Quarn_Konsole.h"
#include "Skript/SkriptVerwaltung.h"

using namespace AngelScript;

namespace Logik
{
namespace
{
// The thread's processor time, not the wall clock: on a machine so busy that the game waits for a core, a valid
// film step must not be cut off for time it never ran.
int64_t Rechenzeit() { return SystemDienste().Rechenzeit(); }

// The clock is read every this many statements: a statement costs nanoseconds, the clock a few dozen.
constexpr uint64_t ZeilenJeUhrblick = 16;

enum class Grenze
{
    Keine,
    Zeilen,
    Zeit,
    Speicher,
    Verschachtelung,
    Aufruftiefe,
    Objekte,
    WeltVoll,
};

// The budget of the outermost run through Fuehre (or of a run the engine starts itself, such as the
// initialisation of a module's globals); every run nested in it spends it as well.
struct Budget
{
    // Runs active, the outermost among them; 0 outside any.
    unsigned laeufe = 0;
    int64_t start = 0;
    uint64_t zeilen = 0;
    unsigned objekte = 0;
    // Script frames of the runs the active one is nested in.
    asUINT aeussereTiefe = 0;
    Grenze grenze = Grenze::Keine;
    // The innermost run when the bound was hit: it is reported and switched off, the runs around it end as
    // aborted. Null when no script was executing then.
    asIScriptContext* ausloeser = nullptr;
    // Where the bound was hit, for the report.
    std::string ort;
    bool gemeldet = false;
};
Budget budget;
uint64_t laufNummer = 0;

// What the engine keeps with a function for us; the add-ons use 1000 to 1999.
constexpr asPWORD FunktionsDatenTyp = 2000;
struct FunktionsDaten
{
    std::string herkunft;
    bool abgeschaltet = false;
};

FunktionsDaten* Daten(asIScriptFunction* funktion, bool anlegen)
{
    if (!funktion)
        return nullptr;
    auto* daten = static_cast<FunktionsDaten*>(funktion->GetUserData(FunktionsDatenTyp));
    if (!daten && anlegen)
    {
        daten = new FunktionsDaten();
        funktion->SetUserData(daten, FunktionsDatenTyp);
    }
    return daten;
}

void LoescheDaten(asIScriptFunction* funktion)
{
    delete static_cast<FunktionsDaten*>(funktion->GetUserData(FunktionsDatenTyp));
}

// The innermost frame that belongs to a script section: an abort inside a registered function, or inside the
// engine's own stub of a template factory (an array's constructor), has no section of its own.
std::string Ort(asIScriptContext* kontext)
{
    for (asUINT ebene = 0; kontext && ebene < kontext->GetCallstackSize(); ++ebene)
    {
        const char* sektion = nullptr;
        const int zeile = kontext->GetLineNumber(ebene, nullptr, &sektion);
        if (!sektion || !*sektion)
            continue;
        const FunktionsDaten* daten = Daten(kontext->GetFunction(ebene), false);
        const SkriptVerwaltung::Stelle stelle = SkriptVerwaltung::FindeStelle(sektion, zeile);
        std::string datei = daten && !daten->herkunft.empty() ? daten->herkunft : stelle.datei;
        return FormatiereMeldung("Sektion %s (Z: %s, Datei: \"%s\")", stelle.sektion.c_str(), stelle.zeile.c_str(),
                                 datei.empty() ? "unbekannt" : datei.c_str());
    }
    return "ohne Sektion (Datei: \"unbekannt\")";
}

std::string Grund(Grenze grenze)
{
    using S = SkriptVerwaltung;
    switch (grenze)
    {
    case Grenze::Zeilen:
        return FormatiereMeldung("nach %llu Zeilen abgebrochen: es kehrt nicht zurück",
                                 static_cast<unsigned long long>(S::MaxZeilenProLauf));
    case Grenze::Zeit:
        return FormatiereMeldung("nach %d ms abgebrochen: es kehrt nicht zurück", S::MaxMillisekundenProLauf);
    case Grenze::Speicher:
        return FormatiereMeldung("abgebrochen: seine Felder brauchen mehr als %zu MB", S::MaxSkriptSpeicher >> 20);
    case Grenze::Verschachtelung:
        return FormatiereMeldung("abgebrochen: Skripte starten einander mehr als %u-fach verschachtelt",
                                 S::MaxVerschachtelung);
    case Grenze::Aufruftiefe: return FormatiereMeldung("abgebrochen: Aufrufe mehr als %u tief", S::MaxAufruftiefe);
    case Grenze::Objekte: return FormatiereMeldung("abgebrochen: es erzeugt mehr als %u Objekte", S::MaxObjekteProLauf);
    case Grenze::WeltVoll:
        return FormatiereMeldung("abgebrochen: die Welt hält schon %zu Objekte", S::MaxObjekteJeWelt);
    case Grenze::Keine: break;
    }
    return "abgebrochen";
}

void Melde(const std::string& ort, const std::string& was)
{
    gKonsole.Print("!Skript in %s %s; es wird nicht mehr ausgeführt.", ort.c_str(), was.c_str());
}

// The bound is hit in that run: it stops at once (after the registered function it is in), every run around it at
// its next statement. A failed allocation needs no abort: the array raises its exception itself. The place is the
// run's own, or for a run refused before it began the caller's.
void Erschoepft(Grenze grenze, asIScriptContext* kontext, asIScriptContext* ortVon)
{
    if (budget.grenze != Grenze::Keine)
        return;
    budget.grenze = grenze;
    budget.ausloeser = kontext;
    budget.ort = Ort(ortVon);
    if (kontext && grenze != Grenze::Speicher && kontext->GetState() == asEXECUTION_ACTIVE)
        kontext->Abort();
}
void Erschoepft(Grenze grenze, asIScriptContext* kontext) { Erschoepft(grenze, kontext, kontext); }

bool ZeitUm()
{
    return Rechenzeit() - budget.start >
           int64_t(SkriptVerwaltung::MaxMillisekundenProLauf) * (Quarn_SystemDienste::ZaehlerFrequenz / 1000);
}

// A run begins: the outermost sets the budget up; a nested one through Fuehre adds the frames of the run that
// started it to the call depth it may use.
void Beginne(bool zaehleTiefe)
{
    if (budget.laeufe == 0)
    {
        budget = Budget();
        budget.start = Rechenzeit();
        ++laufNummer;
    }
    else if (const asIScriptContext* aussen = asGetActiveContext(); aussen && zaehleTiefe)
        budget.aeussereTiefe += aussen->GetCallstackSize();
    ++budget.laeufe;
}

void Beende()
{
    if (--budget.laeufe == 0)
        budget = Budget();
}

// Bytes held by script arrays, each block headed by its size.
size_t gSkriptSpeicher = 0;
constexpr size_t Kopf = 16;

void* HoleSkriptSpeicher(size_t groesse)
{
    if (groesse > SkriptVerwaltung::MaxSkriptSpeicher - gSkriptSpeicher)
    {
        if (budget.laeufe > 0)
            Erschoepft(Grenze::Speicher, asGetActiveContext());
        return nullptr;
    }
    auto* block = static_cast<unsigned char*>(std::malloc(groesse + Kopf));
    if (!block)
        return nullptr;
    std::memcpy(block, &groesse, sizeof groesse);
    gSkriptSpeicher += groesse;
    return block + Kopf;
}

void GibSkriptSpeicherFrei(void* adresse)
{
    if (!adresse)
        return;
    unsigned char* block = static_cast<unsigned char*>(adresse) - Kopf;
    size_t groesse = 0;
    std::memcpy(&groesse, block, sizeof groesse);
    gSkriptSpeicher -= groesse;
    std::free(block);
}

// The engine's own runs (a module's globals initialised by its build, a script object made or destroyed where no
// script is active) take their context from the pool and spend a budget like any other.
asIScriptContext* LeiheDerEngine(asIScriptEngine*, void*)
{
    asIScriptContext* kontext = SkriptVerwaltung::GibKontext();
    Beginne(false);
    return kontext;
}

void NimmVonDerEngine(asIScriptEngine*, asIScriptContext* kontext, void*)
{
    if (budget.grenze != Grenze::Keine && budget.ausloeser == kontext && !budget.gemeldet)
    {
        Melde(budget.ort, Grund(budget.grenze));
        budget.gemeldet = true;
    }
    Beende();
    SkriptVerwaltung::GibKontextFrei(kontext);
}
}

void SkriptVerwaltung::RichteLaeufeEin()
{
    CScriptArray::SetMemoryFunctions(HoleSkriptSpeicher, GibSkriptSpeicherFrei);
    engine->SetContextCallbacks(LeiheDerEngine, NimmVonDerEngine, nullptr);
    engine->SetFunctionUserDataCleanupCallback(LoescheDaten, FunktionsDatenTyp);
}

void SkriptVerwaltung::BeendeLaeufe()
{
    // Contexts the engine asks for while it shuts down would outlive the pool.
    engine->SetContextCallbacks(nullptr, nullptr, nullptr);
    budget = Budget();
}

void SkriptVerwaltung::ZeilenCallback(asIScriptContext* kontext, Lauf* lauf)
{
    if (budget.laeufe == 0)
    {
        if (++lauf->zeilen > MaxZeilenProLauf && !lauf->zuLang)
        {
            lauf->zuLang = true;
            kontext->Abort();
        }
        return;
    }
    if (budget.grenze != Grenze::Keine)
        kontext->Abort();
    else if (++budget.zeilen > MaxZeilenProLauf)
        Erschoepft(Grenze::Zeilen, kontext);
    else if (budget.zeilen % ZeilenJeUhrblick == 0 && ZeitUm())
        Erschoepft(Grenze::Zeit, kontext);
    // Stopped here, at a statement, before the engine's own limit: when the engine finds its call stack full it
    // keeps one reference of every handle already passed to the call it refuses, and the handle never goes.
    else if (budget.aeussereTiefe + kontext->GetCallstackSize() > MaxAufruftiefe)
        Erschoepft(Grenze::Aufruftiefe, kontext);
}

int SkriptVerwaltung::Fuehre(asIScriptContext* kontext)
{
    asIScriptFunction* funktion = kontext->GetFunction(0);
    if (IstAbgeschaltet(funktion))
        return LaufAbgeschaltet;
    // Nothing new starts inside a run that is being stopped.
    if (budget.laeufe > 0 && budget.grenze != Grenze::Keine)
        return asEXECUTION_ABORTED;
    const asUINT aeussereTiefe = budget.aeussereTiefe;
    Beginne(true);
    if (budget.laeufe > MaxVerschachtelung)
        Erschoepft(Grenze::Verschachtelung, kontext, asGetActiveContext());
    else if (budget.aeussereTiefe >= MaxAufruftiefe)
        Erschoepft(Grenze::Aufruftiefe, kontext, asGetActiveContext());
    int ergebnis = asEXECUTION_ABORTED;
    if (budget.grenze == Grenze::Keine)
        ergebnis = kontext->Execute();
    if (budget.grenze != Grenze::Keine)
    {
        // The run that hit the bound is reported; a run around it ends as aborted, whatever its own state.
        if (budget.ausloeser == kontext && !budget.gemeldet)
        {
            Melde(budget.ort, Grund(budget.grenze));
            budget.gemeldet = true;
            ergebnis = LaufZuLang;
        }
        else if (budget.laeufe == 1 && !budget.gemeldet)
        {
            // Hit where no run of ours was executing (a native's own nested call): the outermost run answers.
            Melde(budget.ort, Grund(budget.grenze));
            budget.gemeldet = true;
            ergebnis = LaufZuLang;
        }
        else if (ergebnis != LaufZuLang)
            ergebnis = asEXECUTION_ABORTED;
        if (ergebnis == LaufZuLang)
            SchalteAb(funktion);
    }
    else if (ergebnis == asEXECUTION_EXCEPTION)
    {
        Melde(Ort(kontext), std::string("gescheitert: ") + kontext->GetExceptionString());
        SchalteAb(funktion);
    }
    budget.aeussereTiefe = aeussereTiefe;
    Beende();
    return ergebnis;
}

void SkriptVerwaltung::SetHerkunft(asIScriptFunction* funktion, const std::string& datei)
{
    if (FunktionsDaten* daten = Daten(funktion, !datei.empty()))
        daten->herkunft = datei;
}

bool SkriptVerwaltung::IstAbgeschaltet(asIScriptFunction* funktion)
{
    const FunktionsDaten* daten = Daten(funktion, false);
    return daten && daten->abgeschaltet;
}

void SkriptVerwaltung::SchalteAb(asIScriptFunction* funktion)
{
    if (FunktionsDaten* daten = Daten(funktion, true))
        daten->abgeschaltet = true;
}

uint64_t SkriptVerwaltung::LaufNummer() { return laufNummer; }

std::string SkriptVerwaltung::OrtDesLaufs(asIScriptContext* kontext) { return Ort(kontext); }

void SkriptVerwaltung::ObjektErzeugt(size_t objekteInDerWelt)
{
    if (budget.laeufe == 0 || budget.grenze != Grenze::Keine)
        return;
    if (++budget.objekte > MaxObjekteProLauf)
        Erschoepft(Grenze::Objekte, asGetActiveContext());
    else if (objekteInDerWelt > MaxObjekteJeWelt)
        Erschoepft(Grenze::WeltVoll, asGetActiveContext());
    else if (ZeitUm())
        Erschoepft(Grenze::Zeit, asGetActiveContext());
}
}
