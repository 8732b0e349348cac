// SkriptVerwaltungLauf.cpp -- the bounds of a script run, shared by every run started inside it; the one line that
// reports a run stopped or failed; functions switched off; the file a function's text came from.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <angelscript/scriptarray.h>

#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_SystemDienste.h"
#include "Konsole/Quarn_Konsole.h"
#include "Skript/SkriptSpeicher.h"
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
    SkriptObjekte,
    SpeicherGesamt,
    SkriptObjekteGesamt,
    BildZeilen,
    BildZeit,
    // The frame's time, spent mostly by the run itself.
    BildZeitAllein,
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
    // Bytes allocated since the clock was last read: a statement that copies megabytes reads it itself.
    size_t seitUhrblick = 0;
    // What the frame's runs before this one had spent when it began.
    uint64_t bildZeilenVorher = 0;
    int64_t bildZeitVorher = 0;
};
Budget budget;
uint64_t laufNummer = 0;

// The frame's budget, while a world update runs: statements and processor time of the runs finished in it.
struct BildBudget
{
    bool aktiv = false;
    uint64_t zeilen = 0;
    int64_t zeit = 0;
};
BildBudget bild;

// Ticks of a bound in milliseconds.
constexpr int64_t Ticks(int millisekunden) { return int64_t(millisekunden) * (Quarn_SystemDienste::ZaehlerFrequenz / 1000); }

// What the engine keeps with a function for us; the add-ons use 1000 to 1999.
constexpr asPWORD FunktionsDatenTyp = 2000;
// What the runs of one function hold: every block allocated while it ran and not yet freed. Blocks freed on
// another thread change the counts only; the list and the function belong to the main thread. An account
// outlives its function while it still holds blocks: the function and every block each hold it once, and the last
// to let go deletes it, on whichever thread that is.
struct Konto
{
    std::atomic<int64_t> bytes{0};
    std::atomic<int64_t> bloecke{0};
    std::atomic<int64_t> halter{1};
    asIScriptFunction* funktion = nullptr;
    // Still in the sums of all functions: an account whose function is switched off or gone leaves them with what
    // it holds (it grows no more; what a run stopped inside a native left behind stays there), so that it burdens
    // no later script.
    std::atomic<bool> inSumme{true};
};
std::vector<Konto*> gKonten;
std::atomic<int64_t> gBytes{0};
std::atomic<int64_t> gBloecke{0};
// Every block charged to an account and not yet freed, switched off or gone ones included.
std::atomic<int64_t> gBloeckeAngerechnet{0};

void AusDerSumme(Konto* konto)
{
    if (konto->inSumme.exchange(false))
    {
        gBytes -= konto->bytes.load();
        gBloecke -= konto->bloecke.load();
    }
}

