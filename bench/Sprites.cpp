// Sprites.cpp -- the sprite hot path: queueing small sprites of one atlas, and queue + upload + draw over
// the null device (CPU cost only; the device records nothing).
#include <benchmark/benchmark.h>

#include <memory>

#include "Quarn_Bild.h"
#include "Quarn_NullGeraet.h"
#include "Quarn_ZeichenAtlas.h"
#include "Quarn_ZeichenKontext.h"
#include "ZeichenKontextZugang.h"

namespace
{
void Fuelle(Quarn_ZeichenAtlas& atlas)
{
    Quarn_Bild bild(16, 16, PXFMT_A8R8G8B8, 1);
    for (uint32_t id = 0; id < 64; ++id)
        atlas.AddGrafik(id, bild, 0, 0, 16, 16);
}

void Reihe(Quarn_ZeichenAtlas& atlas, int64_t n)
{
    for (int64_t i = 0; i < n; ++i)
        atlas.ZeichneGrafik(uint32_t(i & 63), TVektor(float(i % 800), float(i / 800 % 600), 0.5f),
                            TAlphaFarbe(1, 1, 1, 1), 0, 0, float(i) * 0.01f);
}

void BM_SpritesEinreihen(benchmark::State& state)
{
    Quarn_ZeichenAtlas atlas(512, 0u, 0u);
    Fuelle(atlas);
    for (auto _ : state)
    {
        Reihe(atlas, state.range(0));
        benchmark::DoNotOptimize(atlas.liste.instanzen.data());
        atlas.liste.instanzen.clear();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SpritesEinreihen)->Arg(10000)->Arg(100000);

void BM_SpritesEinreihenHochladenZeichnen(benchmark::State& state)
{
    auto geraet = std::make_unique<Quarn_NullGeraet>();
    geraet->aufzeichnen = false;
    Quarn_ZeichenKontext kontext(std::move(geraet), Quarn_Darstellungsmodus{800, 600, 0, 0}, 0);
    SetZeichenKontext(&kontext);
    {
        Quarn_ZeichenAtlas atlas(512, 0u, 0u);
        Fuelle(atlas);
        for (auto _ : state)
        {
            Reihe(atlas, state.range(0));
            atlas.Zeichne();
        }
        state.SetItemsProcessed(state.iterations() * state.range(0));
    }
    SetZeichenKontext(nullptr);
}
BENCHMARK(BM_SpritesEinreihenHochladenZeichnen)->Arg(10000)->Arg(100000);
} // namespace
