// SkriptSpeicher.cpp -- the allocator behind every unaligned new and delete of the program, the engine and the
// arrays: each block is charged to the script function whose run allocated it; the accounts of the functions and
// their sums; what frees an array left half made by a refused block.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <angelscript/scriptarray.h>
#include <angelscript/scriptstdstring.h>

#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Skript/SkriptLaufIntern.h"
#include "Skript/SkriptSpeicher.h"
#include "Skript/SkriptVerwaltung.h"

using namespace AngelScript;

// The array's recovery after a refused copy and the release of a switched-off function's arrays read the add-on's
// private layout: its buffer is two asDWORD counts followed by the elements, the object holds the buffer's
// address, and the factories ask for the object, its type's cache and the buffer in that order. Another version of
// the library may differ: check these against its scriptarray.cpp before raising the number.
static_assert(ANGELSCRIPT_VERSION == 23501, "SkriptSpeicher.cpp reads the array add-on's private layout of 2.35.1");

namespace Logik
{
namespace
{
std::atomic<int64_t> gBytes{0};
std::atomic<int64_t> gBloecke{0};
// Every block charged to an account and not yet freed, switched off or gone ones included.
std::atomic<int64_t> gBloeckeAngerechnet{0};
std::atomic<int64_t> gBytesAngerechnet{0};
}

namespace SkriptIntern
{
std::vector<Konto*> gKonten;
bool gSpeicherArbeit = false;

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

thread_local constinit bool tImLauf = false;
thread_local constinit Konto* tKonto = nullptr;
thread_local constinit bool tImHaken = false;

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
}

namespace
{
using namespace SkriptIntern;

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
// How far all functions together may go beyond their shared bound while the holder blamed for it still holds its
// memory (it lets go when the run that crossed the bound ends): one function's whole bound, the most one statement
// of a refusable kind can add in one block.
constexpr int64_t UeberhangGesamtBytes = int64_t(SkriptVerwaltung::MaxSkriptSpeicher);

enum class Art
{
    // The engine's own: script objects, its stack; it is never refused one.
    Engine,
    // An array's: the array raises an exception for a refused one.
    Feld,
    // new: strings and whatever a native makes; a refusal throws std::bad_alloc into the native.
    Neu,
};

// The string type, and what tells the array add-on's factories from every other native, gathered once it is
// registered: the template callback every instance of the array shares with its template, and the template's list
// factory, which every instance runs itself. An instance runs a factory of its own, called from the one stub the
// engine made for it.
const asITypeInfo* gZeichenketten = nullptr;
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

// Whether std::bad_alloc may be thrown into the native that asks for the block: only into the string and array
// add-ons' own functions, written on the standard containers, which leave the object as it was, and only where they
// return no object by value - the engine destroys such a return value once more after an exception, which freed
// the result of a string joined past the bound twice. Game code called by a native is not written for it (the
// world's tables half updated), nor is the engine's own. Everywhere else the block is given, and the run stops
// as soon as the native returns.
bool AblehnbarImNativ()
{
    asIScriptContext* kontext = asGetActiveContext();
    const asIScriptFunction* nativ = kontext ? kontext->GetSystemFunction() : nullptr;
    if (!nativ)
        return false;
    const asITypeInfo* typ = nativ->GetObjectType();
    if (!(typ && typ == gZeichenketten) && !IstFeldTyp(typ) && nativ->GetId() != gFeldListenFabrik)
        return false;
    asDWORD flags = 0;
    const int rueck = nativ->GetReturnTypeId(&flags);
    const bool wertObjekt = (rueck & asTYPEID_MASK_OBJECT) && !(rueck & asTYPEID_OBJHANDLE) && !(flags & asTM_INOUTREF);
    return !wertObjekt;
}

// Work the allocator leaves for the next statement or the end of the run: it never logs, collects or switches
// anything off itself, since the allocation may be the log's own or the engine's, half done.
bool gSammeln = false;
// Where the run stood when it crossed a bound of blocks: named if the collection does not bring it back.
RohOrt gSammelOrt;
// Whether new goes through these accounts: a program may bring its own (a sanitizer runtime's wins over the weak
// forms), and then a string's text has no head to read.
bool gNeuHier = false;
// Functions blamed for the shared bound, each held once until reported and let go.
std::vector<Konto*> gBeschuldigt;
// Functions switched off whose values in their module's globals are let go at the end of the outermost run.
std::vector<Konto*> gLoszulassen;

void Beschuldige(Konto* halter, Grenze grenze)
{
    if (FunktionsDaten* daten = Daten(halter->funktion, false))
        daten->abgeschaltet = true;
    halter->schuld = grenze;
    halter->halter.fetch_add(1, std::memory_order_relaxed);
    gBeschuldigt.push_back(halter);
    gSpeicherArbeit = true;
}

// The collector is asked for at the next statement: what looks held may be garbage it has not come to.
void BitteUmSammeln()
{
    if (!gSammeln)
        gSammelOrt = NimmRohOrt(asGetActiveContext());
    gSammeln = true;
    gSpeicherArbeit = true;
}

// Whether the run may have the block; a bound crossed stops it, or blames the function holding most of what all
// hold, or first asks the collector.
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
        ueber = konto->bloecke.load() + bloecke - int64_t(SkriptVerwaltung::MaxSkriptObjekte);
        if (ueber <= UeberhangBloecke && !LaufGestoppt())
            BitteUmSammeln();
        else
            grenze = Grenze::SkriptObjekte;
    }
    else
    {
        const int64_t gesamtBytes = gBytes.load() + n;
        const int64_t gesamtBloecke = gBloecke.load() + bloecke;
        const bool bytes = gesamtBytes > int64_t(SkriptVerwaltung::MaxSkriptSpeicherGesamt);
        if (bytes || gesamtBloecke > int64_t(SkriptVerwaltung::MaxSkriptObjekteGesamt))
        {
            const Grenze gesamt = bytes ? Grenze::SpeicherGesamt : Grenze::SkriptObjekteGesamt;
            const bool weit = bytes ? gesamtBytes > int64_t(SkriptVerwaltung::MaxSkriptSpeicherGesamt) +
                                                        UeberhangGesamtBytes
                                    : gesamtBloecke > int64_t(SkriptVerwaltung::MaxSkriptObjekteGesamt) +
                                                          UeberhangBloecke;
            if (weit)
                grenze = gesamt;
            else if (!bytes && !LaufGestoppt())
                BitteUmSammeln();
            else if (!gBeschuldigt.empty() || !gLoszulassen.empty())
            {
                // A function blamed already lets go when this run ends: no other is blamed for the same bytes.
            }
            else if (Konto* halter = GroessterHalter(bytes); halter && halter != konto)
                // Another function holds most: it is blamed and switched off, this run goes on.
                Beschuldige(halter, gesamt);
            else
                grenze = gesamt;
        }
    }
    if (grenze == Grenze::Keine)
    {
        grenze = ZeitNachSpeicher(groesse, GrosserBlock);
        if (grenze == Grenze::Keine)
            return true;
    }
    const bool schonGestoppt = LaufGestoppt();
    // The engine does not cope with a refused block everywhere (a value object it makes is constructed
    // unchecked): it gets what it asks for, and the run stops when the native it is in returns. Where a refusal
    // can be told, a large block is refused at once, and an add-on that goes on allocating long after the stop
    // (copying into an array's elements) gets an exception; what it built so far is lost to the game, once, for a
    // script switched off.
    const bool weitUeber = schonGestoppt && ueber > (grenze == Grenze::Speicher ? UeberhangBytes : UeberhangBloecke);
    const bool ablehnen =
        art == Art::Feld || (art == Art::Neu && (groesse >= GrosserBlock || weitUeber) && AblehnbarImNativ());
    asIScriptContext* kontext = asGetActiveContext();
    ErschoepftImSpeicher(grenze, kontext, !ablehnen, NimmRohOrt(kontext));
    return !ablehnen;
}