void LassLos(Konto* konto)
{
    if (konto->halter.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete konto;
}

struct FunktionsDaten
{
    std::string herkunft;
    bool abgeschaltet = false;
    // What the function's runs hold; made at its first charged allocation.
    Konto* konto = nullptr;
};

// Where on this thread a run is active, and the account its allocations are charged to. The account is the
// function the run started; a run the engine starts itself finds its own at its first allocation. Inside the
// accounting itself nothing is charged.
thread_local bool tImLauf = false;
thread_local Konto* tKonto = nullptr;
thread_local bool tImHaken = false;

// What the bounds themselves allocate (the report, the function's data) is charged to no script.
struct Unbelastet
{
    Unbelastet() : vorher(tImHaken) { tImHaken = true; }
    ~Unbelastet() { tImHaken = vorher; }
    bool vorher;
};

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
std::string Ort(asIScriptContext* kontext)
{
    for (asUINT ebene = 0; kontext && ebene < kontext->GetCallstackSize(); ++ebene)
    {
        const char* sektion = nullptr;
        const int zeile = kontext->GetLineNumber(ebene, nullptr, &sektion);
        // A class's constructor the engine wrote itself has a section but no line.
        if (!sektion || !*sektion || zeile <= 0)
            continue;
        const FunktionsDaten* daten = Daten(kontext->GetFunction(ebene), false);
        const SkriptVerwaltung::Stelle stelle = SkriptVerwaltung::FindeStelle(sektion, zeile);
        std::string datei = daten && !daten->herkunft.empty() ? daten->herkunft : stelle.datei;
        return FormatiereMeldung("Sektion %s (Z: %s, Datei: \"%s\")", stelle.sektion.c_str(), stelle.zeile.c_str(),
                                 datei.empty() ? "unbekannt" : datei.c_str());
    }
    return "ohne Sektion (Datei: \"unbekannt\")";
}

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
void Erschoepft(Grenze grenze, asIScriptContext* kontext, asIScriptContext* ortVon, bool abbrechen = true)
{
    if (budget.grenze != Grenze::Keine)
        return;
    const Unbelastet unbelastet;
    budget.grenze = grenze;
    budget.ausloeser = kontext;
    budget.ort = Ort(ortVon);
    if (kontext && abbrechen && kontext->GetState() == asEXECUTION_ACTIVE)
        kontext->Abort();
}
void Erschoepft(Grenze grenze, asIScriptContext* kontext) { Erschoepft(grenze, kontext, kontext); }

// The processor time the outermost run has spent so far.
int64_t LaufZeit() { return Rechenzeit() - budget.start; }

thread_local int tFuerDasSpiel = 0;

// The bound of the time, of the run alone or of the frame with it; Keine while both hold.
Grenze ZeitGrenze()
{
    // Inside the game's own work the clock stands for the script; it goes on when that work is done.
    if (tFuerDasSpiel > 0)
        return Grenze::Keine;
    const int64_t lauf = LaufZeit();
    if (lauf > Ticks(SkriptVerwaltung::MaxMillisekundenProLauf))
        return Grenze::Zeit;
    if (bild.aktiv && budget.bildZeitVorher + lauf > Ticks(SkriptVerwaltung::MaxMillisekundenJeBild))
        // A run that spent most of the frame itself does not return; one the others left little to is told so.
        return lauf > Ticks(SkriptVerwaltung::MaxMillisekundenJeBild) / 2 ? Grenze::BildZeitAllein : Grenze::BildZeit;
    return Grenze::Keine;
}


Konto* KontoVon(asIScriptFunction* funktion)
{
    FunktionsDaten* daten = Daten(funktion, true);
    if (!daten)
        return nullptr;
    if (!daten->konto)
    {
        daten->konto = new Konto();
        daten->konto->funktion = funktion;
        gKonten.push_back(daten->konto);
    }
    return daten->konto;
}

// Runs nested through Fuehre or lent to the engine restore the account of the run around them.
std::vector<Konto*> gKontenStapel;

void Beginne(bool zaehleTiefe, Konto* konto)
{
    if (budget.laeufe == 0)
    {
        budget = Budget();
        budget.start = Rechenzeit();
        ++laufNummer;
        budget.bildZeilenVorher = bild.zeilen;
        budget.bildZeitVorher = bild.zeit;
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
            bild.zeit = budget.bildZeitVorher + LaufZeit();
        }
        budget = Budget();
    }
}

// The live account that holds most by the measure, or null.
Konto* GroessterHalter(bool nachBytes)
{
    Konto* groesster = nullptr;
    int64_t meiste = 0;
    for (Konto* k : gKonten)
    {
        if (!k->funktion || SkriptVerwaltung::IstAbgeschaltet(k->funktion))
            continue;
        const int64_t menge = nachBytes ? k->bytes.load() : k->bloecke.load();
        if (menge > meiste)
        {
            meiste = menge;
            groesster = k;
        }
    }
    return groesster;
}

// Every block is headed by its size and its account.
constexpr size_t KopfGroesse = 16;

