// ZeichenKontext.cpp -- cost of the draw context per draw on the null device, and of a state-heavy frame on GL.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "Grafik/Quarn_AlphaZustand.h"
#include "Grafik/Quarn_IndexBuffer.h"
#include "Grafik/Quarn_NullGeraet.h"
#include "Grafik/Quarn_Sampler.h"
#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_VertexBuffer.h"
#include "Grafik/Quarn_VertexEingabe.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Quarn_EglGeraet.h"
#include "Shading/Quarn_PixelShader.h"
#include "Shading/Quarn_Programm.h"
#include "Shading/Quarn_VertexShader.h"

// Every allocation of the process is counted, so the draw loop can show it makes none.
static std::atomic<uint64_t> gAllokationen{0};
// Counts the request before it is served. A size of zero asks malloc for one byte, since malloc(0)
// may return null and would be taken for a failure. The array and nothrow forms included below
// forward here and are counted too.
void* operator new(std::size_t n)
{
    ++gAllokationen;
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#include "UebrigeNewFormen.h"

namespace
{
// Stretches the unit corner to the instance's rectangle in pixels, then maps pixels to clip space
// with y turned downwards. With a 256 x 256 target in vsC[0], the far corner of the rectangle (12,
// 7, 24, 24) is pixel (36, 31) and becomes about (-0.72, 0.76).
const char* kVS = R"(#version 330 core
layout(std140) uniform VSC { vec4 vsC[256]; };
layout(location = 0) in vec2 ecke;
layout(location = 1) in vec4 rechteck;
layout(location = 2) in vec4 farbe;
out vec2 uv;
out vec4 f;
void main()
{
    vec2 p = rechteck.xy + ecke * rechteck.zw;
    gl_Position = vec4(p.x / vsC[0].x * 2.0 - 1.0, 1.0 - p.y / vsC[0].y * 2.0, 0.0, 1.0);
    uv = ecke;
    f = farbe * vsC[1];
}
)";
// Texture, instance colour and psC[0] are multiplied, so Batch has to set the constant to ones to
// leave the colour unchanged.
const char* kPS = R"(#version 330 core
layout(std140) uniform PSC { vec4 psC[224]; };
uniform sampler2D Tex;
in vec2 uv;
in vec4 f;
out vec4 f0;
void main() { f0 = texture(Tex, uv) * f * psC[0]; }
)";

// Two of everything a sprite batch switches between.
struct Szene
{
    // The paired entries are what Batch alternates between. The buffers exist once, because both
    // variants draw the same geometry.
    Quarn_Programm* programm[2];
    Quarn_Textur* textur[2];
    Quarn_Sampler* sampler[2];
    Quarn_AlphaZustand* alpha[2];
    Quarn_VertexBuffer* ecken;
    Quarn_VertexBuffer* instanzen;
    Quarn_IndexBuffer* indizes;

    explicit Szene(Quarn_ZeichenKontext& k)
    {
        for (int i = 0; i < 2; ++i)
        {
            // Channel 0 carries one corner per vertex, channel 1 a rectangle and a colour per
            // instance. The colour starts at byte 16, after four floats, which gives the 32-byte
            // stride Batch passes.
            Quarn_VertexEingabe* e = k.ErzeugeVertexEingabe();
            e->AddKanal(0, VDT_FLOAT2, 0, false);
            e->AddKanal(1, VDT_FLOAT4, 0, true);
            e->AddKanal(1, VDT_FLOAT4, 16, true);
            e->Beenden();
            Quarn_VertexShader* vs = k.ErzeugeVertexShader();
            vs->InternErzeugeShader(kVS, {});
            Quarn_PixelShader* ps = k.ErzeugePixelShader();
            ps->InternErzeugeShader(kPS, {{"Tex", 0}});
            programm[i] = k.ErzeugeProgramm(e, vs, ps);
            // White for the first texture, grey for the second. The description below only points
            // into this vector, so it must live until the texture has been created.
            std::vector<uint32_t> pixel(64 * 64, i ? 0xFF808080u : 0xFFFFFFFFu);
            Quarn_TexturVorgabedaten d;
            d.stufe[0] = Quarn::Ansicht(reinterpret_cast<uint8_t*>(pixel.data()), PXFMT_A8R8G8B8, 64, 64);
            textur[i] = k.ErzeugeTextur(0, 0, 1, 0, d);
            Quarn_SamplerBeschreibung s;
            s.filter = i ? 0x15 : 0;
            sampler[i] = k.ErzeugeSampler(s);
            Quarn_AlphaZustandBeschreibung a;
            // The two blend states differ only in the fourth and seventh values, 4 against 1.
            a.eintrag[0] = {true, 0, 1, i ? 1 : 4, 0, 1, i ? 1 : 4, 15};
            alpha[i] = k.ErzeugeAlphaZustand(a);
        }
        // Four corners of a unit square. The indices make two triangles that share the edge from
        // corner 1 to corner 2 and turn the same way.
        const float e[8] = {0, 0, 1, 0, 0, 1, 1, 1};
        const uint16_t idx[6] = {0, 1, 2, 1, 3, 2};
        ecken = k.ErzeugeVertexBuffer(0, 0, e, sizeof e, 0);
        indizes = k.ErzeugeIndexBuffer(idx, sizeof idx, 0);
        std::vector<float> inst(16 * 8);
        for (int i = 0; i < 16; ++i)
        {
            // Rectangle, then colour at half alpha. Neighbours overlap, and the last one spans
            // (180, 105) to (204, 129), so all 16 stay inside the 256 x 256 target.
            const float w[8] = {float(i * 12), float(i * 7), 24, 24, 1, 1, 1, 0.5f};
            std::copy(w, w + 8, inst.begin() + i * 8);
        }
        instanzen = k.ErzeugeVertexBuffer(0, 0, inst.data(), unsigned(inst.size() * 4), 0);
    }

