// Serialisierung.cpp -- throughput of the serialisation buffer, segments and property trees beside memcpy.
#include <benchmark/benchmark.h>
// The counting operator new below pairs with free(); GCC cannot see that across the replacement.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "Speicher/SegmentKennung.h"
#include "Speicher/TEigenschaften.h"
#include "Speicher/TEigenschaften_Serialisierung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Speicher/TSpeicher.h"

namespace
{
std::atomic<uint64_t> allokationen{0};

constexpr uint32_t Bytes = 16u << 20;
constexpr uint32_t Werte = Bytes / 4;

// Allocations per iteration: the typed paths must show 0.
struct AllokationsZaehler
{
    uint64_t start = allokationen.load();
    void Melde(benchmark::State& state)
    {
        state.counters["allocs/iter"] =
            benchmark::Counter(double(allokationen.load() - start), benchmark::Counter::kAvgIterations);
    }
};
}

void* operator new(size_t n)
{
    allokationen.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#include "UebrigeNewFormen.h"

static void Memcpy(benchmark::State& state)
{
    std::vector<uint8_t> quelle(Bytes, 1), ziel(Bytes);
    for (auto _ : state)
    {
        std::memcpy(ziel.data(), quelle.data(), Bytes);
        benchmark::DoNotOptimize(ziel.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * Bytes);
}
BENCHMARK(Memcpy);

static void SchreibeUInt(benchmark::State& state)
{
    TSpeicher s(Bytes);
    AllokationsZaehler zaehler;
    for (auto _ : state)
    {
        s.Zurueckspulen();
        for (uint32_t i = 0; i < Werte; ++i)
            s.SchreibeUInt(i);
        benchmark::DoNotOptimize(s.GetDaten());
        benchmark::ClobberMemory();
    }
    zaehler.Melde(state);
    state.SetBytesProcessed(int64_t(state.iterations()) * Bytes);
}
BENCHMARK(SchreibeUInt);

static void SchreibeUIntMitWachstum(benchmark::State& state)
{
    for (auto _ : state)
    {
        TSpeicher s;
        for (uint32_t i = 0; i < Werte; ++i)
            s.SchreibeUInt(i);
        benchmark::DoNotOptimize(s.GetDaten());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * Bytes);
}
BENCHMARK(SchreibeUIntMitWachstum);

static void LiesUInt(benchmark::State& state)
{
    TSpeicher s(Bytes);
    for (uint32_t i = 0; i < Werte; ++i)
        s.SchreibeUInt(i);
    AllokationsZaehler zaehler;
    for (auto _ : state)
    {
        s.Zurueckspulen();
        uint32_t summe = 0;
        for (uint32_t i = 0; i < Werte; ++i)
            summe += s.LiesUInt();
        benchmark::DoNotOptimize(summe);
    }
    zaehler.Melde(state);
    state.SetBytesProcessed(int64_t(state.iterations()) * Bytes);
}
BENCHMARK(LiesUInt);

namespace
{
// Elements between an array and the start of its block, see FloatWerte.
constexpr uint32_t Versatz = 1040;

// The source values of the float writes. Two 16 MiB blocks from the allocator share their alignment, so the
// elements of the source and of the buffer fall on the same cache sets and a loop that reads one while writing
// the other measures those conflicts (memcpy's streaming stores avoid them); the values start 4 KiB and a
// cache line further on.
class FloatWerte
{
public:
    FloatWerte() : speicher(Werte + Versatz)
    {
        for (uint32_t i = 0; i < Werte; ++i)
            speicher[Versatz + i] = float(i) * 0.5f;
    }
    const float* begin() const { return speicher.data() + Versatz; }
    const float* end() const { return begin() + Werte; }

private:
    std::vector<float> speicher;
};

// Times schreibe(buffer) filling Bytes from the start of a buffer that already has the room.
template <class F> void MissSchreiben(benchmark::State& state, F schreibe)
{
    TSpeicher s(Bytes);
    AllokationsZaehler zaehler;
    for (auto _ : state)
    {
        s.Zurueckspulen();
        schreibe(s);
        benchmark::DoNotOptimize(s.GetDaten());
        benchmark::ClobberMemory();
    }
    zaehler.Melde(state);
    state.SetBytesProcessed(int64_t(state.iterations()) * Bytes);
}

// Times lies(buffer, target) reading Bytes of floats into an array, as a loader fills its records, so the
// reads move the bytes memcpy moves; the array is placed off the buffer's alignment like FloatWerte.
template <class T, class F> void MissLesen(benchmark::State& state, F lies)
{
    TSpeicher s(Bytes);
    for (uint32_t i = 0; i < Werte; ++i)
        s.SchreibeFloat(float(i));
    std::vector<T> speicher(Werte + Versatz);
    const std::span<T> ziel(speicher.data() + Versatz, Werte);
    AllokationsZaehler zaehler;
    for (auto _ : state)
    {
        s.Zurueckspulen();
        lies(s, ziel);
        benchmark::DoNotOptimize(ziel.data());
        benchmark::ClobberMemory();
    }
    zaehler.Melde(state);
    state.SetBytesProcessed(int64_t(state.iterations()) * Bytes);
}
}

static void SchreibeFloat(benchmark::State& state)
{
    const FloatWerte werte;
    MissSchreiben(state, [&](TSpeicher& s) {
        for (const float f : werte)
            s.SchreibeFloat(f);
    });
}
BENCHMARK(SchreibeFloat);

// Into an array, not into a sum: a chain of float additions (several cycles each) would time the adder.
static void LiesFloat(benchmark::State& state)
{
    MissLesen<float>(state, [](TSpeicher& s, std::span<float> ziel) {
        for (float& wert : ziel)
            wert = s.LiesFloat();
    });
}
BENCHMARK(LiesFloat);

// The same values as runs: room or content checked once, the position kept in a local.
static void SchreibeUIntLauf(benchmark::State& state)
{
    MissSchreiben(state, [](TSpeicher& s) {
        TSpeicher::SchreibLauf lauf(s, Werte);
        for (uint32_t i = 0; i < Werte; ++i)
            lauf << i;
    });
}
BENCHMARK(SchreibeUIntLauf);

static void SchreibeFloatLauf(benchmark::State& state)
{
    const FloatWerte werte;
    MissSchreiben(state, [&](TSpeicher& s) {
        TSpeicher::SchreibLauf lauf(s, Werte);
        for (const float f : werte)
            lauf << f;
    });
}
BENCHMARK(SchreibeFloatLauf);

template <class T> static void LiesLauf(benchmark::State& state)
{
    MissLesen<T>(state, [](TSpeicher& s, std::span<T> ziel) {
        TSpeicher::LeseLauf lauf(s, Werte);
        for (T& wert : ziel)
            lauf >> wert;
    });
}
BENCHMARK(LiesLauf<uint32_t>)->Name("LiesUIntLauf");
BENCHMARK(LiesLauf<float>)->Name("LiesFloatLauf");

// Whole arrays: one bounds check, then the byte swaps.
static void SchreibeFloatFeld(benchmark::State& state)
{
    const FloatWerte werte;
    MissSchreiben(state, [&](TSpeicher& s) { s.SchreibeFloats(werte.begin(), Werte); });
}
BENCHMARK(SchreibeFloatFeld);

static void LiesFloatFeld(benchmark::State& state)
{
    MissLesen<float>(state, [](TSpeicher& s, std::span<float> ziel) { s.LiesFloats(ziel.data(), Werte); });
}
BENCHMARK(LiesFloatFeld);

// Segment stream operators over the same buffer: the path every record of the game takes.
static void SegmentOperatoren(benchmark::State& state)
{
    TSpeicher s(Bytes + 64);
    AllokationsZaehler zaehler;
    for (auto _ : state)
    {
        s.Zurueckspulen();
        {
            TSegmentSchreiber w(s, SegmentKennung("LEVL"), 1);
            for (uint32_t i = 0; i < Werte / 2; ++i)
                w << i << float(i);
        }
        s.Zurueckspulen();
        TSegmentLeser r(s, SegmentKennung("LEVL"), 1);
        uint32_t u = 0;
        float f = 0;
        for (uint32_t i = 0; i < Werte / 2; ++i)
            r >> u >> f;
        benchmark::DoNotOptimize(u);
    }
    zaehler.Melde(state);
    state.SetBytesProcessed(int64_t(state.iterations()) * 2 * Bytes);
}
BENCHMARK(SegmentOperatoren);

// The same record with its values in runs inside the segment.
static void SegmentLaeufe(benchmark::State& state)
{
    TSpeicher s(Bytes + 64);
    AllokationsZaehler zaehler;
    for (auto _ : state)
    {
        s.Zurueckspulen();
        {
            TSegmentSchreiber w(s, SegmentKennung("LEVL"), 1);
            TSpeicher::SchreibLauf lauf(w.GetSpeicher(), Werte);
            for (uint32_t i = 0; i < Werte / 2; ++i)
                lauf << i << float(i);
        }
        s.Zurueckspulen();
        TSegmentLeser r(s, SegmentKennung("LEVL"), 1);
        uint32_t summe = 0;
        {
            TSpeicher::LeseLauf lauf(r.GetSpeicher(), Werte);
            for (uint32_t i = 0; i < Werte / 2; ++i)
            {
                uint32_t u;
                float f;
                lauf >> u >> f;
                summe += u ^ std::bit_cast<uint32_t>(f);
            }
        }
        benchmark::DoNotOptimize(summe);
    }
    zaehler.Melde(state);
    state.SetBytesProcessed(int64_t(state.iterations()) * 2 * Bytes);
}
BENCHMARK(SegmentLaeufe);

static void SchreibeString(benchmark::State& state)
{
    const std::string text(size_t(state.range(0)), 'x');
    const uint32_t anzahl = Bytes / uint32_t(12 + text.size());
    TSpeicher s(Bytes);
    AllokationsZaehler zaehler;
    for (auto _ : state)
    {
        s.Zurueckspulen();
        for (uint32_t i = 0; i < anzahl; ++i)
            s.SchreibeString(text);
        benchmark::DoNotOptimize(s.GetDaten());
        benchmark::ClobberMemory();
    }
    zaehler.Melde(state);
    state.SetBytesProcessed(int64_t(state.iterations()) * anzahl * int64_t(12 + text.size()));
}
BENCHMARK(SchreibeString)->Arg(8)->Arg(64);

namespace
{
// 10,000 nodes: 100 groups of 99 leaves of all value types.
TEigenschaften ZehntausendKnoten()
{
    TEigenschaften baum;
    int n = 1;
    for (int g = 0; g < 100; ++g, ++n)
    {
        const std::string gruppe = "gruppe" + std::to_string(g);
        baum.HoleKnoten(gruppe);
        for (int k = 0; k < 99; ++k, ++n)
        {
            const std::string pfad = gruppe + ".wert" + std::to_string(k);
            switch (k % 5)
            {
            case 0: baum.Set<float>(pfad, float(k)); break;
            case 1: baum.Set<unsigned>(pfad, unsigned(k)); break;
            case 2: baum.Set<std::string>(pfad, std::string("text ") + std::to_string(k)); break;
            case 3: baum.Set<TAlphaFarbe>(pfad, TAlphaFarbe(1, 0.5f, 0, 1)); break;
            default:
                baum.SetVektor(pfad, TVektor(1, 2, 3));
                n += 3;
                break;
            }
        }
    }
    return baum;
}
}

static void EigenschaftenSchreiben(benchmark::State& state)
{
    const TEigenschaften baum = ZehntausendKnoten();
    TSpeicher s(4u << 20);
    for (auto _ : state)
    {
        s.Zurueckspulen();
        TEigenschaften_Serialisierung::SchreibeBinaer(baum, s);
        benchmark::DoNotOptimize(s.GetDaten());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * s.GetGroesse());
    state.counters["bytes"] = double(s.GetGroesse());
}
BENCHMARK(EigenschaftenSchreiben);

static void EigenschaftenLesen(benchmark::State& state)
{
    TSpeicher s;
    TEigenschaften_Serialisierung::SchreibeBinaer(ZehntausendKnoten(), s);
    for (auto _ : state)
    {
        s.Zurueckspulen();
        TEigenschaften baum;
        TEigenschaften_Serialisierung::LiesBinaer(baum, s);
        benchmark::DoNotOptimize(baum.GetKinder().size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * s.GetGroesse());
}
BENCHMARK(EigenschaftenLesen);
