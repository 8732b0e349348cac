// SkriptVerwaltungLauf.cpp -- the bounds of a script run, shared by every run started inside it; the one line that
// reports a run stopped or failed; functions switched off; the file a function's text came from.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include <angelscript/scriptarray.h>

#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_SystemDienste.h"
#include "Konsole/Quarn_Konsole.h"
#include "Skript/SkriptLaufIntern.h"
#include "Skript/SkriptVerwaltung.h"

using namespace AngelScript;

namespace Logik
{
using namespace SkriptIntern;

namespace
{
// The bounds of time measure the thread's processor time, not the wall clock: on a machine so busy that the game
// waits for a core, a valid film step must not be cut off for time it never ran. But the thread's clock is a system
// call (some 270 ns), the wall clock is read without one (some 25 ns), and a thread never spends more processor time
// than wall time passes: while the wall clock says a bound is still far, so is the processor time, and the thread's
// clock is asked only when the wall clock no longer rules the bound out.
int64_t Rechenzeit() { return SystemDienste().Rechenzeit(); }
int64_t Wandzeit() { return SystemDienste().Zaehlerstand(); }

// The wall clock is read every this many statements: a simple statement costs a few nanoseconds, the reading about
// as much as a handful of them. A costly native reads it itself where it spends (objects made, large blocks).
constexpr uint64_t ZeilenJeUhrblick = 16;

// The budget of the outermost run through Fuehre (or of a run the engine starts itself, such as the
// initialisation of a module's globals); every run nested in it spends it as well.
struct Budget
{
    // Runs active, the outermost among them; 0 outside any.
    unsigned laeufe = 0;
    // Where the run began on the wall clock, and the thread's processor time it is measured from: its own start,
    // or in a world update the frame's (what the thread spent since then is never less than what this run spent).
    // Both move on by the game's own work.
    int64_t wandStart = 0;
    int64_t rechenStart = 0;
    // Before the wall clock reads this, no bound of time can be reached: the thread's clock is not asked.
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
    // What the frame's runs before this one had spent when it began.
    uint64_t bildZeilenVorher = 0;
    int64_t bildWandVorher = 0;
};
Budget budget;
uint64_t laufNummer = 0;

// The frame's budget, while a world update runs: statements of the runs finished in it, and two measures that are
// never less than their processor time: the wall time they took, and the thread's processor time since the frame
// began (with the game's own work between them). The lesser decides, so that neither a busy machine nor a frame of
// much game work alone spends it.
struct BildBudget
{
    bool aktiv = false;
    uint64_t zeilen = 0;
    int64_t wand = 0;
    int64_t rechenStart = 0;
    // Bytes in large blocks its runs were given.
    size_t grosseBytes = 0;
    // What of the scripts' allowance was left when it began, and whether the runs have spent it: each run that
    // would start after that is told so without reading the clock.
    int64_t guthaben = 0;
    bool verbraucht = false;
};
BildBudget bild;

// The time the scripts may spend in the frames to come, across world updates. What the last frame's runs spent is
// the frame's budget, kept until the next frame begins.
struct Zeitguthaben
{
    bool begonnen = false;
    int64_t stand = 0;
    // When the last frame began.
    int64_t letzterBeginn = 0;
};
Zeitguthaben guthaben;

// Ticks of a bound in milliseconds.
constexpr int64_t Ticks(int millisekunden) { return int64_t(millisekunden) * (Quarn_SystemDienste::ZaehlerFrequenz / 1000); }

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
    case Grenze::BildZeilen:
        return FormatiereMeldung("abgebrochen: die Skripte eines Bilds brauchen zusammen mehr als %llu Zeilen",
                                 static_cast<unsigned long long>(S::MaxZeilenJeBild));
    case Grenze::BildZeitAllein:
        return FormatiereMeldung("abgebrochen: die Skripte eines Bilds brauchen zusammen mehr als %d ms, dieses fast "
                                 "allein",
                                 S::MaxMillisekundenJeBild);
    case Grenze::BildZeit:
        return FormatiereMeldung("abgebrochen: die Skripte eines Bilds brauchen zusammen mehr als %d ms",
                                 S::MaxMillisekundenJeBild);
    case Grenze::BildSpeicher:
        return FormatiereMeldung("abgebrochen: die Skripte eines Bilds verlangen zusammen mehr als %zu MB in großen "
                                 "Blöcken",
                                 S::MaxNeuerSpeicherJeBild >> 20);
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
    if (budget.grenze != Grenze::Keine)
        return;
    const Unbelastet unbelastet;
    budget.grenze = grenze;
    budget.ausloeser = kontext;
    budget.ort = Ort(NimmRohOrt(ortVon));
    if (kontext && abbrechen && kontext->GetState() == asEXECUTION_ACTIVE)
        kontext->Abort();
}
}

