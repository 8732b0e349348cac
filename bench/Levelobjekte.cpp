// Levelobjekte.cpp -- one world update and one recorded frame of render passes on the null device for a level with
// 300 level objects: 100 lights, 50 particle emitters, 20 fog blowers in two fogs, and decorations.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BenchKarte.h"
#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_NullGeraet.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/PartikelVerwaltung.h"
#include "Kern/Quarn_System.h"
#include "Kern/Zufall.h"
#include "Levelobjekte/DekoObjekt.h"
#include "Levelobjekte/LichtObjekt.h"
#include "Levelobjekte/NebelObjekt.h"
#include "Levelobjekte/NebelPustObjekt.h"
#include "Levelobjekte/PartikelObjekt.h"

namespace
{
// Times the update, the drawing and both together for a level with 300 objects. The scene sets up
// a drawing context on a null device, then the graphics manager and the definitions, then the
// objects that refer to them by name, and runs 120 updates. Each benchmark builds a scene of its
// own outside the timed loop and calls Frame, Zeichne or both in it. The scene also sets global
// pointers and the application folder, which its destructor puts back.
constexpr int Lichter = 100, Emitter = 50, Geblaese = 20, Nebel = 2;
// The decorations fill up the total: 300 - 100 - 50 - 20 - 2 = 128. Raising another count lowers
// this one, and it must not fall below zero.
constexpr int Dekos = 300 - Lichter - Emitter - Geblaese - Nebel;

struct Szene : benchkarte::BenchWelt
{
    Szene() : BenchWelt(Logik::blockiertLauf | Logik::blockiertSchuss, 40, true)
    {
        auto geraet = std::make_unique<Quarn_NullGeraet>();
        // Set before the move below, which leaves this pointer empty and makes the context the
        // owner of the device.
        geraet->aufzeichnen = false;
        kontext =
            std::make_unique<Quarn_ZeichenKontext>(std::move(geraet), Quarn_Darstellungsmodus{1280, 720, 0, 0}, 0);
        SetZeichenKontext(kontext.get());
        // The graphics manager reads the tentacle shaders from the game's own data.
        gSystem.anwendungsOrdner = TELLWICK_QUELLE;
        grafik = std::make_unique<Logik::GrafikVerwaltung>(256);
        Logik::gGrafikVerwaltung = grafik.get();
        // The definitions must be in place before the objects below ask for them by name.
        Definitionen();

        // The camera looks at a 20 x 12-tile part of the level, where all the objects are.
        ansicht.linksOben = TVektor(30, 30, 0);
        // These corners match the range in Zufallspunkt. If one changes without the other, objects
        // land outside the view and the drawing benchmarks measure less.
        ansicht.rechtsUnten = TVektor(50, 42, 0);
        Logik::Welt* w = welt.get();
        for (int i = 0; i < Lichter; ++i)
        {
            auto* l = new Logik::LichtObjekt(w);
            l->SetPosition(Zufallspunkt());
            l->SetRadius(ZufallXY(1.0f, 4.0f));
            // The remainder runs through 0, 1 and 2, so the three animation types are spread
            // almost evenly: 34, 33 and 33 lights.
            l->SetAnimTyp(uint32_t(i % 3));
            // Every fourth light casts shadows, 25 of the 100.
            l->wirftSchatten = i % 4 == 0;
        }
        for (int i = 0; i < Emitter; ++i)
            new Logik::PartikelObjekt(w, Zufallspunkt(), ZufallXY(0.0f, 6.2831855f), "bench_quelle");
        int nebelIds[Nebel];
        for (int i = 0; i < Nebel; ++i)
        {
            auto* n = new Logik::NebelObjekt(w);
            n->SetPosition(TVektor(35.0f + 10.0f * float(i), 36, 0));
            n->SetAusdehnung(TVektor(4, 4, 0));
            // The blowers below refer to their fog by this id, so the fogs have to be created
            // first.
            nebelIds[i] = n->GetId();
        }
        for (int i = 0; i < Geblaese; ++i)
        {
            auto* b = new Logik::NebelPustObjekt(w);
            b->nebelId = nebelIds[i % Nebel];
            // The blowers alternate between the fogs and stand 0.4 tiles apart in a row. For i = 5
            // the fog is 1 and the place in the row 2, so x = 33 + 10 + 0.8 = 43.8.
            b->SetPosition(TVektor(33.0f + 10.0f * float(i % Nebel) + float(i / Nebel) * 0.4f, 36, 0));
            b->SetWinkel(ZufallXY(0.0f, 6.2831855f));
        }
        for (int i = 0; i < Dekos; ++i)
        {
            auto* d = new Logik::DekoObjekt(w);
            d->SetObjektDef("bench_deko");
            d->SetPosition(Zufallspunkt());
            d->SetWinkel(ZufallXY(0.0f, 6.2831855f));
        }
        // The emitters and fogs fill up before the measurement.
        for (int i = 0; i < 120; ++i)
            Frame();
    }
    ~Szene()
    {
        // The teardown runs against the order of construction: first the world with its objects,
        // then the graphics manager, and only then is the context withdrawn. The context itself is
        // freed after this body, as a member, when the global no longer points to it.
        welt.reset();
        Logik::gGrafikVerwaltung = nullptr;
        grafik.reset();
        SetZeichenKontext(nullptr);
        gSystem.anwendungsOrdner = alterOrdner;
    }
    static TVektor Zufallspunkt() { return TVektor(ZufallXY(30.0f, 50.0f), ZufallXY(30.0f, 42.0f), 0.0f); }

