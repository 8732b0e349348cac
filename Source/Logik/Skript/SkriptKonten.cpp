// SkriptKonten.cpp -- the accounts of the script functions and their sums, and the bounds on what they hold: a request
// past one stops its run, blames the function holding most of what all hold, or first asks the collector.
#include "Skript/SkriptKonten.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "Skript/SkriptGlobale.h"
#include "Skript/SkriptLaufIntern.h"
#include "Skript/SkriptSpeicher.h"
#include "Skript/SkriptTor.h"
#include "Skript/SkriptVerwaltung.h"

using namespace AngelScript;

namespace Logik
{
namespace SkriptIntern
{
std::vector<Konto*> gKonten;
bool gSpeicherArbeit = false;
thread_local constinit bool tImLauf = false;
thread_local constinit Konto* tKonto = nullptr;
thread_local constinit bool tImHaken = false;
}

using namespace SkriptIntern;

namespace
{
// What the accounts in the sums hold together.
std::atomic<int64_t> gBytes{0};
std::atomic<int64_t> gBloecke{0};
// Every block charged to an account and not yet freed, accounts out of the sums included.
std::atomic<int64_t> gBloeckeAngerechnet{0};
std::atomic<int64_t> gBytesAngerechnet{0};
// The most gBytesAngerechnet reached; charged on the main thread only.
std::atomic<int64_t> gSpitze{0};

// What may go beyond the objects of one function, or of all, before anything is blamed: what looks held may be
// garbage the collector has not come to.
constexpr uint64_t UeberhangBloecke = 10000;
// How far all functions together may go beyond their shared bound while the holder blamed for it still holds its
// memory (it lets go when the run that crossed the bound ends): one function's whole bound, the most one request
// can add.
constexpr uint64_t UeberhangGesamtBytes = SkriptVerwaltung::MaxSkriptSpeicher;

uint64_t Summe(const std::atomic<int64_t>& summe) { return uint64_t(std::max<int64_t>(summe.load(), 0)); }

// Whether what is held and what is asked for pass the bound together; no sum wraps.
bool Ueber(uint64_t gehalten, uint64_t dazu, uint64_t grenze) { return dazu > grenze || gehalten > grenze - dazu; }

// The collector runs at the next statement and before the end of the run; where the run stood is named if what it
// holds is still too much then.
bool gSammeln = false;
RohOrt gSammelOrt;
// Functions blamed for the shared bound, each held once until reported and let go.
std::vector<Konto*> gBeschuldigt;

void BitteUmSammeln()
{
    if (!gSammeln)
        gSammelOrt = NimmRohOrt(asGetActiveContext());
    gSammeln = true;
    gSpeicherArbeit = true;
}

// The live account that holds most by the measure, or null.
Konto* GroessterHalter(bool nachBytes)
{
    Konto* groesster = nullptr;
    uint64_t meiste = 0;
    for (Konto* k : gKonten)
    {
        if (!k->funktion || SkriptVerwaltung::IstAbgeschaltet(k->funktion))
            continue;
        const uint64_t menge = nachBytes ? k->Bytes() : k->Bloecke();
        if (menge > meiste)
        {
            meiste = menge;
            groesster = k;
        }
    }
    return groesster;
}

void Beschuldige(Konto* halter, Grenze grenze)
{
    if (FunktionsDaten* daten = Daten(halter->funktion, false))
        daten->abgeschaltet = true;
    halter->schuld = grenze;
    halter->halter.fetch_add(1, std::memory_order_relaxed);
    gBeschuldigt.push_back(halter);
    gSpeicherArbeit = true;
}

// The bound a request of the running script crosses, after what comes before a stop: the collector asked for,
// another function blamed. Keine when it may have what it asks for.
Grenze GrenzeFuer(Konto* konto, uint64_t bytes, uint64_t bloecke, uint64_t groessterBlock)
{
    using S = SkriptVerwaltung;
    if (Ueber(konto->Bytes(), bytes, S::MaxSkriptSpeicher))
        return Grenze::Speicher;
    if (Ueber(konto->Bloecke(), bloecke, S::MaxSkriptObjekte))
    {
        if (Ueber(konto->Bloecke(), bloecke, S::MaxSkriptObjekte + UeberhangBloecke) || LaufGestoppt())
            return Grenze::SkriptObjekte;
        BitteUmSammeln();
    }
    const bool ueberBytes = Ueber(Summe(gBytes), bytes, S::MaxSkriptSpeicherGesamt);
    if (ueberBytes || Ueber(Summe(gBloecke), bloecke, S::MaxSkriptObjekteGesamt))
    {
        const Grenze gesamt = ueberBytes ? Grenze::SpeicherGesamt : Grenze::SkriptObjekteGesamt;
        const bool weit = ueberBytes ? Ueber(Summe(gBytes), bytes, S::MaxSkriptSpeicherGesamt + UeberhangGesamtBytes)
                                     : Ueber(Summe(gBloecke), bloecke, S::MaxSkriptObjekteGesamt + UeberhangBloecke);
        if (weit)
            return gesamt;
        if (!ueberBytes && !LaufGestoppt())
            BitteUmSammeln();
        else if (!gBeschuldigt.empty() || SkriptGlobale::Offen())
        {
            // A function blamed already lets go when this run ends: no other is blamed for the same bytes.
        }
        else if (Konto* halter = GroessterHalter(ueberBytes); halter && halter != konto)
            // Another function holds most: it is blamed and switched off, this run goes on.
            Beschuldige(halter, gesamt);
        else
            return gesamt;
    }
    // The large blocks of the level's frame, where a level's run asks.
    if (groessterBlock >= SkriptSpeicher::GrosserBlock && tTor && !tTor->Bloecke().Erlaubt(groessterBlock))
        return Grenze::BildSpeicher;
    return Grenze::Keine;
}
}

namespace SkriptIntern
{
void AusDerSumme(Konto* konto)
{
    if (const uint64_t bytes = konto->bytes.fetch_or(Konto::AusDenSummen); !(bytes & Konto::AusDenSummen))
        gBytes -= int64_t(bytes);
    if (const uint64_t bloecke = konto->bloecke.fetch_or(Konto::AusDenSummen); !(bloecke & Konto::AusDenSummen))
        gBloecke -= int64_t(bloecke);
}

void LassLos(Konto* konto)
{
    if (konto->halter.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete konto;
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
        if (tKonto && tKonto->Bloecke() > SkriptVerwaltung::MaxSkriptObjekte)
            ErschoepftImSpeicher(Grenze::SkriptObjekte, kontext, true, gSammelOrt);
        else if (Summe(gBloecke) > SkriptVerwaltung::MaxSkriptObjekteGesamt)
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

void VergissEngine()
{
    gSammeln = gSpeicherArbeit = false;
    for (Konto* konto : gBeschuldigt)
        LassLos(konto);
    gBeschuldigt.clear();
    SkriptGlobale::Vergiss();
}
}

bool SkriptKonten::Erlaube(uint64_t bytes, uint64_t bloecke, uint64_t groessterBlock) noexcept
{
    asIScriptContext* kontext = asGetActiveContext();
    if (!tImLauf)
    {
        if (!Ueber(0, bytes, SkriptVerwaltung::MaxSkriptSpeicher))
            return true;
        if (kontext)
            kontext->SetException(Grund(Grenze::Speicher).c_str());
        return false;
    }
    // A stopped run makes nothing more: what an add-on goes on asking for while it finishes its call is refused.
    if (LaufGestoppt())
        return false;
    Grenze grenze = Grenze::Keine;
    {
        const Unbelastet unbelastet;
        Konto* konto = AktuellesKonto();
        if (!konto)
            return true;
        grenze = GrenzeFuer(konto, bytes, bloecke, groessterBlock);
    }
    if (grenze == Grenze::Keine)
        return true;
    ErschoepftImSpeicher(grenze, kontext, true, NimmRohOrt(kontext));
    return false;
}

Konto* SkriptKonten::AktuellesKonto()
{
    if (!tKonto)
        if (asIScriptContext* aktiv = asGetActiveContext(); aktiv && aktiv->GetCallstackSize() > 0)
            tKonto = KontoVon(aktiv->GetFunction(aktiv->GetCallstackSize() - 1));
    return tKonto;
}

void SkriptKonten::Pruefe(Konto* konto, uint64_t groesse)
{
    Grenze grenze = GrenzeFuer(konto, groesse, 1, groesse);
    if (grenze == Grenze::Keine)
        grenze = ZeitNachSpeicher(size_t(groesse), SkriptSpeicher::GrosserBlock);
    if (grenze == Grenze::Keine)
        return;
    asIScriptContext* kontext = asGetActiveContext();
    ErschoepftImSpeicher(grenze, kontext, true, NimmRohOrt(kontext));
}

void SkriptKonten::Belaste(Konto* konto, uint64_t groesse)
{
    konto->halter.fetch_add(1, std::memory_order_relaxed);
    if (!(konto->bytes.fetch_add(groesse) & Konto::AusDenSummen))
        gBytes += int64_t(groesse);
    if (!(konto->bloecke.fetch_add(1) & Konto::AusDenSummen))
        gBloecke += 1;
    gBloeckeAngerechnet += 1;
    if (const int64_t angerechnet = gBytesAngerechnet += int64_t(groesse); angerechnet > gSpitze.load())
        gSpitze = angerechnet;
    if (groesse >= SkriptSpeicher::GrosserBlock && tTor)
        tTor->Bloecke().Verbuche(groesse);
}

void SkriptKonten::Entlaste(Konto* konto, uint64_t groesse)
{
    if (!(konto->bytes.fetch_sub(groesse) & Konto::AusDenSummen))
        gBytes -= int64_t(groesse);
    if (!(konto->bloecke.fetch_sub(1) & Konto::AusDenSummen))
        gBloecke -= 1;
    gBloeckeAngerechnet -= 1;
    gBytesAngerechnet -= int64_t(groesse);
    LassLos(konto);
}

uint64_t SkriptKonten::Spitze() { return Summe(gSpitze); }
void SkriptKonten::VergissSpitze() { gSpitze = gBytesAngerechnet.load(); }

size_t SkriptVerwaltung::GehaltenerSkriptSpeicher() { return size_t(Summe(gBytes)); }
size_t SkriptVerwaltung::GehalteneSkriptObjekte() { return size_t(Summe(gBloecke)); }
size_t SkriptVerwaltung::AngerechneteBloecke() { return size_t(Summe(gBloeckeAngerechnet)); }
size_t SkriptVerwaltung::AngerechneterSpeicher() { return size_t(Summe(gBytesAngerechnet)); }
}