// What may go beyond a bound before even small allocations fail: a native that allocates while the run is being
// stopped (one object made of a few blocks) gets them; one that copies without end inside one call (an array of a
// thousand strings) does not.
constexpr int64_t UeberhangBytes = int64_t(8) << 20;
constexpr int64_t UeberhangBloecke = 10000;
// An allocation this large fails at once beyond a bound or the time.
constexpr size_t GrosserBlock = size_t(1) << 20;
// The clock is read after this many bytes allocated: copying them costs about as much as a few statements.
constexpr size_t BytesJeUhrblick = size_t(256) << 10;

enum class Art
{
    // The engine's own: script objects, its stack; it is never refused one.
    Engine,
    // An array's: the array raises an exception for a refused one.
    Feld,
    // new: strings and whatever a native makes; a refusal throws std::bad_alloc into the native.
    Neu,
};

// Whether the run may have the block; a bound crossed stops it (or switches off the function holding most).
bool Erlaubt(Konto* konto, size_t groesse, Art art)
{
    const int64_t n = int64_t(groesse);
    const int64_t bloecke = 1;
    Grenze grenze = Grenze::Keine;
    int64_t ueber = 0;
    if (konto->bytes.load() + n > int64_t(SkriptVerwaltung::MaxSkriptSpeicher))
    {
        grenze = Grenze::Speicher;
        ueber = konto->bytes.load() + n - int64_t(SkriptVerwaltung::MaxSkriptSpeicher);
    }
    else if (konto->bloecke.load() + bloecke > int64_t(SkriptVerwaltung::MaxSkriptObjekte))
    {
        grenze = Grenze::SkriptObjekte;
        ueber = konto->bloecke.load() + bloecke - int64_t(SkriptVerwaltung::MaxSkriptObjekte);
    }
    else
    {
        const bool bytes = gBytes.load() + n > int64_t(SkriptVerwaltung::MaxSkriptSpeicherGesamt);
        if (bytes || gBloecke.load() + bloecke > int64_t(SkriptVerwaltung::MaxSkriptObjekteGesamt))
        {
            const Grenze gesamt = bytes ? Grenze::SpeicherGesamt : Grenze::SkriptObjekteGesamt;
            Konto* halter = GroessterHalter(bytes);
            if (!halter || halter == konto)
                grenze = gesamt;
            else
            {
                // Another function holds most: it is switched off, this run goes on.
                Melde(OrtVon(halter->funktion), Grund(gesamt));
                SkriptVerwaltung::SchalteAb(halter->funktion);
            }
        }
    }
    if (grenze == Grenze::Keine)
    {
        budget.seitUhrblick += groesse;
        if (budget.seitUhrblick < BytesJeUhrblick && groesse < GrosserBlock)
            return true;
        budget.seitUhrblick = 0;
        grenze = ZeitGrenze();
        if (grenze == Grenze::Keine)
            return true;
    }
    const bool schonGestoppt = budget.grenze != Grenze::Keine;
    // The engine does not cope with a refused block everywhere (a value object it makes is constructed
    // unchecked): it gets what it asks for, and the run stops at its next statement. A native that goes on
    // allocating long after the stop (copying into an array's elements) gets an exception; what it built so far
    // is lost to the game, once, for a script switched off.
    const bool weitUeber = schonGestoppt && ueber > (grenze == Grenze::Speicher ? UeberhangBytes : UeberhangBloecke);
    const bool ablehnen =
        art == Art::Feld || (art == Art::Neu && (groesse >= GrosserBlock || weitUeber));
    Erschoepft(grenze, asGetActiveContext(), asGetActiveContext(), !ablehnen);
    return !ablehnen;
}

// Every block is headed by its size and the account it is charged to (null for one allocated outside any run).
struct Kopf
{
    size_t groesse;
    Konto* konto;
};
static_assert(sizeof(Kopf) <= KopfGroesse);

