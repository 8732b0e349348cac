// SkriptAufruf.cpp -- calls across the script boundary through the game's interface and the engine's pool, beside
// raw AngelScript calls of the same shape, one world update running 1,000 object scripts, and the frames and the
// level's end of a script that is stopped by its bounds.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <angelscript.h>

#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/MonsterObjekt.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptHuelle.h"
#include "Skript/SkriptVerwaltung.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

using namespace AngelScript;
using namespace Logik;

namespace
{
// A plain object with a getter, registered straight with the engine: the raw call the game's must keep up with.
struct RohObjekt
{
    float winkel = 0.25f;
    float GetWinkel() const { return winkel; }
};
float RohGesundheit(RohObjekt* o) { return o->winkel; }

constexpr int AufrufeJeLauf = 1000;

// The engine with the game's interface, the raw type beside it, and one module holding the scripts of both shapes.
class Umgebung
{
public:
    Umgebung()
    {
        t_logfile.SetBool(false);
        SkriptVerwaltung::Init();
        SkriptHelfer::RegistriereSpielSchnittstelle();
        asIScriptEngine* e = SkriptVerwaltung::GetEngine();
        e->RegisterObjectType("RohObjekt", 0, asOBJ_REF | asOBJ_NOCOUNT);
        e->RegisterObjectMethod("RohObjekt", "float GetWinkel()", asMETHOD(RohObjekt, GetWinkel), asCALL_THISCALL);
        e->RegisterObjectMethod("RohObjekt", "float GetGesundheit()", asFUNCTION(RohGesundheit), asCALL_CDECL_OBJLAST);
        SkriptVerwaltung::ErzeugeModul("bench");
        const std::string n = std::to_string(AufrufeJeLauf);
        SkriptVerwaltung::Kompiliere("bench",
                                     "float Spiel(BasisObjekt@ o) { float s = 0; for (int i = 0; i < " + n +
                                         "; ++i) s += o.GetWinkel(); return s; }\n"
                                         "float Roh(RohObjekt@ o) { float s = 0; for (int i = 0; i < " +
                                         n +
                                         "; ++i) s += o.GetWinkel(); return s; }\n"
                                         "float SpielMonster(MonsterObjekt@ o) { float s = 0; for (int i = 0; i < " +
                                         n +
                                         "; ++i) s += o.GetGesundheit(); return s; }\n"
                                         "float RohMonster(RohObjekt@ o) { float s = 0; for (int i = 0; i < " +
                                         n +
                                         "; ++i) s += o.GetGesundheit(); return s; }\n"
                                         "float Eins(float x) { return x + 1; }\n");
        modul = SkriptVerwaltung::GetModul("bench");
        welt = std::make_unique<Welt>();
        objekt = new MonsterObjekt(welt.get());
        objekt->SetWinkel(0.25f);
    }
    ~Umgebung()
    {
        welt.reset();
        SkriptVerwaltung::Schluss();
    }

    asIScriptFunction* Funktion(const char* name) const { return modul->GetFunctionByName(name); }