namespace
{
void Erschoepft(Grenze grenze, asIScriptContext* kontext) { Erschoepft(grenze, kontext, kontext); }

thread_local int tFuerDasSpiel = 0;

// The bound of the time, of the run alone or of the frame with it; Keine while both hold.
Grenze ZeitGrenze()
{
    // Inside the game's own work the clock stands for the script; it goes on when that work is done.
    if (tFuerDasSpiel > 0)
        return Grenze::Keine;
    const int64_t wand = Wandzeit();
    if (wand < budget.frist)
        return Grenze::Keine;
    const int64_t rechen = Rechenzeit();
    const int64_t maxLauf = Ticks(SkriptVerwaltung::MaxMillisekundenProLauf);
    const int64_t maxBild = Ticks(SkriptVerwaltung::MaxMillisekundenJeBild);
    // Each measure is never less than the processor time spent, so neither is the lesser.
    const int64_t lauf = std::min(wand - budget.wandStart, rechen - budget.rechenStart);
    if (lauf > maxLauf)
        return Grenze::Zeit;
    int64_t rest = maxLauf - lauf;
    if (bild.aktiv)
    {
        const int64_t summe = std::min(budget.bildWandVorher + (wand - budget.wandStart), rechen - bild.rechenStart);
        if (summe > maxBild)
            // A run that spent most of the frame itself does not return; one the others left little to is told so.
            return lauf > maxBild / 2 ? Grenze::BildZeitAllein : Grenze::BildZeit;
        rest = std::min(rest, maxBild - summe);
    }
    // Neither measure grows faster than the wall clock: no bound is reached before it has run on by the rest.
    budget.frist = wand + rest;
    return Grenze::Keine;
}

// Whether the runs of the frame have spent its time or what was left of the allowance; the thread's clock only when
// their wall time says so.
bool BildZeitVerbraucht(bool mitGuthaben)
{
    const int64_t maxBild = Ticks(SkriptVerwaltung::MaxMillisekundenJeBild);
    if (!mitGuthaben)
        return bild.wand >= maxBild && Rechenzeit() - bild.rechenStart >= maxBild;
    if (bild.verbraucht)
        return true;
    const int64_t grenze = std::min(maxBild, bild.guthaben);
    bild.verbraucht = bild.wand >= grenze && Rechenzeit() - bild.rechenStart >= grenze;
    return bild.verbraucht;
}

// Runs nested through Fuehre or lent to the engine restore the account of the run around them.
std::vector<Konto*> gKontenStapel;

void Beginne(bool zaehleTiefe, Konto* konto)
{
    if (budget.laeufe == 0)
    {
        budget = Budget();
        budget.wandStart = Wandzeit();
        const int64_t maxLauf = Ticks(SkriptVerwaltung::MaxMillisekundenProLauf);
        if (bild.aktiv)
        {
            // In a world update the thread's clock was read when the frame began; a run of it reads it only near
            // a bound.
            budget.rechenStart = bild.rechenStart;
            budget.frist = budget.wandStart +
                           std::min(maxLauf, Ticks(SkriptVerwaltung::MaxMillisekundenJeBild) - bild.wand);
        }
        else
        {
            budget.rechenStart = Rechenzeit();
            budget.frist = budget.wandStart + maxLauf;
        }
        ++laufNummer;
        budget.bildZeilenVorher = bild.zeilen;
        budget.bildWandVorher = bild.wand;
    }
    else if (const asIScriptContext* aussen = asGetActiveContext(); aussen && zaehleTiefe)
        budget.aeussereTiefe += aussen->GetCallstackSize();
    ++budget.laeufe;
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
    if (--budget.laeufe == 0)
    {
        tImLauf = false;
        if (bild.aktiv)
        {
            bild.zeilen = budget.bildZeilenVorher + budget.zeilen;
            bild.wand = budget.bildWandVorher + (Wandzeit() - budget.wandStart);
        }
        budget = Budget();
    }
}

// The clock is read after this many bytes allocated: copying them costs about as much as a few statements.
constexpr size_t BytesJeUhrblick = size_t(256) << 10;
}

