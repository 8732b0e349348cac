// Wegenetz.cpp -- path queries and grid rebuilds on a 256 x 256-tile map with scattered walls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <new>
#include <vector>

#include "WegenetzTestKarte.h"

// Every allocation of the process is counted, so that a query's allocations can be read off.
namespace
{
std::atomic<uint64_t> gAllokationen{0};
}

// The replaced new takes its memory from malloc, so free is the matching release.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n)
{
    gAllokationen.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#include "UebrigeNewFormen.h"

namespace
{
using WegenetzTestKarte::BaueWelt;
using WegenetzTestKarte::FreierPunkt;
using WegenetzTestKarte::Seite;

// The calling thread's CPU time in microseconds: on a shared, loaded machine the wall clock of a single
// query mostly measures when the scheduler let it run.
double FadenZeitUs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) * 1e-3;
}

// A free tile within the given distance of a point (any distance when 0).
TVektor FreierPunktBei(const Logik::Welt& welt, const TVektor& bei, float weite)
{
    for (;;)
    {
        const TVektor p = FreierPunkt(welt);
        if (weite <= 0.0f || (std::fabs(p.x - bei.x) <= weite && std::fabs(p.y - bei.y) <= weite))
            return p;
    }
}

// 1,000 random queries between free tiles; each is timed on its own, in thread CPU time. The argument limits the goal
// to that many tiles from the start in x and y (0: anywhere on the map). Reported per run: the median and the worst
// query in microseconds, the 99th percentile, and the allocations per query (the result's own included).
void BM_FindeWeg(benchmark::State& state)
{
    auto welt = BaueWelt();
    SetzeZufallsZustand(7);
    std::vector<std::pair<TVektor, TVektor>> anfragen;
    for (int i = 0; i < 1000; ++i)
    {
        const TVektor start = FreierPunkt(*welt);
        anfragen.push_back({start, FreierPunktBei(*welt, start, float(state.range(0)))});
    }
    std::vector<double> dauer(anfragen.size());
    double median = 0, p99 = 0, schlechteste = 0, allokationen = 0, gefunden = 0;
    // Over every way point of every answer: equal sums before and after a change of the search mean equal paths.
    uint32_t pruefsumme = 0;
    // One warm-up pass sizes the reused search buffers.
    for (const auto& [a, b] : anfragen)
        benchmark::DoNotOptimize(welt->wegenetz.FindeWeg(a, b, 0.3f, false));
    for (auto _ : state)
    {
        const uint64_t vorher = gAllokationen.load();
        size_t treffer = 0;
        pruefsumme = 0;
        for (size_t i = 0; i < anfragen.size(); ++i)
        {
            const double t0 = FadenZeitUs();
            Logik::Weg weg = welt->wegenetz.FindeWeg(anfragen[i].first, anfragen[i].second, 0.3f, false);
            const double t1 = FadenZeitUs();
            benchmark::DoNotOptimize(weg.punkte.data());
            treffer += weg.IstGueltig() ? 1 : 0;
            for (const TVektor& p : weg.punkte)
                pruefsumme = pruefsumme * 31 + std::bit_cast<uint32_t>(p.x) * 7 + std::bit_cast<uint32_t>(p.y);
            dauer[i] = t1 - t0;
        }
        allokationen = double(gAllokationen.load() - vorher) / double(anfragen.size());
        gefunden = double(treffer);
        std::vector<double> sortiert = dauer;
        std::sort(sortiert.begin(), sortiert.end());
        median = sortiert[sortiert.size() / 2];
        p99 = sortiert[sortiert.size() * 99 / 100];
        schlechteste = sortiert.back();
    }
    state.counters["median_us"] = median;
    state.counters["p99_us"] = p99;
    state.counters["worst_us"] = schlechteste;
    state.counters["allocs_per_query"] = allokationen;
    state.counters["valid_paths"] = gefunden;
    state.counters["checksum"] = double(pruefsumme % 1000000u);
}
BENCHMARK(BM_FindeWeg)->Arg(0)->Arg(40)->Arg(16)->Unit(benchmark::kMillisecond);

// One tile destroyed (and put back on the next iteration) and the dirty rectangle rebuilt, as the world's
// update does it.
void BM_NeubauEinTile(benchmark::State& state)
{
    auto welt = BaueWelt();
    uint32_t x = Seite / 2, y = Seite / 2;
    while (welt->karte.GetZelle(x, y).tile[4] == 0)
        ++x;
    for (auto _ : state)
    {
        uint32_t& tile = welt->karte.GetZelle(x, y).tile[4];
        tile = tile == 0 ? 1 : 0;
        welt->wegenetz.MarkiereGeaendert(x, y);
        welt->wegenetz.AktualisiereGeaendertes();
    }
    size_t regionen = 0;
    for ([[maybe_unused]] const auto& r : welt->wegenetz.GetRegionen())
        ++regionen;
    state.counters["regions"] = double(regionen);
}
BENCHMARK(BM_NeubauEinTile)->Unit(benchmark::kMicrosecond);

void BM_NeubauGanzeKarte(benchmark::State& state)
{
    auto welt = BaueWelt();
    for (auto _ : state)
        welt->wegenetz.Initialisiere(*welt);
}
BENCHMARK(BM_NeubauGanzeKarte)->Unit(benchmark::kMillisecond);
}
