// SkriptVerwaltungLauf.cpp -- the bounds of a script run, shared by every run started inside it: statements, call
// depth, nesting, objects made, and the one run that answers for a bound hit (its clocks: SkriptLaufUhr.cpp).
#include <atomic>
#include <string>
#include <vector>

#include "Skript/SkriptGlobale.h"
#include "Skript/SkriptLaufIntern.h"
#include "Skript/SkriptVerwaltung.h"

using namespace AngelScript;

namespace Logik
{
using namespace SkriptIntern;

namespace
{
// The wall clock is read every this many statements: a simple statement costs a few nanoseconds, the reading about
// as much as a handful of them. A costly native reads it itself where it spends (objects made, large blocks).
constexpr uint64_t ZeilenJeUhrblick = 16;

// The bounds of the outermost run through Fuehre (or of a run the engine starts itself, such as the initialisation
// of a module's globals); every run nested in it spends them as well.
struct LaufBudget
{
    // Runs active, the outermost among them; 0 outside any.
    unsigned laeufe = 0;
    uint64_t zeilen = 0;
    unsigned objekte = 0;
    // Script frames of the runs the active one is nested in.
    asUINT aeussereTiefe = 0;
    Grenze grenze = Grenze::Keine;
    // The innermost run when the bound was hit: it is reported and switched off, the runs around it end as
    // aborted. Null when no script was executing then.
    asIScriptContext* ausloeser = nullptr;
    // Where the bound was hit, for the report; for one the allocator found, where it was, written out later.
    std::string ort;
    RohOrt rohOrt;
    bool ortOffen = false;
    bool gemeldet = false;
    // Bytes allocated since the clock was last read: a statement that copies megabytes reads it itself.
    size_t seitUhrblick = 0;
};
LaufBudget laufBudget;
uint64_t laufNummer = 0;
}

namespace SkriptIntern
{
// The bound is hit in that run: it stops at once (after the registered function it is in), every run around it at
// its next statement. An allocation refused needs no abort: the array or the engine raises its exception itself.
// The place is the run's own, or for a run refused before it began the caller's.
void Erschoepft(Grenze grenze, asIScriptContext* kontext, asIScriptContext* ortVon, bool abbrechen)
{
    if (laufBudget.grenze != Grenze::Keine)
        return;
    const Unbelastet unbelastet;
    laufBudget.grenze = grenze;
    laufBudget.ausloeser = kontext;
    laufBudget.ort = Ort(NimmRohOrt(ortVon));
    if (kontext && abbrechen && kontext->GetState() == asEXECUTION_ACTIVE)
        kontext->Abort();
}
}

namespace
{
// Runs nested through Fuehre or lent to the engine restore the account of the run around them.
std::vector<Konto*> gKontenStapel;

void BeginneLauf(bool zaehleTiefe, Konto* konto)
{
    if (laufBudget.laeufe == 0)
    {
        laufBudget = LaufBudget();
        StarteLaufUhr();
        ++laufNummer;
    }
    else if (const asIScriptContext* aussen = asGetActiveContext(); aussen && zaehleTiefe)
        laufBudget.aeussereTiefe += aussen->GetCallstackSize();
    ++laufBudget.laeufe;
    {
        const Unbelastet unbelastet;
        gKontenStapel.push_back(tKonto);
    }
    tKonto = konto;
    tImLauf = true;
}

void BeendeLauf()
{
    tKonto = gKontenStapel.back();
    gKontenStapel.pop_back();
    if (--laufBudget.laeufe == 0)
    {
        tImLauf = false;
        BeendeLaufUhr(laufBudget.zeilen);
        laufBudget = LaufBudget();
    }
}

// The clock is read after this many bytes allocated: copying them costs about as much as a few statements.
constexpr size_t BytesJeUhrblick = size_t(256) << 10;
}

namespace SkriptIntern
{
bool LaufGestoppt() { return laufBudget.grenze != Grenze::Keine; }

void ErschoepftImSpeicher(Grenze grenze, asIScriptContext* kontext, bool abbrechen, const RohOrt& ort)
{
    if (laufBudget.grenze != Grenze::Keine)
        return;
    laufBudget.grenze = grenze;
    laufBudget.ausloeser = kontext;
    laufBudget.rohOrt = ort;
    laufBudget.ortOffen = true;
    gSpeicherArbeit = true;
    // Only flags: the run stops when the native it is in returns.
    if (kontext && abbrechen && kontext->GetState() == asEXECUTION_ACTIVE)
        kontext->Abort();
}

void SchreibeOrt()
{
    if (!laufBudget.ortOffen)
        return;
    const Unbelastet unbelastet;
    laufBudget.ortOffen = false;
    laufBudget.ort = Ort(laufBudget.rohOrt);
}

Grenze ZeitNachSpeicher(size_t groesse, size_t grosserBlock)
{
    laufBudget.seitUhrblick += groesse;
    if (laufBudget.seitUhrblick < BytesJeUhrblick && groesse < grosserBlock)
        return Grenze::Keine;
    laufBudget.seitUhrblick = 0;
    return ZeitGrenze();
}
}

namespace
{
// The engine's own runs (a module's globals initialised by its build, a script object made or destroyed where no
// script is active) take their context from the pool and spend a budget like any other.
asIScriptContext* LeiheDerEngine(asIScriptEngine*, void*)
{
    asIScriptContext* kontext = SkriptVerwaltung::GibKontext();
    BeginneLauf(false, nullptr);
    return kontext;
}

void NimmVonDerEngine(asIScriptEngine*, asIScriptContext* kontext, void*)
{
    SchreibeOrt();
    if (laufBudget.grenze != Grenze::Keine && laufBudget.ausloeser == kontext && !laufBudget.gemeldet)
    {
        Melde(laufBudget.ort, Grund(laufBudget.grenze));
        laufBudget.gemeldet = true;
    }
    BeendeLauf();
    SkriptVerwaltung::GibKontextFrei(kontext);
}
}

void SkriptVerwaltung::RichteLaeufeEin()
{
    engine->SetContextCallbacks(LeiheDerEngine, NimmVonDerEngine, nullptr);
    RichteFunktionsDatenEin(engine);
}

void SkriptVerwaltung::BeendeLaeufe()
{
    // Contexts the engine asks for while it shuts down would outlive the pool.
    engine->SetContextCallbacks(nullptr, nullptr, nullptr);
    laufBudget = LaufBudget();
    VergissEngine();
}

void SkriptVerwaltung::ZeilenCallback(asIScriptContext* kontext, Lauf* lauf)
{
    if (halt && halt->load(std::memory_order_relaxed))
    {
        kontext->Abort();
        return;
    }
    if (laufBudget.laeufe == 0)
    {
        if (++lauf->zeilen > MaxZeilenProLauf && !lauf->zuLang)
        {
            lauf->zuLang = true;
            kontext->Abort();
        }
        return;
    }
    if (gSpeicherArbeit)
        NachDemSpeicher(kontext);
    if (laufBudget.grenze != Grenze::Keine)
        kontext->Abort();
    else if (++laufBudget.zeilen > MaxZeilenProLauf)
        Erschoepft(Grenze::Zeilen, kontext, kontext);
    else if (const Grenze zeit = laufBudget.zeilen % ZeilenJeUhrblick == 0 ? ZeitGrenze() : Grenze::Keine;
             zeit != Grenze::Keine)
        Erschoepft(zeit, kontext, kontext);
    // Stopped here, at a statement, before the engine's own limit: when the engine finds its call stack full it
    // keeps one reference of every handle already passed to the call it refuses, and the handle never goes.
    else if (laufBudget.aeussereTiefe + kontext->GetCallstackSize() > MaxAufruftiefe)
        Erschoepft(Grenze::Aufruftiefe, kontext, kontext);
}

int SkriptVerwaltung::Fuehre(asIScriptContext* kontext)
{
    asIScriptFunction* funktion = kontext->GetFunction(0);
    // The engine looks the function's data up under a lock: once a run.
    FunktionsDaten* daten = Daten(funktion, false);
    if (daten && daten->abgeschaltet)
        return LaufAbgeschaltet;
    if (halt && halt->load(std::memory_order_relaxed))
        return asEXECUTION_ABORTED;
    // Nothing new starts inside a run that is being stopped.
    if (laufBudget.laeufe > 0 && laufBudget.grenze != Grenze::Keine)
        return asEXECUTION_ABORTED;
    const asUINT aeussereTiefe = laufBudget.aeussereTiefe;
    Konto* konto = daten ? daten->konto : nullptr;
    if (!konto)
    {
        const Unbelastet unbelastet;
        konto = KontoVon(funktion);
    }
    BeginneLauf(true, konto);
    if (laufBudget.laeufe > MaxVerschachtelung)
        Erschoepft(Grenze::Verschachtelung, kontext, asGetActiveContext());
    else if (laufBudget.aeussereTiefe >= MaxAufruftiefe)
        Erschoepft(Grenze::Aufruftiefe, kontext, asGetActiveContext());
    int ergebnis = asEXECUTION_ABORTED;
    if (laufBudget.grenze == Grenze::Keine)
        ergebnis = kontext->Execute();
    if (gSpeicherArbeit)
        NachDemSpeicher(kontext);
    SchreibeOrt();
    const Unbelastet unbelastet;
    if (laufBudget.grenze != Grenze::Keine)
    {
        // The run that hit the bound is reported; a run around it ends as aborted, whatever its own state.
        if (laufBudget.ausloeser == kontext && !laufBudget.gemeldet)
        {
            Melde(laufBudget.ort, Grund(laufBudget.grenze));
            laufBudget.gemeldet = true;
            ergebnis = LaufZuLang;
        }
        else if (laufBudget.laeufe == 1 && !laufBudget.gemeldet)
        {
            // Hit where no run of ours was executing (a native's own nested call): the outermost run answers.
            Melde(laufBudget.ort, Grund(laufBudget.grenze));
            laufBudget.gemeldet = true;
            ergebnis = LaufZuLang;
        }
        else if (ergebnis != LaufZuLang)
            ergebnis = asEXECUTION_ABORTED;
        if (ergebnis == LaufZuLang)
            SchalteAb(funktion);
    }
    else if (ergebnis == asEXECUTION_EXCEPTION)
    {
        Melde(AusnahmeOrt(kontext), std::string("gescheitert: ") + kontext->GetExceptionString());
        SchalteAb(funktion);
    }
    laufBudget.aeussereTiefe = aeussereTiefe;
    if (laufBudget.laeufe == 1)
        SkriptGlobale::LassLos();
    BeendeLauf();
    return ergebnis;
}

uint64_t SkriptVerwaltung::LaufNummer() { return laufNummer; }

void SkriptVerwaltung::ObjektErzeugt(size_t objekteInDerWelt)
{
    if (laufBudget.laeufe == 0 || laufBudget.grenze != Grenze::Keine)
        return;
    asIScriptContext* kontext = asGetActiveContext();
    if (++laufBudget.objekte > MaxObjekteProLauf)
        Erschoepft(Grenze::Objekte, kontext, kontext);
    else if (objekteInDerWelt > MaxObjekteJeWelt)
        Erschoepft(Grenze::WeltVoll, kontext, kontext);
    else if (const Grenze zeit = ZeitGrenze(); zeit != Grenze::Keine)
        Erschoepft(zeit, kontext, kontext);
}
}
