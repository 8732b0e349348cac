// SkriptVerwaltungLauf.cpp -- the bounds of a script run, shared by every run started inside it; what a run takes,
// charged to the playing level's frame; the one line that reports a run stopped or failed; functions switched off;
// the file a function's text came from.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_SystemDienste.h"
#include "Konsole/Quarn_Konsole.h"
#include "Skript/SkriptGlobale.h"
#include "Skript/SkriptLaufIntern.h"
#include "Skript/SkriptTor.h"
#include "Skript/SkriptUhren.h"
#include "Skript/SkriptVerwaltung.h"

using namespace AngelScript;

namespace Logik
{
using namespace SkriptIntern;

namespace
{
// A run's own bound of time (the one that stops it) is judged on the thread's processor time: a stop is a verdict on
// the script, and on a machine so busy that the game waits for a core, a valid run must not be cut off for time it
// never ran. The thread's clock is a system call (some 270 ns), the wall clock is read without one (some 25 ns), and a
// thread never spends more processor time than wall time passes: what a run is measured by is the lesser of its wall
// time and the thread's processor time since an anchor read when the frame began (or at the start of a run long
// after), each never less than its own; and the thread's clock is asked only when the wall clock no longer rules the
// bound out. The frame's budget, which only makes runs wait, is on the wall clock alone (BildBudget.h).
using SkriptUhren::Ticks;
int64_t Rechenzeit() { return SkriptUhren::Rechen(); }
int64_t Wandzeit() { return SkriptUhren::Wand(); }

// The wall clock is read every this many statements: a simple statement costs a few nanoseconds, the reading about
// as much as a handful of them. A costly native reads it itself where it spends (objects made, large blocks).
constexpr uint64_t ZeilenJeUhrblick = 16;

// The bounds of the outermost run through Fuehre (or of a run the engine starts itself, such as the initialisation
// of a module's globals); every run nested in it spends them as well.
struct LaufBudget
{
    // Runs active, the outermost among them; 0 outside any.
    unsigned laeufe = 0;
    // Where the run began on the wall clock, and the thread's processor time it is measured from: its own start, or
    // while a level plays the frame's anchor (what the thread spent since then is never less than what this run
    // spent). Both move on by the game's own work.
    int64_t wandStart = 0;
    int64_t rechenStart = 0;
    // Before the wall clock reads this, the run's bound of time cannot be reached: the thread's clock is not asked.
    int64_t frist = 0;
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

// What the engine keeps with a function for us; the add-ons use 1000 to 1999.
constexpr asPWORD FunktionsDatenTyp = 2000;
}

namespace SkriptIntern
{
RohOrt NimmRohOrt(asIScriptContext* kontext)
{
    for (asUINT ebene = 0; kontext && ebene < kontext->GetCallstackSize(); ++ebene)
    {
        const char* sektion = nullptr;
        const int zeile = kontext->GetLineNumber(ebene, nullptr, &sektion);
        // A class's constructor the engine wrote itself has a section but no line.
        if (!sektion || !*sektion || zeile <= 0)
            continue;
        return {kontext->GetFunction(ebene), sektion, zeile};
    }
    return {};
}

std::string Ort(const RohOrt& ort)
{
    if (!ort.sektion)
        return "ohne Sektion (Datei: \"unbekannt\")";
    const FunktionsDaten* daten = Daten(ort.funktion, false);
    const SkriptVerwaltung::Stelle stelle = SkriptVerwaltung::FindeStelle(ort.sektion, ort.zeile);
    std::string datei = daten && !daten->herkunft.empty() ? daten->herkunft : stelle.datei;
    return FormatiereMeldung("Sektion %s (Z: %s, Datei: \"%s\")", stelle.sektion.c_str(), stelle.zeile.c_str(),
                             datei.empty() ? "unbekannt" : datei.c_str());
}

FunktionsDaten* Daten(asIScriptFunction* funktion, bool anlegen)
{
    if (!funktion)
        return nullptr;
    auto* daten = static_cast<FunktionsDaten*>(funktion->GetUserData(FunktionsDatenTyp));
    if (!daten && anlegen)
    {
        const Unbelastet unbelastet;
        daten = new FunktionsDaten();
        funktion->SetUserData(daten, FunktionsDatenTyp);
    }
    return daten;
}
}

namespace
{
void LoescheDaten(asIScriptFunction* funktion)
{
    auto* daten = static_cast<FunktionsDaten*>(funktion->GetUserData(FunktionsDatenTyp));
    if (daten && daten->konto)
    {
        daten->konto->funktion = nullptr;
        AusDerSumme(daten->konto);
        std::erase(gKonten, daten->konto);
        LassLos(daten->konto);
    }
    delete daten;
}

// The innermost frame that belongs to a line of a script section: an abort inside a registered function, or inside
// the engine's own stub of a template factory (an array's constructor), has no section of its own.
std::string Ort(asIScriptContext* kontext) { return Ort(NimmRohOrt(kontext)); }

// Where a run failed: the engine keeps the exception's line. A native that raises one returns first, and the run then
// stands at the statement after its call, which may be a line further down.
std::string AusnahmeOrt(asIScriptContext* kontext)
{
    const char* sektion = nullptr;
    const int zeile = kontext->GetExceptionLineNumber(nullptr, &sektion);
    asIScriptFunction* funktion = kontext->GetExceptionFunction();
    if (!funktion || !sektion || !*sektion || zeile <= 0)
        return Ort(kontext);
    return Ort(RohOrt{funktion, sektion, zeile});
}
}

namespace SkriptIntern
{
// The place of a function that is not running: its first line with code. The engine tells a line only from
// there on; the search is done once for a function switched off.
std::string OrtVon(asIScriptFunction* funktion)
{
    const char* sektion = funktion->GetScriptSectionName();
    int zeile = -1;
    for (int z = 1; zeile < 0 && z <= 1000000; ++z)
        zeile = funktion->FindNextLineWithCode(z);
    const FunktionsDaten* daten = Daten(funktion, false);
    const SkriptVerwaltung::Stelle stelle = SkriptVerwaltung::FindeStelle(sektion ? sektion : "", std::max(zeile, 0));
    std::string datei = daten && !daten->herkunft.empty() ? daten->herkunft : stelle.datei;
    return FormatiereMeldung("Sektion %s (Z: %s, Datei: \"%s\")", stelle.sektion.c_str(), stelle.zeile.c_str(),
                             datei.empty() ? "unbekannt" : datei.c_str());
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
        return FormatiereMeldung("abgebrochen: es hält mehr als %zu MB Speicher", S::MaxSkriptSpeicher >> 20);
    case Grenze::Verschachtelung:
        return FormatiereMeldung("abgebrochen: Skripte starten einander mehr als %u-fach verschachtelt",
                                 S::MaxVerschachtelung);
    case Grenze::Aufruftiefe: return FormatiereMeldung("abgebrochen: Aufrufe mehr als %u tief", S::MaxAufruftiefe);
    case Grenze::Objekte: return FormatiereMeldung("abgebrochen: es erzeugt mehr als %u Objekte", S::MaxObjekteProLauf);
    case Grenze::WeltVoll:
        return FormatiereMeldung("abgebrochen: die Welt hält schon %zu Objekte", S::MaxObjekteJeWelt);
    case Grenze::SkriptObjekte:
        return FormatiereMeldung("abgebrochen: es hält mehr als %zu Objekte, Zeichenketten und Felder",
                                 S::MaxSkriptObjekte);
    case Grenze::SpeicherGesamt:
        return FormatiereMeldung("abgebrochen: es hält das meiste der %zu MB, die alle Skripte zusammen halten dürfen",
                                 S::MaxSkriptSpeicherGesamt >> 20);
    case Grenze::SkriptObjekteGesamt:
        return FormatiereMeldung("abgebrochen: es hält die meisten der %zu Objekte, die alle Skripte zusammen halten "
                                 "dürfen",
                                 S::MaxSkriptObjekteGesamt);
    case Grenze::BildSpeicher:
        return FormatiereMeldung("abgebrochen: es verlangt in einem Bild mehr als %zu MB in großen Blöcken (baue "
                                 "große Tabellen beim Laden oder in Teilen)",
                                 S::MaxNeuerSpeicherJeLauf >> 20);
    case Grenze::Wartende:
        return FormatiereMeldung("abgebrochen: es löst mehr Läufe aus, als die Bilder Zeit für sie haben; %zu "
                                 "Läufe der Skripte des Levels warten",
                                 S::MaxWartendeLaeufe);
    case Grenze::Keine: break;
    }
    return "abgebrochen";
}

void Melde(const std::string& ort, const std::string& was)
{
    const Unbelastet unbelastet;
    gKonsole.Print("!Skript in %s %s; es wird nicht mehr ausgeführt.", ort.c_str(), was.c_str());
}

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
void Erschoepft(Grenze grenze, asIScriptContext* kontext) { Erschoepft(grenze, kontext, kontext); }

thread_local int tFuerDasSpiel = 0;

// The run's bound of time; Keine while it holds.
Grenze ZeitGrenze()
{
    // Inside the game's own work the clock stands for the script; it goes on when that work is done.
    if (tFuerDasSpiel > 0)
        return Grenze::Keine;
    const int64_t wand = Wandzeit();
    if (wand < laufBudget.frist)
        return Grenze::Keine;
    const int64_t maxLauf = Ticks(SkriptVerwaltung::MaxMillisekundenProLauf);
    // Each measure is never less than the processor time spent, so neither is the lesser.
    const int64_t lauf = std::min(wand - laufBudget.wandStart, Rechenzeit() - laufBudget.rechenStart);
    if (lauf > maxLauf)
        return Grenze::Zeit;
    // Neither measure grows faster than the wall clock: the bound is not reached before it has run on by the rest.
    laufBudget.frist = wand + (maxLauf - lauf);
    return Grenze::Keine;
}

// A run of this wall time or more is asked what the thread spent in it.
constexpr int64_t LangerLauf = Ticks(1);

// Runs nested through Fuehre or lent to the engine restore the account of the run around them.
std::vector<Konto*> gKontenStapel;

void Beginne(bool zaehleTiefe, Konto* konto)
{
    if (laufBudget.laeufe == 0)
    {
        laufBudget = LaufBudget();
        laufBudget.wandStart = Wandzeit();
        // While a level plays the thread's clock was read when its frame began; a run reads it only near its bound.
        // What the thread spent since then, the runs before this one included, is never more than the wall time
        // since: once that may be a tenth of a run's bound, the anchor moves to this run's start, so that no run
        // is measured by much of what others spent.
        if (!tTor || !tTor->Spielt())
            laufBudget.rechenStart = Rechenzeit();
        else
        {
            SkriptTor::Anker& anker = tTor->anker;
            if (laufBudget.wandStart - anker.wand > Ticks(SkriptVerwaltung::MaxMillisekundenProLauf) / 10)
            {
                anker.rechen = Rechenzeit();
                anker.wand = laufBudget.wandStart;
            }
            laufBudget.rechenStart = anker.rechen;
        }
        laufBudget.frist = laufBudget.wandStart + Ticks(SkriptVerwaltung::MaxMillisekundenProLauf);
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

void Beende()
{
    tKonto = gKontenStapel.back();
    gKontenStapel.pop_back();
    if (--laufBudget.laeufe == 0)
    {
        tImLauf = false;
        // What the run took, its wall time without the game's own work, is its level's: no more than the thread spent
        // since the run was measured from, asked only of a run long enough for the system call not to matter.
        if (SkriptTor* tor = tTor; tor && tor->Spielt() && tor->anker.zeitDesLevels == 0)
        {
            const int64_t wand = Wandzeit() - laufBudget.wandStart;
            const int64_t kosten = wand > LangerLauf ? std::min(wand, Rechenzeit() - laufBudget.rechenStart) : wand;
            tor->Belaste(wand, kosten, laufBudget.zeilen);
        }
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
    Beginne(false, nullptr);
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
    Beende();
    SkriptVerwaltung::GibKontextFrei(kontext);
}
}

void SkriptVerwaltung::RichteLaeufeEin()
{
    engine->SetContextCallbacks(LeiheDerEngine, NimmVonDerEngine, nullptr);
    engine->SetFunctionUserDataCleanupCallback(LoescheDaten, FunktionsDatenTyp);
}

void SkriptVerwaltung::BeendeLaeufe()
{
    // Contexts the engine asks for while it shuts down would outlive the pool.
    engine->SetContextCallbacks(nullptr, nullptr, nullptr);
    laufBudget = LaufBudget();
    VergissEngine();
}

SkriptVerwaltung::ZeitDesLevels::ZeitDesLevels() : tor(tTor), wandStart(Wandzeit())
{
    if (tor)
        ++tor->anker.zeitDesLevels;
}

SkriptVerwaltung::ZeitDesLevels::~ZeitDesLevels()
{
    // The helper process's trial build is the level's work too: the wall clock is charged.
    if (tor && --tor->anker.zeitDesLevels == 0 && tor->Spielt())
    {
        const int64_t wand = Wandzeit() - wandStart;
        tor->Belaste(wand, wand, 0);
    }
}

void SkriptVerwaltung::SammleMuell()
{
    // Not inside a run, nor while an update unwinds: what the collector frees and the destructors it runs belong
    // to no run and no frame, each run of a destructor has its own bounds.
    if (!engine || laufBudget.laeufe > 0 || std::uncaught_exceptions() > 0)
        return;
    asUINT bekannt = 0;
    engine->GetGCStatistics(&bekannt);
    if (bekannt == 0)
        return;
    // A step looks at one object, a cycle that finds cyclic garbage at a few steps for each object the engine
    // knows. As many steps as it knows objects goes round in a few frames, so what a script drops each frame is
    // gone within a few frames; the cap keeps a level that holds tens of thousands to a fraction of a millisecond
    // a frame, going round in a few dozen frames.
    engine->GarbageCollect(asGC_ONE_STEP | asGC_DESTROY_GARBAGE | asGC_DETECT_GARBAGE,
                           std::min<asUINT>(bekannt, MuellSchritteJeBild));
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
        Erschoepft(Grenze::Zeilen, kontext);
    else if (const Grenze zeit = laufBudget.zeilen % ZeilenJeUhrblick == 0 ? ZeitGrenze() : Grenze::Keine;
             zeit != Grenze::Keine)
        Erschoepft(zeit, kontext);
    // Stopped here, at a statement, before the engine's own limit: when the engine finds its call stack full it
    // keeps one reference of every handle already passed to the call it refuses, and the handle never goes.
    else if (laufBudget.aeussereTiefe + kontext->GetCallstackSize() > MaxAufruftiefe)
        Erschoepft(Grenze::Aufruftiefe, kontext);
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
    Beginne(true, konto);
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
    {
        daten->abgeschaltet = true;
        // What it holds stays in the sums until freed; its globals let go of it when no script runs.
        if (daten->konto)
            SkriptGlobale::Merke(daten->konto);
    }
}

SkriptVerwaltung::FuerDasSpiel::FuerDasSpiel() : wandStart(Wandzeit()), rechenStart(Rechenzeit()) { ++tFuerDasSpiel; }

SkriptVerwaltung::FuerDasSpiel::~FuerDasSpiel()
{
    // The run's and the frame's clocks start later by the time spent here; nested work is inside the outermost's.
    if (--tFuerDasSpiel > 0)
        return;
    const int64_t wand = Wandzeit() - wandStart;
    const int64_t rechen = Rechenzeit() - rechenStart;
    if (laufBudget.laeufe > 0)
    {
        laufBudget.wandStart += wand;
        laufBudget.frist += wand;
        laufBudget.rechenStart += rechen;
    }
    if (tTor && tTor->Spielt())
        tTor->anker.rechen += rechen;
}

uint64_t SkriptVerwaltung::LaufNummer() { return laufNummer; }

std::string SkriptVerwaltung::OrtDesLaufs(asIScriptContext* kontext) { return Ort(kontext); }

void SkriptVerwaltung::ObjektErzeugt(size_t objekteInDerWelt)
{
    if (laufBudget.laeufe == 0 || laufBudget.grenze != Grenze::Keine)
        return;
    if (++laufBudget.objekte > MaxObjekteProLauf)
        Erschoepft(Grenze::Objekte, asGetActiveContext());
    else if (objekteInDerWelt > MaxObjekteJeWelt)
        Erschoepft(Grenze::WeltVoll, asGetActiveContext());
    else if (const Grenze zeit = ZeitGrenze(); zeit != Grenze::Keine)
        Erschoepft(zeit, asGetActiveContext());
}
}