namespace SkriptIntern
{
bool LaufGestoppt() { return budget.grenze != Grenze::Keine; }

void ErschoepftImSpeicher(Grenze grenze, asIScriptContext* kontext, bool abbrechen, const RohOrt& ort)
{
    if (budget.grenze != Grenze::Keine)
        return;
    budget.grenze = grenze;
    budget.ausloeser = kontext;
    budget.rohOrt = ort;
    budget.ortOffen = true;
    gSpeicherArbeit = true;
    // Only flags: the run stops when the native it is in returns.
    if (kontext && abbrechen && kontext->GetState() == asEXECUTION_ACTIVE)
        kontext->Abort();
}

void SchreibeOrt()
{
    if (!budget.ortOffen)
        return;
    const Unbelastet unbelastet;
    budget.ortOffen = false;
    budget.ort = Ort(budget.rohOrt);
}

bool BildFasst(size_t groesse, size_t grosserBlock)
{
    return !bild.aktiv || groesse < grosserBlock ||
           groesse + bild.grosseBytes <= SkriptVerwaltung::MaxNeuerSpeicherJeBild;
}

Grenze ZeitNachSpeicher(size_t groesse, size_t grosserBlock)
{
    if (!BildFasst(groesse, grosserBlock))
        return Grenze::BildSpeicher;
    if (bild.aktiv && groesse >= grosserBlock)
        bild.grosseBytes += groesse;
    budget.seitUhrblick += groesse;
    if (budget.seitUhrblick < BytesJeUhrblick && groesse < grosserBlock)
        return Grenze::Keine;
    budget.seitUhrblick = 0;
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
    CScriptArray::SetMemoryFunctions(HoleFeldSpeicher, Gib);
    engine->SetContextCallbacks(LeiheDerEngine, NimmVonDerEngine, nullptr);
    engine->SetTranslateAppExceptionCallback(asFUNCTION(NachAusnahme), nullptr, asCALL_CDECL);
    engine->SetFunctionUserDataCleanupCallback(LoescheDaten, FunktionsDatenTyp);
}

void SkriptVerwaltung::BeendeLaeufe()
{
    // Contexts the engine asks for while it shuts down would outlive the pool.
    engine->SetContextCallbacks(nullptr, nullptr, nullptr);
    budget = Budget();
    bild = BildBudget();
    guthaben = Zeitguthaben();
    VergissEngine();
}

void SkriptVerwaltung::BeginneBild()
{
    const int64_t maxBild = Ticks(MaxMillisekundenJeBild);
    const int64_t jetzt = Wandzeit();
    const int64_t rechen = Rechenzeit();
    if (!guthaben.begonnen)
        guthaben.stand = maxBild;
    else
    {
        // What the last frame's runs spent, by the lesser measure as for the frame's bound (a busy machine's wall
        // clock does not spend it alone); the thread's clock is read once a frame, here.
        const int64_t verbraucht = std::min(bild.wand, rechen - bild.rechenStart);
        // What the game took besides them since that frame began: a paused game or a load fills the allowance up to
        // the frame's bound.
        const int64_t rest = std::max<int64_t>(jetzt - guthaben.letzterBeginn - verbraucht, 0);
        // A debt of more than a frame's bound would keep the scripts waiting long after a single costly frame.
        guthaben.stand = std::clamp(guthaben.stand - verbraucht +
                                        std::max(Ticks(MinSkriptMillisekundenJeBild), rest / 2),
                                    -maxBild, maxBild);
    }
    guthaben.begonnen = true;
    guthaben.letzterBeginn = jetzt;
    bild = BildBudget();
    bild.aktiv = true;
    bild.rechenStart = rechen;
    bild.guthaben = guthaben.stand;
}

void SkriptVerwaltung::VergissZeitguthaben() { guthaben = Zeitguthaben(); }

void SkriptVerwaltung::BeendeBild()
{
    // The frame's counts stay for the next frame's allowance.
    bild.aktiv = false;
    LasseRueckgabenLos();
    SammleMuell();
}

void SkriptVerwaltung::SammleMuell()
{
    // Not inside a run, nor while an update unwinds: what the collector frees and the destructors it runs belong
    // to no run and no frame, each run of a destructor has its own bounds.
    if (!engine || budget.laeufe > 0 || std::uncaught_exceptions() > 0)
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
    if (budget.laeufe == 0)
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
    if (budget.grenze != Grenze::Keine)
        kontext->Abort();
    else if (++budget.zeilen > MaxZeilenProLauf)
        Erschoepft(Grenze::Zeilen, kontext);
    else if (bild.aktiv && budget.bildZeilenVorher + budget.zeilen > MaxZeilenJeBild)
        Erschoepft(budget.zeilen > MaxZeilenJeBild / 2 ? Grenze::Zeilen : Grenze::BildZeilen, kontext);
    else if (const Grenze zeit = budget.zeilen % ZeilenJeUhrblick == 0 ? ZeitGrenze() : Grenze::Keine;
             zeit != Grenze::Keine)
        Erschoepft(zeit, kontext);
    // Stopped here, at a statement, before the engine's own limit: when the engine finds its call stack full it
    // keeps one reference of every handle already passed to the call it refuses, and the handle never goes.
    else if (budget.aeussereTiefe + kontext->GetCallstackSize() > MaxAufruftiefe)
        Erschoepft(Grenze::Aufruftiefe, kontext);
}

int SkriptVerwaltung::Fuehre(asIScriptContext* kontext) { return FuehreAus(kontext, false); }

int SkriptVerwaltung::FuehreWennZeit(asIScriptContext* kontext) { return FuehreAus(kontext, true); }

int SkriptVerwaltung::FuehreAus(asIScriptContext* kontext, bool wartetAufGuthaben)
{
    asIScriptFunction* funktion = kontext->GetFunction(0);
    // The engine looks the function's data up under a lock: once a run.
    FunktionsDaten* daten = Daten(funktion, false);
    if (daten && daten->abgeschaltet)
        return LaufAbgeschaltet;
    if (halt && halt->load(std::memory_order_relaxed))
        return asEXECUTION_ABORTED;
    // Nothing new starts inside a run that is being stopped, nor in a frame whose budget is spent: the run
    // waits for the next frame.
    if (budget.laeufe > 0 && budget.grenze != Grenze::Keine)
        return asEXECUTION_ABORTED;
    if (budget.laeufe == 0 && bild.aktiv &&
        (bild.zeilen >= MaxZeilenJeBild || BildZeitVerbraucht(wartetAufGuthaben)))
        return asEXECUTION_ABORTED;
    const asUINT aeussereTiefe = budget.aeussereTiefe;
    Konto* konto = daten ? daten->konto : nullptr;
    if (!konto)
    {
        const Unbelastet unbelastet;
        konto = KontoVon(funktion);
    }
    Beginne(true, konto);
    if (budget.laeufe > MaxVerschachtelung)
        Erschoepft(Grenze::Verschachtelung, kontext, asGetActiveContext());
    else if (budget.aeussereTiefe >= MaxAufruftiefe)
        Erschoepft(Grenze::Aufruftiefe, kontext, asGetActiveContext());
    int ergebnis = asEXECUTION_ABORTED;
    if (budget.grenze == Grenze::Keine)
        ergebnis = kontext->Execute();
    if (gSpeicherArbeit)
        NachDemSpeicher(kontext);
    SchreibeOrt();
    const Unbelastet unbelastet;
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
        Melde(AusnahmeOrt(kontext), std::string("gescheitert: ") + kontext->GetExceptionString());
        SchalteAb(funktion);
    }
    budget.aeussereTiefe = aeussereTiefe;
    if (budget.laeufe == 1)
        LassAbgeschalteteLos();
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
            MerkeZumLoslassen(daten->konto);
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
    if (budget.laeufe > 0)
    {
        budget.wandStart += wand;
        budget.frist += wand;
        budget.rechenStart += rechen;
    }
    if (bild.aktiv)
        bild.rechenStart += rechen;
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
    else if (const Grenze zeit = ZeitGrenze(); zeit != Grenze::Keine)
        Erschoepft(zeit, asGetActiveContext());
}
}
