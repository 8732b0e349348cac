// GeschosseImFlug.cpp -- one world update with 200 projectiles and 50 plasma beams in flight among 300 creatures
// on a 128 x 128-tile map with walls: segment tests, hits, bounces and explosions; the share spent in the beams.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BenchKarte.h"
#include "Geschosse/FlammenwerferSchussObjekt.h"
#include "Geschosse/GranatenwerferSchussObjekt.h"
#include "Geschosse/PlasmaSchussObjekt.h"
#include "Geschosse/RaketeObjekt.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/PartikelVerwaltung.h"
#include "Kern/Zufall.h"
#include "Objekte/MonsterObjekt.h"
#include "Waffen/WaffePlasmawumme.h"

namespace
{
constexpr int Kreaturen = 300;
constexpr int Geschosse = 200;
constexpr int Strahlen = 50;

using Uhr = std::chrono::steady_clock;
Uhr::duration gStrahlZeit{};

// A creature of team 1 that stands and takes every hit without dying.
class Ziel : public Logik::MonsterObjekt
{
public:
    Ziel(Logik::Welt* welt, const TVektor& p) : MonsterObjekt(welt)
    {
        SetPosition(p);
        LaufKollRadius = 0.4f;
        form.SetzeKreis(0.4f);
        Gesundheit = MaxGesundheit = 1.0e9f;
    }
    Logik::SchadenReaktion NimmSchaden(Logik::BasisObjekt*, const TVektor&, float, const TVektor&, unsigned,
                                       bool) override
    {
        return Logik::SchadenReaktion_Blut;
    }
};

// A shooter of team 0 that keeps its plasma beam firing while it slowly turns.
class Strahler : public Logik::MonsterObjekt
{
public:
    Strahler(Logik::Welt* welt, const TVektor& p) : MonsterObjekt(welt), waffe("laser_0")
    {
        SetPosition(p);
        team = 0;
        LaufKollRadius = 0.35f;
        form.SetzeKreis(0.35f);
        SetWinkel(ZufallXY(0.0f, 6.2831855f));
        waffe.Muni = 1000000;
    }
    bool Bewege(const TZeit& delta, const Logik::ZeichenDurchgang& ansicht) override
    {
        if (!MonsterObjekt::Bewege(delta, ansicht))
            return false;
        SetWinkel(winkel + delta.Sekunden() * 0.5f);
        const TVektor ziel(std::cos(winkel) * 5.0f, std::sin(winkel) * 5.0f, 0.0f);
        const Uhr::time_point a = Uhr::now();
        waffe.Bewege(this, &ziel, Logik::BasisWaffe::Gehalten);
        gStrahlZeit += Uhr::now() - a;
        return true;
    }

    Logik::WaffePlasmawumme waffe;
};

struct Szene : benchkarte::BenchWelt
{
    Szene()
        : BenchWelt(Logik::blockiertLauf | Logik::blockiertSchuss | Logik::blockiertSicht, 25, true),
          grafik(std::make_unique<Logik::GrafikVerwaltung>(64))
    {
        Logik::gGrafikVerwaltung = grafik.get();
        Definitionen();
        // Creatures and shooters in the middle half, where the projectiles fly.
        for (int i = 0; i < Kreaturen; ++i)
            new Ziel(welt.get(), Zufallspunkt());
        for (int i = 0; i < Strahlen; ++i)
            new Strahler(welt.get(), Zufallspunkt());
        for (int i = 0; i < 30; ++i)
        {
            FuelleAuf();
            Frame();
        }
    }
    ~Szene()
    {
        welt.reset();
        Logik::gGrafikVerwaltung = nullptr;
    }
    static TVektor Zufallspunkt() { return TVektor(ZufallXY(32.0f, 96.0f), ZufallXY(32.0f, 96.0f), 0.0f); }

    // Long-lived projectiles of four kinds, bouncing where they can; the effects they start exist (empty).
    void Definitionen()
    {
        for (const char* name : {"rakete_triebstrahl", "trefferWand", "trefferMonster", "laserende", "exploKlein",
                                 "exploKleinFunken", "druckwelle", "schmExploFleck"})
            if (Logik::PartikelVerwaltung::FindeDefinition(name) < 0)
                Logik::PartikelVerwaltung::AddDefinition(name, Partikeleffektdefinition{});
        auto& defs = grafik->aktiveDefs;
        defs["raketenwerfer_0"].SetZeit("flugDauer", TZeit::AusSekunden(4.0f));
        defs["raketenwerfer_0"].SetFloat("radius", 1.0f);
        defs["raketenwerfer_0"].SetFloat("schaden", 10.0f);
        defs["granatwerfer_0"].SetZeit("flugDauer", TZeit::AusSekunden(4.0f));
        defs["granatwerfer_0"].SetFloat("abprallen", 1.0f);
        defs["granatwerfer_0"].SetFloat("radius", 1.0f);
        defs["feuer_0"].SetZeit("lebensdauer", TZeit::AusSekunden(4.0f));
        defs["feuer_0"].SetFloat("bremse", 0.9f);
        defs["plasma"].SetZeit("reichweite", TZeit::AusSekunden(4.0f));
        defs["laser_0"].SetZeit("muniAbstand", TZeit::AusSekunden(0.5f));
        defs["laser_0"].SetFloat("schadenProSec", 10.0f);
    }
    int Fliegend() const
    {
        int fliegend = 0;
        for (const Logik::BasisObjekt* o : welt->GetObjekte())
            fliegend += !o->AlsMonster();
        return fliegend;
    }
    // Launches projectiles until 200 are in flight, from random points in random directions.
    void FuelleAuf()
    {
        for (int fliegend = Fliegend(); fliegend < Geschosse; ++fliegend)
        {
            const float a = ZufallXY(0.0f, 6.2831855f);
            const TVektor p = Zufallspunkt();
            const TVektor v(std::cos(a) * 8.0f, std::sin(a) * 8.0f, 0.0f);
            switch (naechste++ % 4)
            {
            case 0: new Logik::RaketeObjekt(welt.get(), 0, p, v, nullptr); break;
            case 1: new Logik::GranatenwerferSchussObjekt(welt.get(), nullptr, 0, p, v); break;
            case 2: new Logik::FlammenwerferSchussObjekt(welt.get(), 0, p, v, nullptr); break;
            default: new Logik::PlasmaSchussObjekt(welt.get(), "plasma", p, v, 0); break;
            }
        }
    }
    // The particle world keeps the hit effects; emptied between frames so every frame starts alike.
    void Aufraeumen() { welt->partikelWelt.GetEffekte().Leere(); }

    std::unique_ptr<Logik::GrafikVerwaltung> grafik;
    uint32_t naechste = 0;
};

void BM_GeschosseUndStrahlen(benchmark::State& state)
{
    Szene szene;
    gStrahlZeit = {};
    Uhr::duration gesamt{};
    double ersetzt = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        ersetzt += Geschosse - szene.Fliegend();
        szene.FuelleAuf();
        szene.Aufraeumen();
        state.ResumeTiming();
        const Uhr::time_point a = Uhr::now();
        szene.Frame();
        gesamt += Uhr::now() - a;
    }
    // How many of the 200 ended in an average update (hits, explosions, flight times) and were launched anew.
    state.counters["ersetzt"] = benchmark::Counter(ersetzt, benchmark::Counter::kAvgIterations);
    state.counters["anteil_strahlen"] =
        std::chrono::duration<double>(gStrahlZeit).count() / std::chrono::duration<double>(gesamt).count();
}
BENCHMARK(BM_GeschosseUndStrahlen)->Unit(benchmark::kMicrosecond);
}
