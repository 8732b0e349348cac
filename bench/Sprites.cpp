// Sprites.cpp -- the sprite hot path: queueing small sprites of one atlas, and queue + upload + draw over
// the null device (CPU cost only; the device records nothing).
#include <benchmark/benchmark.h>

#include <memory>

#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_NullGeraet.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"

namespace
{
void Fuelle(Quarn_ZeichenAtlas& atlas)
{
    Quarn_Bild bild(16, 16, PXFMT_A8R8G8B8, 1);
    for (uint32_t id = 0; id < 64; ++id)
        atlas.AddGrafik(id, bild, 0, 0, 16, 16);
}

// n sprites of the 64 graphics over an 800 x 600 target; groesse 0 draws them at their own 16 x 16.
void Reihe(Quarn_ZeichenAtlas& atlas, int64_t n, float groesse = 0)
{
    for (int64_t i = 0; i < n; ++i)
        atlas.ZeichneGrafik(uint32_t(i & 63), TVektor(float(i % 800), float(i / 800 % 600), 0.5f),
                            TAlphaFarbe(1, 1, 1, 1), groesse, groesse, float(i) * 0.01f);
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

// Frame time on GL (EGL surfaceless, Mesa): N sprites of one atlas in one instanced call, against the naive
// loop of one draw call (and one upload) per sprite.
#include "Quarn_EglGeraet.h"

namespace
{
void GlBild(benchmark::State& state, bool naiv)
{
    GeraetModus m;
    m.breite = 800;
    m.hoehe = 600;
    auto g = Quarn_EglGeraet::Erzeuge(m);
    if (!g)
    {
        state.SkipWithError("no surfaceless EGL context");
        return;
    }
    Quarn_ZeichenKontext kontext(std::move(g), Quarn_Darstellungsmodus{800, 600, 0, 0}, 0);
    SetZeichenKontext(&kontext);
    {
        Quarn_ZeichenAtlas atlas(512, 0u, 0u);
        Fuelle(atlas);
        Quarn_GrafikListe einzeln(&atlas, 1);
        uint32_t pixel = 0;
        for (auto _ : state)
        {
            kontext.SetRenderZiel(nullptr);
            kontext.Leeren(1, TAlphaFarbe(0, 0, 0, 1));
            // 4 x 4 pixels: Mesa rasterises in software, so small sprites keep the frame about draw calls.
            Reihe(atlas, state.range(0), 4);
            if (naiv)
            {
                for (const Quarn_GrafikInstanz& i : atlas.liste.instanzen)
                {
                    einzeln.instanzen.assign(1, i);
                    atlas.zeichner.Vorbereiten(einzeln);
                    atlas.zeichner.ZeichneListe(einzeln);
                }
                atlas.liste.instanzen.clear();
            }
            else
                atlas.Zeichne();
            // Reading a pixel waits for the frame, so the time includes the GPU's work.
            TBereich ein;
            ein.pixel = reinterpret_cast<uint8_t*>(&pixel);
            ein.breite = ein.hoehe = 1;
            ein.pitch = 4;
            kontext.LiesBildschirmInhalt(ein);
            kontext.Praesentiere();
        }
        benchmark::DoNotOptimize(pixel);
        state.SetItemsProcessed(state.iterations() * state.range(0));
    }
    SetZeichenKontext(nullptr);
}

void BM_GlBildInstanziert(benchmark::State& state) { GlBild(state, false); }
void BM_GlBildEinAufrufProSprite(benchmark::State& state) { GlBild(state, true); }
BENCHMARK(BM_GlBildInstanziert)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GlBildEinAufrufProSprite)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
} // namespace