// The run whose native works for the world, while it does.
thread_local constinit asIScriptContext* tWeltKontext = nullptr;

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
    if (tImLauf && !tImHaken && !(tWeltKontext && asGetActiveContext() == tWeltKontext))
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
        gBytesAngerechnet += int64_t(groesse);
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

void* HoleEngineSpeicher(size_t groesse) { return Hole(groesse, Art::Engine); }
}

namespace SkriptIntern
{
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
        gBytesAngerechnet -= int64_t(kopf.groesse);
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

void VergissEngine()
{
    gFeldVorlagenRueckruf = gFeldListenFabrik = -1;
    gZeichenketten = nullptr;
    gSammeln = gSpeicherArbeit = false;
    for (Konto* konto : gBeschuldigt)
        LassLos(konto);
    for (Konto* konto : gLoszulassen)
        LassLos(konto);
    gBeschuldigt.clear();
    gLoszulassen.clear();
}

}

namespace
{
// The account a block is charged to. Only for blocks of this allocator: script objects, arrays, their buffers and
// the strings' own.
Konto* KontoDes(const void* adresse)
{
    Kopf kopf;
    std::memcpy(&kopf, static_cast<const unsigned char*>(adresse) - KopfGroesse, sizeof kopf);
    return kopf.konto;
}

// An array's buffer, as the allocator handed it out: its elements follow the two counts.
void* PufferVon(CScriptArray* feld) { return static_cast<unsigned char*>(feld->GetBuffer()) - 2 * sizeof(asDWORD); }

// Empties the array and gives its buffer back: the add-on keeps a buffer's size when it shrinks. The object's
// member that holds the buffer is found by its value, and takes an empty buffer of the allocator's, charged to
// nobody.
bool LeereFeld(CScriptArray* feld)
{
    feld->Resize(0);
    void* alt = PufferVon(feld);
    auto* worte = reinterpret_cast<void**>(feld);
    for (size_t i = 0; i < sizeof(CScriptArray) / sizeof(void*); ++i)
    {
        void* wert = nullptr;
        std::memcpy(&wert, worte + i, sizeof wert);
        if (wert != alt)
            continue;
        void* leer = nullptr;
        {
            const Unbelastet unbelastet;
            leer = Hole(2 * sizeof(asDWORD) + sizeof(void*), Art::Feld);
        }
        if (!leer)
            return false;
        const asDWORD null[2] = {0, 0};
        std::memcpy(leer, null, sizeof null);
        std::memcpy(worte + i, &leer, sizeof leer);
        Gib(alt);
        return true;
    }
    return false;
}

// What the walk of a module's globals may visit: a value held in many places, or a long chain of objects, is not
// followed further.
constexpr int MaxTiefe = 16;
constexpr int MaxWerte = 1000000;

// Lets go of what the value holds charged to the account: a string's text, an array's elements and buffer, a
// handle to a script object or array made in its runs; the members of script objects and the elements of arrays
// made elsewhere are followed. Handles of the game's own types are left alone: their objects are the world's.
void LassWertLos(void* wert, int typId, Konto* konto, int tiefe, int& besucht)
{
    if (!wert || tiefe > MaxTiefe || ++besucht > MaxWerte)
        return;
    asIScriptEngine* engine = SkriptVerwaltung::GetEngine();
    asITypeInfo* typ = engine->GetTypeInfoById(typId);
    const bool feld = IstFeldTyp(typ);
    if (typId & asTYPEID_OBJHANDLE)
    {
        void*& griff = *static_cast<void**>(wert);
        if (!griff || !(feld || (typId & asTYPEID_SCRIPTOBJECT)))
            return;
        if (KontoDes(griff) == konto)
        {
            void* objekt = griff;
            griff = nullptr;
            engine->ReleaseScriptObject(objekt, typ);
            return;
        }
        LassWertLos(griff, typId & ~asTYPEID_OBJHANDLE, konto, tiefe + 1, besucht);
        return;
    }
    if (typ && typ == gZeichenketten)
    {
        auto* text = static_cast<std::string*>(wert);
        if (gNeuHier && text->capacity() > std::string().capacity() && KontoDes(text->data()) == konto)
            std::string().swap(*text);
        return;
    }
    if (feld)
    {
        auto* f = static_cast<CScriptArray*>(wert);
        if (KontoDes(PufferVon(f)) == konto || KontoDes(f) == konto)
        {
            LeereFeld(f);
            return;
        }
        const int elementTyp = f->GetElementTypeId();
        if (elementTyp & asTYPEID_MASK_OBJECT)
            for (asUINT i = 0; i < f->GetSize(); ++i)
                LassWertLos(f->At(i), elementTyp, konto, tiefe + 1, besucht);
        return;
    }
    if (typId & asTYPEID_SCRIPTOBJECT)
    {
        auto* objekt = static_cast<asIScriptObject*>(wert);
        for (asUINT i = 0; i < objekt->GetPropertyCount(); ++i)
            LassWertLos(objekt->GetAddressOfProperty(i), objekt->GetPropertyTypeId(i), konto, tiefe + 1, besucht);
    }
}

// The globals of the function's module let go of what the function's runs made them hold.
void LassGlobaleLos(Konto* konto)
{
    asIScriptFunction* funktion = konto->funktion;
    asIScriptModule* modul = funktion ? funktion->GetModule() : nullptr;
    if (!modul)
        return;
    int besucht = 0;
    for (asUINT i = 0; i < modul->GetGlobalVarCount(); ++i)
    {
        int typId = 0;
        if (modul->GetGlobalVar(i, nullptr, nullptr, &typId) < 0)
            continue;
        LassWertLos(modul->GetAddressOfGlobalVar(i), typId, konto, 0, besucht);
    }
}
}