    // Decorations and fog puffs draw graphics of the colour atlas; the emitters run an endless effect.
    void Definitionen()
    {
        Quarn_Bild bild(32, 32, PXFMT_A8R8G8B8, 1);
        for (uint32_t id : {40u, 41u, 42u})
            grafik->farbAtlas->AddGrafik(id, bild, 0, 0, 32, 32);
        // Adds the ids as frames of 0.1 s each to the named sequence in the manager and returns a
        // pointer to it, which goes into an object definition.
        auto sequenz = [this](const char* name, std::initializer_list<int32_t> ids) {
            Logik::AnimSequenz& s = grafik->sequenzen[name];
            for (int32_t id : ids)
                s.AddFrame(id, TZeit::AusSekunden(0.1f));
            return &s;
        };
        grafik->aktiveDefs["bench_deko"].SetSequenz("anim", sequenz("bench_deko_anim", {40, 41}));
        grafik->aktiveDefs["nebel"].SetSequenz("grafik", sequenz("bench_nebel", {42}));
        // Particle definitions are registered through static functions and not in the scene, while
        // a scene is built several times in one process. The check keeps a later scene from adding
        // the name again.
        if (Logik::PartikelVerwaltung::FindeDefinition("bench_quelle") < 0)
        {
            Partikeleffektdefinition endlos;
            endlos.mEffektLaenge = 0.0f;
            Logik::PartikelVerwaltung::AddDefinition("bench_quelle", endlos);
        }
    }
    // The passes the level objects draw in: colour, lights and overlay, each recorded and sent to the device.
    void Zeichne()
    {
        for (int art :
             {Logik::ZeichenDurchgang::FARBE, Logik::ZeichenDurchgang::LICHTER, Logik::ZeichenDurchgang::UEBERLAGE})
        {
            Logik::ZeichenDurchgang d(1.0f, art, TVektor(0, 0, 0));
            // A new pass does not know the camera, so the corners of the view are copied into each
            // one.
            d.linksOben = ansicht.linksOben;
            d.rechtsUnten = ansicht.rechtsUnten;
            welt->Zeichne(d, 0x100u);
            benchmark::DoNotOptimize(d);
        }
    }

    // This initializer runs before the constructor body overwrites the folder, so it holds the
    // value that the destructor restores.
    std::filesystem::path alterOrdner = gSystem.anwendungsOrdner;
    std::unique_ptr<Quarn_ZeichenKontext> kontext;
    std::unique_ptr<Logik::GrafikVerwaltung> grafik;
};

void BM_LevelobjekteUpdate(benchmark::State& state)
{
    Szene szene;
    for (auto _ : state)
        szene.Frame();
    int objekte = 0;
    for (const Logik::BasisObjekt* o : szene.welt->GetObjekte())
        objekte += o != nullptr;
    state.counters["objekte"] = objekte;
    int effekte = 0;
    // Entries without a definition are not counted as running effects.
    for (const Logik::Partikeleffekt& e : szene.welt->partikelWelt.GetEffekte())
        effekte += e.definition != nullptr;
    state.counters["effekte"] = effekte;
}
BENCHMARK(BM_LevelobjekteUpdate)->Unit(benchmark::kMicrosecond);

void BM_LevelobjekteZeichnen(benchmark::State& state)
{
    // No update runs between the iterations, so the world is drawn in the state it had after the
    // warm-up.
    Szene szene;
    for (auto _ : state)
        szene.Zeichne();
}
BENCHMARK(BM_LevelobjekteZeichnen)->Unit(benchmark::kMicrosecond);

// The budget of a frame: update and render passes together.
void BM_LevelobjekteUpdateUndZeichnen(benchmark::State& state)
{
    Szene szene;
    for (auto _ : state)
    {
        szene.Frame();
        szene.Zeichne();
    }
}
BENCHMARK(BM_LevelobjekteUpdateUndZeichnen)->Unit(benchmark::kMicrosecond);
}
