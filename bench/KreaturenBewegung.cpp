// KreaturenBewegung.cpp -- one world update with 500 creatures walking with collision and crowd separation on a
// 128 x 128-tile map, and the share of it spent in the movement probes and in the separation.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "BenchKarte.h"
#include "Kern/Zufall.h"
#include "Objekte/MonsterAbstand.h"
#include "Objekte/MonsterObjekt.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace
{
using benchkarte::Seite;
constexpr int Anzahl = 500;

using Uhr = std::chrono::steady_clock;

// Time spent in the two measured parts during the current run.
struct Anteile
{
    Uhr::duration kollision{}, abstand{};
};
Anteile gAnteile;

// Walks toward its goal, pushed apart from its neighbours, as a creature class drives the base: base update,
// behaviour, collision, move, ground effects.
class Laeufer : public Logik::MonsterObjekt
{
public:
    Laeufer(Logik::Welt* welt, const TVektor& p, const TVektor& ziel)
        : MonsterObjekt(welt, StandardFlags | Logik::Objekt_KollidiertMitWesen), abstand(this), ziel(ziel)
    {
        SetPosition(p);
        LaufKollRadius = 0.4f;
        form.SetzeKreis(0.4f);
    }
    bool Bewege(const TZeit& delta, const Logik::ZeichenDurchgang& ansicht) override
    {
        if (!MonsterObjekt::Bewege(delta, ansicht))
            return false;
        const Uhr::time_point a = Uhr::now();
        abstand.Bewege();
        const Uhr::time_point b = Uhr::now();
        TVektor richtung = ziel - position;
        if (richtung.LaengeQuad() < 1.0f)
            ziel = TVektor(Seite - ziel.x, Seite - ziel.y, 0.0f);
        richtung *= 2.0f / std::sqrt(std::max(richtung.LaengeQuad(), 1e-6f));
        Tempo = richtung + abstand.schub * 4.0f;
        const Uhr::time_point c = Uhr::now();
        BewegeMitKollision(delta, false, false);
        const Uhr::time_point d = Uhr::now();
        SetPosition(position + Tempo * delta.Sekunden());
        WirkeTileEffekte(false);
        gAnteile.abstand += b - a;
        gAnteile.kollision += d - c;
        return true;
    }

    Logik::MonsterAbstand abstand;
    TVektor ziel;
};

struct Szene : benchkarte::BenchWelt
{
    Szene() : BenchWelt(Logik::blockiertLauf, 12, false)
    {
        // A crowd in the middle third, each walking to a random goal across the map.
        for (int i = 0; i < Anzahl; ++i)
        {
            const TVektor p(40.0f + ZufallXY(0.0f, 48.0f), 40.0f + ZufallXY(0.0f, 48.0f), 0.0f);
            const TVektor z(ZufallXY(2.0f, 126.0f), ZufallXY(2.0f, 126.0f), 0.0f);
            new Laeufer(welt.get(), p, z);
        }
        // Settle the clock and the first separation times.
        for (int i = 0; i < 30; ++i)
            Frame();
    }
};

void BM_WeltMit500Kreaturen(benchmark::State& state)
{
    Szene szene;
    gAnteile = {};
    Uhr::duration gesamt{};
    for (auto _ : state)
    {
        const Uhr::time_point a = Uhr::now();
        szene.Frame();
        gesamt += Uhr::now() - a;
    }
    const double g = std::chrono::duration<double>(gesamt).count();
    state.counters["anteil_kollision"] = std::chrono::duration<double>(gAnteile.kollision).count() / g;
    state.counters["anteil_abstand"] = std::chrono::duration<double>(gAnteile.abstand).count() / g;
}
BENCHMARK(BM_WeltMit500Kreaturen)->Unit(benchmark::kMicrosecond);
}