namespace SkriptIntern
{
void NachDemSpeicher(asIScriptContext* kontext)
{
    if (!gSpeicherArbeit)
        return;
    gSpeicherArbeit = false;
    const Unbelastet unbelastet;
    if (gSammeln)
    {
        gSammeln = false;
        SkriptVerwaltung::GetEngine()->GarbageCollect(asGC_FULL_CYCLE);
        // What is still held after the collection is held.
        if (tKonto && tKonto->bloecke.load() > int64_t(SkriptVerwaltung::MaxSkriptObjekte))
            ErschoepftImSpeicher(Grenze::SkriptObjekte, kontext, true, gSammelOrt);
        else if (gBloecke.load() > int64_t(SkriptVerwaltung::MaxSkriptObjekteGesamt))
        {
            Konto* halter = GroessterHalter(false);
            if (halter && halter != tKonto)
                Beschuldige(halter, Grenze::SkriptObjekteGesamt);
            else
                ErschoepftImSpeicher(Grenze::SkriptObjekteGesamt, kontext, true, gSammelOrt);
        }
    }
    for (Konto* halter : gBeschuldigt)
    {
        if (halter->funktion)
        {
            Melde(OrtVon(halter->funktion), Grund(halter->schuld));
            SkriptVerwaltung::SchalteAb(halter->funktion);
        }
        LassLos(halter);
    }
    gBeschuldigt.clear();
    SchreibeOrt();
}

void MerkeZumLoslassen(Konto* konto)
{
    const Unbelastet unbelastet;
    if (std::find(gLoszulassen.begin(), gLoszulassen.end(), konto) != gLoszulassen.end())
        return;
    konto->halter.fetch_add(1, std::memory_order_relaxed);
    gLoszulassen.push_back(konto);
}

void LassAbgeschalteteLos()
{
    if (gLoszulassen.empty())
        return;
    const Unbelastet unbelastet;
    // A value let go may free others' blocks and run script destructors: the list is taken first.
    std::vector<Konto*> konten;
    konten.swap(gLoszulassen);
    for (Konto* konto : konten)
    {
        LassGlobaleLos(konto);
        LassLos(konto);
    }
}
}