void* Hole(size_t groesse, Art art)
{
    Konto* konto = nullptr;
    if (tImLauf && !tImHaken)
    {
        const Unbelastet unbelastet;
        if (!tKonto)
            if (asIScriptContext* aktiv = asGetActiveContext(); aktiv && aktiv->GetCallstackSize() > 0)
                tKonto = KontoVon(aktiv->GetFunction(aktiv->GetCallstackSize() - 1));
        konto = tKonto;
        if (konto && !Erlaubt(konto, groesse, art))
            return nullptr;
    }
    if (groesse > SIZE_MAX - KopfGroesse)
        return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(groesse + KopfGroesse));
    if (!block)
        return nullptr;
    const Kopf kopf{groesse, konto};
    std::memcpy(block, &kopf, sizeof kopf);
    if (konto)
    {
        konto->halter.fetch_add(1, std::memory_order_relaxed);
        konto->bytes += int64_t(groesse);
        konto->bloecke += 1;
        gBytes += int64_t(groesse);
        gBloecke += 1;
        gBloeckeAngerechnet += 1;
    }
    return block + KopfGroesse;
}

// The array being built on this thread, as far as its blocks tell: the last block the size of an array object
// and the two asked for after it (its type's cache the first time, its buffer). A third, or any of them freed,
// means it is no longer being built (an array resized) and forgets it.
thread_local void* tFeldObjekt = nullptr;
thread_local void* tFeldNach[2] = {nullptr, nullptr};
thread_local int tFeldNachZahl = 0;

void VergissFeld()
{
    tFeldObjekt = tFeldNach[0] = tFeldNach[1] = nullptr;
    tFeldNachZahl = 0;
}

void Gib(void* adresse)
{
    if (!adresse)
        return;
    if (tFeldObjekt && (adresse == tFeldObjekt || adresse == tFeldNach[0] || adresse == tFeldNach[1]))
        VergissFeld();
    unsigned char* block = static_cast<unsigned char*>(adresse) - KopfGroesse;
    Kopf kopf;
    std::memcpy(&kopf, block, sizeof kopf);
    if (kopf.konto)
    {
        if (kopf.konto->inSumme.load())
        {
            gBytes -= int64_t(kopf.groesse);
            gBloecke -= 1;
        }
        kopf.konto->bloecke -= 1;
        kopf.konto->bytes -= int64_t(kopf.groesse);
        gBloeckeAngerechnet -= 1;
        LassLos(kopf.konto);
    }
    std::free(block);
}

void* HoleFeldSpeicher(size_t groesse)
{
    // Outside any run an array is still held to what one function may hold.
    if (!tImLauf && groesse > SkriptVerwaltung::MaxSkriptSpeicher)
        return nullptr;
    void* block = Hole(groesse, Art::Feld);
    if (!block)
        return nullptr;
    if (tFeldObjekt && (tFeldNachZahl == 0 || groesse != sizeof(CScriptArray)))
    {
        if (tFeldNachZahl < 2)
            tFeldNach[tFeldNachZahl++] = block;
        else
            VergissFeld();
    }
    else if (groesse == sizeof(CScriptArray))
    {
        VergissFeld();
        tFeldObjekt = block;
    }
    return block;
}

// What tells the array add-on's factories from every other native, gathered once it is registered: the template
// callback every instance of the array shares with its template, and the template's list factory, which every
// instance runs itself. An instance runs a factory of its own, called from the one stub the engine made for it.
int gFeldVorlagenRueckruf = -1;
int gFeldListenFabrik = -1;

// The template callback of a type: the same function for every instance of one template.
int VorlagenRueckruf(const asITypeInfo* typ)
{
    for (asUINT i = 0; typ && i < typ->GetBehaviourCount(); ++i)
    {
        asEBehaviours art{};
        const asIScriptFunction* f = typ->GetBehaviourByIndex(i, &art);
        if (art == asBEHAVE_TEMPLATE_CALLBACK && f)
            return f->GetId();
    }
    return -1;
}