    asIScriptModule* modul = nullptr;
    std::unique_ptr<Welt> welt;
    MonsterObjekt* objekt = nullptr;
    RohObjekt roh;
};

Umgebung& U()
{
    static Umgebung umgebung;
    return umgebung;
}

// One script run of the given loop on the game's pooled context: lent, prepared, run, given back. The script gets
// the object's handle, as every script the game runs does.
float LaufeImPool(asIScriptFunction* f, MonsterObjekt* objekt)
{
    asIScriptContext* k = SkriptVerwaltung::GibKontext();
    k->Prepare(f);
    k->SetArgObject(0, SkriptNatives::GriffVon(objekt));
    k->Execute();
    const float ergebnis = k->GetReturnFloat();
    SkriptVerwaltung::GibKontextFrei(k);
    return ergebnis;
}

// The same run on a context of its own, kept across runs.
float LaufeRoh(asIScriptContext* k, asIScriptFunction* f, void* objekt)
{
    k->Prepare(f);
    k->SetArgAddress(0, objekt);
    k->Execute();
    return k->GetReturnFloat();
}

void Zaehle(benchmark::State& state, int aufrufeJeLauf)
{
    state.SetItemsProcessed(int64_t(state.iterations()) * aufrufeJeLauf);
}

// Script to game: 1,000 calls of a method in one script run.
void BM_SkriptRuftSpielMethode(benchmark::State& state)
{
    asIScriptFunction* f = U().Funktion("Spiel");
    for (auto _ : state)
        benchmark::DoNotOptimize(LaufeImPool(f, U().objekt));
    Zaehle(state, AufrufeJeLauf);
}
void BM_SkriptRuftRoheMethode(benchmark::State& state)
{
    asIScriptFunction* f = U().Funktion("Roh");
    asIScriptContext* k = SkriptVerwaltung::GetEngine()->CreateContext();
    for (auto _ : state)
        benchmark::DoNotOptimize(LaufeRoh(k, f, &U().roh));
    k->Release();
    Zaehle(state, AufrufeJeLauf);
}
// The creature set's getters take the object last.
void BM_SkriptRuftSpielMethodeObjektZuletzt(benchmark::State& state)
{
    asIScriptFunction* f = U().Funktion("SpielMonster");
    for (auto _ : state)
        benchmark::DoNotOptimize(LaufeImPool(f, U().objekt));
    Zaehle(state, AufrufeJeLauf);
}
void BM_SkriptRuftRoheMethodeObjektZuletzt(benchmark::State& state)
{
    asIScriptFunction* f = U().Funktion("RohMonster");
    asIScriptContext* k = SkriptVerwaltung::GetEngine()->CreateContext();
    for (auto _ : state)
        benchmark::DoNotOptimize(LaufeRoh(k, f, &U().roh));
    k->Release();
    Zaehle(state, AufrufeJeLauf);
}

// Game to script: one call of a small script function, through the pool and raw.
void BM_SpielRuftSkriptFunktion(benchmark::State& state)
{
    asIScriptFunction* f = U().Funktion("Eins");
    float x = 0.0f;
    for (auto _ : state)
    {
        asIScriptContext* k = SkriptVerwaltung::GibKontext();
        k->Prepare(f);
        k->SetArgFloat(0, x);
        k->Execute();
        x = k->GetReturnFloat();
        SkriptVerwaltung::GibKontextFrei(k);
    }
    benchmark::DoNotOptimize(x);
    Zaehle(state, 1);
}
void BM_RohRuftSkriptFunktion(benchmark::State& state)
{
    asIScriptFunction* f = U().Funktion("Eins");
    asIScriptContext* k = SkriptVerwaltung::GetEngine()->CreateContext();
    float x = 0.0f;
    for (auto _ : state)
    {
        k->Prepare(f);
        k->SetArgFloat(0, x);
        k->Execute();
        x = k->GetReturnFloat();
    }
    k->Release();
    benchmark::DoNotOptimize(x);
    Zaehle(state, 1);
}

// One world update in which 1,000 objects each run their persistent script, which turns the object a little.
// Argument 1: every object has a script of its own; 0: all share one function.
void BM_WeltUpdateMitTausendObjektSkripten(benchmark::State& state)
{
    U();
    Welt welt;
    aktuelleWelt = &welt;
    welt.laedt = true;
    for (int i = 0; i < 1000; ++i)
    {
        auto* o = new BasisObjekt(&welt, Objekt_IstAllzeitAktiv);
        const std::string schritt = state.range(0) ? std::to_string(i) + ".0f * 0.00001f" : "0.01f";
        o->SetDauerSkript("obj.SetWinkel(obj.GetWinkel() + " + schritt + ");\nreturn 0;");
    }
    welt.laedt = false;
    welt.KompiliereObjektSkripte();
    const ZeichenDurchgang ansicht(1.0f, ZeichenDurchgang::FARBE, TVektor(0, 0, 0));
    welt.Bewege(ansicht);
    for (auto _ : state)
        welt.Bewege(ansicht);
    aktuelleWelt = nullptr;
    Zaehle(state, 1000);
    state.counters["Skripte"] = double(welt.GetObjektSkripte().size());
}

// A world update whose one object script never returns, or holds ever more objects across frames: what a level's
// hostile script costs the frame it is stopped in (argument 0: a loop without end, 1: objects kept in a global, up to
// the bound, the frames before included), and the end of that level, whose collector frees what the script held.
// The tests say what is stopped and how often; the time it takes is measured here.
const char* const HaengendeSkripte[] = {
    "while (true) {}\nreturn 0;",
    "for (int i = 0; i < 5000; ++i) { K k; @k.n = kopf; @kopf = k; }\nreturn 0;\n}\nclass K { K@ n; }\nK@ kopf;\n"
    "void ende() {",
};
std::unique_ptr<Welt> WeltMitSkript(const char* skript)
{
    auto welt = std::make_unique<Welt>();
    aktuelleWelt = welt.get();
    welt->laedt = true;
    (new BasisObjekt(welt.get(), Objekt_IstAllzeitAktiv))->SetDauerSkript(skript);
    welt->laedt = false;
    welt->KompiliereObjektSkripte();
    return welt;
}
void BM_BildBisZumAbbruch(benchmark::State& state)
{
    U();
    const ZeichenDurchgang ansicht(1.0f, ZeichenDurchgang::FARBE, TVektor(0, 0, 0));
    for (auto _ : state)
    {
        state.PauseTiming();
        std::unique_ptr<Welt> welt = WeltMitSkript(HaengendeSkripte[state.range(0)]);
        state.ResumeTiming();
        for (int bild = 0; bild < 12; ++bild)
            welt->Bewege(ansicht);
        state.PauseTiming();
        welt.reset();
        aktuelleWelt = nullptr;
        state.ResumeTiming();
    }
}
void BM_EndeDerWeltNachDemAbbruch(benchmark::State& state)
{
    U();
    const ZeichenDurchgang ansicht(1.0f, ZeichenDurchgang::FARBE, TVektor(0, 0, 0));
    for (auto _ : state)
    {
        state.PauseTiming();
        std::unique_ptr<Welt> welt = WeltMitSkript(HaengendeSkripte[1]);
        for (int bild = 0; bild < 12; ++bild)
            welt->Bewege(ansicht);
        state.counters["Gehalten"] = double(SkriptVerwaltung::GehalteneSkriptObjekte());
        state.ResumeTiming();
        welt.reset();
        aktuelleWelt = nullptr;
    }
}

BENCHMARK(BM_SkriptRuftSpielMethode);
BENCHMARK(BM_SkriptRuftRoheMethode);
BENCHMARK(BM_SkriptRuftSpielMethodeObjektZuletzt);
BENCHMARK(BM_SkriptRuftRoheMethodeObjektZuletzt);
BENCHMARK(BM_SpielRuftSkriptFunktion);
BENCHMARK(BM_RohRuftSkriptFunktion);
BENCHMARK(BM_WeltUpdateMitTausendObjektSkripten)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BildBisZumAbbruch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EndeDerWeltNachDemAbbruch)->Unit(benchmark::kMillisecond);
}