using namespace SkriptIntern;

FuerDieWelt::FuerDieWelt() noexcept : vorher(tWeltKontext)
{
    if (tImLauf)
        tWeltKontext = asGetActiveContext();
}
FuerDieWelt::~FuerDieWelt() { tWeltKontext = static_cast<asIScriptContext*>(vorher); }

void* HoleNeuSpeicher(size_t groesse) noexcept
{
    if (!gNeuHier)
        gNeuHier = true;
    return Hole(groesse, Art::Neu);
}
void GibNeuSpeicherFrei(void* adresse) noexcept { Gib(adresse); }

bool ErlaubeBlockFuerSkript(uint64_t groesse) noexcept
{
    Grenze grenze = Grenze::Keine;
    if (groesse > SkriptVerwaltung::MaxSkriptSpeicher)
        grenze = Grenze::Speicher;
    else if (tImLauf && !BildFasst(size_t(groesse), GrosserBlock))
        grenze = Grenze::BildSpeicher;
    else
        return true;
    asIScriptContext* kontext = asGetActiveContext();
    if (kontext && tImLauf)
        ErschoepftImSpeicher(grenze, kontext, true, NimmRohOrt(kontext));
    else if (kontext)
        kontext->SetException(Grund(grenze).c_str());
    return false;
}

void SkriptVerwaltung::RichteSpeicherEin()
{
    static const bool eingerichtet = [] {
        asSetGlobalMemoryFunctions(HoleEngineSpeicher, Gib);
        return true;
    }();
    (void)eingerichtet;
}

void SkriptVerwaltung::KenneFelder()
{
    const asITypeInfo* vorlage = engine->GetTypeInfoByName("array");
    gFeldVorlagenRueckruf = VorlagenRueckruf(vorlage);
    gFeldListenFabrik = -1;
    gZeichenketten = engine->GetTypeInfoByName("string");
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

size_t SkriptVerwaltung::GehaltenerSkriptSpeicher() { return size_t(std::max<int64_t>(gBytes.load(), 0)); }
size_t SkriptVerwaltung::GehalteneSkriptObjekte() { return size_t(std::max<int64_t>(gBloecke.load(), 0)); }
size_t SkriptVerwaltung::AngerechneteBloecke() { return size_t(std::max<int64_t>(gBloeckeAngerechnet.load(), 0)); }
size_t SkriptVerwaltung::AngerechneterSpeicher() { return size_t(std::max<int64_t>(gBytesAngerechnet.load(), 0)); }
}