bool IstFeldTyp(const asITypeInfo* typ)
{
    return typ && gFeldVorlagenRueckruf >= 0 && VorlagenRueckruf(typ) == gFeldVorlagenRueckruf;
}

// The array type the native that raised the exception makes, or null when it is none of the array's factories.
const asITypeInfo* FeldAusFabrik(asIScriptContext* kontext)
{
    const asIScriptFunction* nativ = kontext->GetSystemFunction();
    const asIScriptFunction* aufrufer = kontext->GetFunction(0);
    if (!nativ || !aufrufer)
        return nullptr;
    // The list factory is the template's own; the type it makes is what its stub returns.
    if (nativ->GetId() == gFeldListenFabrik)
    {
        const asITypeInfo* typ = kontext->GetEngine()->GetTypeInfoById(aufrufer->GetReturnTypeId());
        return IstFeldTyp(typ) ? typ : nullptr;
    }
    const asITypeInfo* typ = nativ->GetObjectType();
    if (!IstFeldTyp(typ))
        return nullptr;
    for (asUINT i = 0; i < typ->GetFactoryCount(); ++i)
        if (typ->GetFactoryByIndex(i) == aufrufer)
            return typ;
    return nullptr;
}

// A refused block throws std::bad_alloc out of whatever native asked for it. Out of the array's constructor (a
// copy of its default value or of its list) that leaves the array behind half made: the add-on frees nothing.
// Every element is made before the first copy, so the array is whole enough to release, which frees the elements,
// the buffer and the array. The engine reports the exception as it would without this.
void NachAusnahme(asIScriptContext* kontext, void*)
{
    // Left alone, the engine reports any of them as "Caught an exception from the application": the game's own
    // say what went wrong. A refused block is reported by the bound that refused it.
    try
    {
        throw;
    }
    catch (const Quarn_Ausnahme& ausnahme)
    {
        kontext->SetException(ausnahme.meldung.c_str());
    }
    catch (const std::bad_alloc&)
    {
    }
    catch (const std::exception& ausnahme)
    {
        kontext->SetException(ausnahme.what());
    }
    catch (...)
    {
    }
    void* objekt = tFeldObjekt;
    void* const nach[2] = {tFeldNach[0], tFeldNach[1]};
    VergissFeld();
    if (!objekt)
        return;
    const asITypeInfo* typ = FeldAusFabrik(kontext);
    if (!typ)
        return;
    try
    {
        throw;
    }
    catch (const std::bad_alloc&)
    {
    }
    catch (...)
    {
        return;
    }
    auto* feld = static_cast<CScriptArray*>(objekt);
    // Only the array whose buffer is one asked for after it (its elements follow its two counts), and of the type
    // the factory makes: an array of arrays that failed filling an element leaves the element last made.
    const void* elemente = feld->GetBuffer();
    for (void* puffer : nach)
        if (puffer && elemente == static_cast<unsigned char*>(puffer) + 2 * sizeof(asDWORD))
        {
            if (feld->GetArrayObjectType() == typ)
                feld->Release();
            return;
        }
}
void* HoleEngineSpeicher(size_t groesse) { return Hole(groesse, Art::Engine); }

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
    if (budget.grenze != Grenze::Keine && budget.ausloeser == kontext && !budget.gemeldet)
    {
        Melde(budget.ort, Grund(budget.grenze));
        budget.gemeldet = true;
    }
    Beende();
    SkriptVerwaltung::GibKontextFrei(kontext);
}
}

void* HoleNeuSpeicher(size_t groesse) noexcept { return Hole(groesse, Art::Neu); }
void GibNeuSpeicherFrei(void* adresse) noexcept { Gib(adresse); }

