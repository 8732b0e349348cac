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

#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Skript/SkriptLaufIntern.h"
#include "Skript/SkriptSpeicher.h"
#include "Skript/SkriptVerwaltung.h"

using namespace AngelScript;

namespace Logik
{
namespace
{
std::atomic<int64_t> gBytes{0};
std::atomic<int64_t> gBloecke{0};
// Every block charged to an account and not yet freed, switched off or gone ones included.
std::atomic<int64_t> gBloeckeAngerechnet{0};
}

namespace SkriptIntern
{
std::vector<Konto*> gKonten;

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
// The clock is read after this many bytes allocated: copying them costs about as much as a few statements.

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
        grenze = ZeitNachSpeicher(groesse, GrosserBlock);
        if (grenze == Grenze::Keine)
            return true;
    }
    const bool schonGestoppt = LaufGestoppt();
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

void VergissFeldTypen() { gFeldVorlagenRueckruf = gFeldListenFabrik = -1; }
}

using namespace SkriptIntern;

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

size_t SkriptVerwaltung::GehaltenerSkriptSpeicher() { return size_t(std::max<int64_t>(gBytes.load(), 0)); }
size_t SkriptVerwaltung::GehalteneSkriptObjekte() { return size_t(std::max<int64_t>(gBloecke.load(), 0)); }
size_t SkriptVerwaltung::AngerechneteBloecke() { return size_t(std::max<int64_t>(gBloeckeAngerechnet.load(), 0)); }
}
