// Shader.cpp -- cost of making the sprite shader pair: the dialect translation, the compile to GLSL, and both
// together the first time in a process (the compiler builds its built-in tables then) and warm.
#include <benchmark/benchmark.h>

#include "ShaderUebersetzer.h"
#include "Shading/Quarn_ShaderDialekt.h"
#include "TestShader.h"

namespace
{
void Uebersetze(TSpeicher& vs, TSpeicher& ps)
{
    UebersetzeShaderDialekt(vs, TestShader::kSpriteVS, {}, false);
    UebersetzeShaderDialekt(ps, TestShader::kSpritePS, {}, true);
}

bool Kompiliere(const TSpeicher& vs, const TSpeicher& ps)
{
    const ShaderErgebnis v =
        ShaderUebersetzer::Uebersetze(reinterpret_cast<const char*>(vs.GetDaten()), vs.GetGroesse(), false, false);
    const ShaderErgebnis p =
        ShaderUebersetzer::Uebersetze(reinterpret_cast<const char*>(ps.GetDaten()), ps.GetGroesse(), true, false);
    return v.ok && p.ok;
}

// Must stay the first benchmark registered: it measures the process's first compile.
void BM_SpritePaarErstesMal(benchmark::State& state)
{
    for (auto _ : state)
    {
        TSpeicher vs, ps;
        Uebersetze(vs, ps);
        if (!Kompiliere(vs, ps))
            state.SkipWithError("compile failed");
    }
}
BENCHMARK(BM_SpritePaarErstesMal)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SpritePaarUebersetzung(benchmark::State& state)
{
    for (auto _ : state)
    {
        TSpeicher vs, ps;
        Uebersetze(vs, ps);
        benchmark::DoNotOptimize(vs.GetDaten());
    }
}
BENCHMARK(BM_SpritePaarUebersetzung)->Unit(benchmark::kMicrosecond);

void BM_SpritePaarWarm(benchmark::State& state)
{
    for (auto _ : state)
    {
        TSpeicher vs, ps;
        Uebersetze(vs, ps);
        if (!Kompiliere(vs, ps))
            state.SkipWithError("compile failed");
    }
}
BENCHMARK(BM_SpritePaarWarm)->Unit(benchmark::kMillisecond);
} // namespace