void SkriptVerwaltung::RichteSpeicherEin()
{
    static const bool eingerichtet = [] {
        asSetGlobalMemoryFunctions(HoleEngineSpeicher, Gib);
        return true;
    }();
    (void)eingerichtet;
}

void SkriptVerwaltung::RichteLaeufeEin()
{
    CScriptArray::SetMemoryFunctions(HoleFeldSpeicher, Gib);
    engine->SetContextCallbacks(LeiheDerEngine, NimmVonDerEngine, nullptr);
    engine->SetTranslateAppExceptionCallback(asFUNCTION(NachAusnahme), nullptr, asCALL_CDECL);
    engine->SetFunctionUserDataCleanupCallback(LoescheDaten, FunktionsDatenTyp);
}

void SkriptVerwaltung::KenneFelder()
{
    const asITypeInfo* vorlage = engine->GetTypeInfoByName("array");
    gFeldVorlagenRueckruf = VorlagenRueckruf(vorlage);
    gFeldListenFabrik = -1;
    for (asUINT i = 0; vorlage && i < vorlage->GetBehaviourCount(); ++i)
    {
        asEBehaviours art{};
        const asIScriptFunction* f = vorlage->GetBehaviourByIndex(i, &art);
        if (art == asBEHAVE_LIST_FACTORY && f)
            gFeldListenFabrik = f->GetId();
    }
    if (gFeldVorlagenRueckruf < 0 || gFeldListenFabrik < 0)
        gKonsole.PrintDebug("!SkriptVerwaltung: die Fabriken der Felder sind nicht zu erkennen.");
}

void SkriptVerwaltung::BeendeLaeufe()
{
    // Contexts the engine asks for while it shuts down would outlive the pool.
    engine->SetContextCallbacks(nullptr, nullptr, nullptr);
    budget = Budget();
    bild = BildBudget();
    gFeldVorlagenRueckruf = gFeldListenFabrik = -1;
}

void SkriptVerwaltung::BeginneBild()
{
    bild = BildBudget();
    bild.aktiv = true;
}

void SkriptVerwaltung::BeendeBild() { bild = BildBudget(); }

size_t SkriptVerwaltung::GehaltenerSkriptSpeicher() { return size_t(std::max<int64_t>(gBytes.load(), 0)); }
size_t SkriptVerwaltung::GehalteneSkriptObjekte() { return size_t(std::max<int64_t>(gBloecke.load(), 0)); }
size_t SkriptVerwaltung::AngerechneteBloecke() { return size_t(std::max<int64_t>(gBloeckeAngerechnet.load(), 0)); }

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

int SkriptVerwaltung::Fuehre(asIScriptContext* kontext)
{
    asIScriptFunction* funktion = kontext->GetFunction(0);
    if (IstAbgeschaltet(funktion))
        return LaufAbgeschaltet;
    // Nothing new starts inside a run that is being stopped, nor in a frame whose budget is spent: the run
    // waits for the next frame.
    if (budget.laeufe > 0 && budget.grenze != Grenze::Keine)
        return asEXECUTION_ABORTED;
    if (budget.laeufe == 0 && bild.aktiv &&
        (bild.zeilen >= MaxZeilenJeBild || bild.zeit >= Ticks(MaxMillisekundenJeBild)))
        return asEXECUTION_ABORTED;
    const asUINT aeussereTiefe = budget.aeussereTiefe;
    Konto* konto = nullptr;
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
    {
        daten->abgeschaltet = true;
        if (daten->konto)
            AusDerSumme(daten->konto);
    }
}

SkriptVerwaltung::FuerDasSpiel::FuerDasSpiel() : start(Rechenzeit()) { ++tFuerDasSpiel; }

SkriptVerwaltung::FuerDasSpiel::~FuerDasSpiel()
{
    // The run's clock starts later by the time spent here; nested work is inside the outermost's.
    if (--tFuerDasSpiel == 0 && budget.laeufe > 0)
        budget.start += Rechenzeit() - start;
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