    // One batch: with wechsel, every state differs from the previous batch's.
    void Batch(Quarn_ZeichenKontext& k, int i, bool wechsel)
    {
        // With wechsel, the lowest bit of i picks the set, 0, 1, 0, 1, so callers must count i up
        // by one per batch. Without it, set 0 is used throughout.
        const int j = wechsel ? (i & 1) : 0;
        k.SetProgramm(programm[j]);
        k.SetTextur(0xFF00, sampler[j], textur[j]);
        k.SetAlphaZustand(alpha[j]);
        // Without wechsel the constants are sent only for batch 0 and have to stay in force
        // afterwards, so a run must begin with i at 0.
        if (wechsel || i == 0)
        {
            k.SetProgrammKonstante(0xFFF000, 256, 256, 0, 0);
            k.SetProgrammKonstante(0xFFF001, 1, 1, 1, 1);
            k.SetProgrammKonstante(0x000FFF, 1, 1, 1, 1);
        }
        // Strides in bytes: two floats per corner, eight per instance. The 16 drawn below must
        // match the instances the constructor filled in.
        k.SetVertexBuffer(0, ecken, 8);
        k.SetVertexBuffer(1, instanzen, 32);
        k.SetIndexBuffer(indizes);
        k.ZeichneIndexInstanzen(16);
    }
};

void NullGeraetProZeichnen(benchmark::State& state)
{
    auto g = std::make_unique<Quarn_NullGeraet>();
    g->aufzeichnen = false;
    Quarn_ZeichenKontext k(std::move(g), {256, 256, 0, 0}, 0);
    Szene szene(k);
    const bool wechsel = state.range(0) != 0;
    int i = 0;
    // One batch before counting keeps first-use allocations out of the result and sends the
    // constants. The timed loop goes on at i = 1, so with wechsel its first batch already
    // switches.
    szene.Batch(k, i++, wechsel);
    const uint64_t vorher = gAllokationen;
    for (auto _ : state)
        szene.Batch(k, i++, wechsel);
    // A total over all timed batches, not a figure per batch.
    state.counters["Allokationen"] = double(gAllokationen - vorher);
    state.SetLabel(wechsel ? "every state changes" : "all from the caches");
}
BENCHMARK(NullGeraetProZeichnen)->Arg(1)->Arg(0);

void GlZustandsreichesBild(benchmark::State& state)
{
    GeraetModus m;
    m.breite = m.hoehe = 256;
    auto g = Quarn_EglGeraet::Erzeuge(m);
    // Without a context the benchmark is reported as skipped, and the return keeps the null
    // pointer from reaching the draw context.
    if (!g)
    {
        state.SkipWithError("no surfaceless EGL context");
        return;
    }
    Quarn_ZeichenKontext k(std::move(g), {256, 256, 0, 0}, 0);
    Szene szene(k);
    const int batches = int(state.range(0));
    const bool wechsel = state.range(1) != 0;
    uint32_t pixel = 0;
    for (auto _ : state)
    {
        k.SetRenderZiel(nullptr);
        k.Leeren(1, {0, 0, 0, 1});
        // Counting restarts with each frame, so the cached variant sends its constants once per
        // frame. At 200 batches a frame draws 3,200 instances.
        for (int i = 0; i < batches; ++i)
            szene.Batch(k, i, wechsel);
        // Reading a pixel waits for the frame, so the time includes the GPU's work.
        TBereich ein = Quarn::Ansicht(reinterpret_cast<uint8_t*>(&pixel), PXFMT_A8R8G8B8, 1, 1);
        k.LiesBildschirmInhalt(ein);
        k.Praesentiere();
    }
    state.counters["Batches"] = batches;
    state.SetLabel(wechsel ? "every state changes" : "states from the caches");
    benchmark::DoNotOptimize(pixel);
}
BENCHMARK(GlZustandsreichesBild)->Args({200, 1})->Args({200, 0})->Unit(benchmark::kMillisecond);
} // namespace
