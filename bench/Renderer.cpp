// Renderer.cpp -- one full frame of a 64 x 40-tile view with 500 objects, 32 shadowed lights at shadow level 2 and
// 5,000 particles, on the null device (CPU time, draw calls and state changes per frame) and on GL (wall time);
// and the particle update of 20,000 particles.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "Grafik/Quarn_NullGeraet.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/InhalteLader.h"
#include "Inhalte/PartikelVerwaltung.h"
#include "Kern/Quarn_System.h"
#include "Logik.h"
#include "Objekte/BasisObjekt.h"
#include "Quarn_EglGeraet.h"
#include "TestOrdner.h"
#include "Welt/Welt.h"
#include "Zeichnen/BildEffektVerwaltung.h"
#include "Zeichnen/Renderer.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace
{
constexpr int Breite = 1280, Hoehe = 800;
// 64 tiles across 1280 pixels.
constexpr float Zoom = float(Breite) / (64.0f * 64.0f);

// An object that shows one graphic in the colour, normal and relief passes, and optionally a shadowed lamp.
class Ding : public Logik::BasisObjekt
{
public:
    Ding(Logik::Welt* welt, uint32_t grafik, bool lampe, float reichweite = 6, int32_t schatten = 1)
        : BasisObjekt(welt), grafik(grafik), lampe(lampe), reichweite(reichweite), schatten(schatten)
    {
    }
    void Zeichne(Logik::ZeichenDurchgang& d) override
    {
        const TVektor& p = GetPosition();
        if (d.art == Logik::ZeichenDurchgang::LICHTER)
        {
            if (lampe)
                d.AddLicht(TVektor(p.x, p.y, 1.5f), TVektor(0, 0, 0), TVektor(0.8f, 0.7f, 0.5f),
                           TVektor(reichweite, 3.14159265f, 3.14159265f), schatten, TVektor(0, 0, 0.2f));
            return;
        }
        // Lamps of their own show no graphic, so that only the light pass grows with them.
        if (!grafik)
            return;
        Quarn_ZeichenAtlas* atlas = Logik::gGrafikVerwaltung->atlasNachDurchgang[size_t(d.art)];
        if (atlas)
            d.ZeichneGrafik(p.x, p.y, *atlas, grafik, TAlphaFarbe(1, 1, 1, 1), 0, 0, GetWinkel());
    }
    uint32_t grafik;
    bool lampe;
    float reichweite;
    int32_t schatten;
};

// The game's own data in a folder of its own (the loaders write their caches beside it), its contents loaded,
// and a 64 x 40 map with walls, objects, lamps and particles.
struct Szene
{
    TestOrdner daten;
    std::filesystem::path alterOrdner = gSystem.anwendungsOrdner;
    std::unique_ptr<Quarn_ZeichenKontext> kontext;
    std::unique_ptr<Logik::InhalteLader> inhalte;
    std::unique_ptr<Logik::Welt> welt;
    std::unique_ptr<Logik::Renderer> renderer;

    // With lampen >= 0 the first 32 objects carry no lamps; that many lamps of the given reach stand on their own
    // objects, spread over the view.
    Szene(std::unique_ptr<Quarn_GrafikGeraet> geraet, int objekte, int lampen = -1, float reichweite = 6,
          int32_t schatten = 1)
    {
        std::filesystem::copy(std::filesystem::path(TELLWICK_QUELLE) / "Daten", daten.pfad,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
        Logik::gDatenVerzeichnis = daten.pfad.string() + "/";
        gSystem.anwendungsOrdner = TELLWICK_QUELLE;
        gScreen.modus.breite = Breite;
        gScreen.modus.hoehe = Hoehe;
        kontext =
            std::make_unique<Quarn_ZeichenKontext>(std::move(geraet), Quarn_Darstellungsmodus{Breite, Hoehe, 0, 0}, 0);
        SetZeichenKontext(kontext.get());
        inhalte = std::make_unique<Logik::InhalteLader>(1024);
        inhalte->Starte();
        Logik::gBildEffektVerwaltung = new Logik::BildEffektVerwaltung;
        renderer = std::make_unique<Logik::Renderer>();

        welt = std::make_unique<Logik::Welt>();
        Logik::Karte& karte = welt->karte;
        karte.SetGroesse(64, 40);
        karte.umlicht = TFarbe{0.2f, 0.2f, 0.25f};
        for (uint32_t y = 0; y < 40; ++y)
            for (uint32_t x = 0; x < 64; ++x)
            {
                karte.GetZelle(x, y).tile[0] = 1 + (x + y) % 2;
                // Short wall pieces that cast shadows.
                if (x % 8 == 4 && y % 6 < 3)
                    karte.GetZelle(x, y).tile[4] = 3;
            }
        const uint32_t grafik = uint32_t(Logik::gGrafikVerwaltung->GetGrafik("geh"));
        // The first 32 carry lamps, on an 8 x 4 grid over the map.
        for (int i = 0; i < objekte; ++i)
        {
            auto* d = new Ding(welt.get(), grafik, lampen < 0 && i < 32);
            d->SetPosition(i < 32 ? TVektor(2.5f + 8.0f * float(i % 8), 5.5f + 10.0f * float(i / 8), 0)
                                  : TVektor(float(i * 37 % 640) / 10.0f, float(i * 53 % 400) / 10.0f, 0));
            d->SetWinkel(float(i) * 0.1f);
        }
        for (int i = 0; i < std::max(lampen, 0); ++i)
        {
            auto* d = new Ding(welt.get(), 0, true, reichweite, schatten);
            d->SetPosition(TVektor(float(i * 37 % 640) / 10.0f, float(i * 53 % 400) / 10.0f, 0));
        }
        const int32_t rauch = Logik::PartikelVerwaltung::FindeDefinition("rauch");
        for (int i = 0; i < 5000; ++i)
        {
            Logik::Partikel p;
            p.definitionId = uint32_t(rauch);
            p.position = TVektor(float(i % 640) / 10.0f, float(i % 400) / 10.0f, 0);
            p.groesse = TVektor(0.5f, 0.5f, 0);
            p.farbe = TAlphaFarbe(1, 1, 1, 0.5f);
            p.lebenszeit = TZeit::AusSekunden(1000.0f);
            welt->partikelWelt.AddPartikel(p);
        }
    }
    ~Szene()
    {
        welt.reset();
        renderer.reset();
        delete Logik::gBildEffektVerwaltung;
        Logik::gBildEffektVerwaltung = nullptr;
        inhalte.reset();
        Logik::PartikelVerwaltung::Leere();
        SetZeichenKontext(nullptr);
        kontext.reset();
        gSystem.anwendungsOrdner = alterOrdner;
    }
    void Frame() { renderer->Zeichne(welt.get(), TVektor(32, 20, 0), Zoom, "", {}, {}); }
};

void BM_RendererBildNullGeraet(benchmark::State& state)
{
    auto geraet = std::make_unique<Quarn_NullGeraet>();
    geraet->aufzeichnen = false;
    Szene szene(std::move(geraet), int(state.range(0)));
    szene.Frame();
    Quarn_ZeichenKontext& k = *szene.kontext;
    for (auto _ : state)
    {
        k.Praesentiere();
        szene.Frame();
    }
    // Calls that reached the device in the last frame.
    const uint32_t* s = k.statistik;
    state.counters["Zeichenaufrufe"] =
        s[Quarn_ZeichenKontext::ST_INDEX_ZEICHNEN] + s[Quarn_ZeichenKontext::ST_INSTANZ_ZEICHNEN];
    state.counters["Zustandswechsel"] =
        s[Quarn_ZeichenKontext::ST_TEXTUREN] + s[Quarn_ZeichenKontext::ST_PROGRAMME] +
        s[Quarn_ZeichenKontext::ST_RENDERZIELE] + s[Quarn_ZeichenKontext::ST_VERTEXBUFFER] +
        s[Quarn_ZeichenKontext::ST_INDEXBUFFER] + s[Quarn_ZeichenKontext::ST_ALPHAZUSTAENDE] +
        s[Quarn_ZeichenKontext::ST_TIEFEZUSTAENDE] + s[Quarn_ZeichenKontext::ST_VIEWPORTS];
    state.counters["Lichter"] = double(szene.renderer->lichter.size());
}
BENCHMARK(BM_RendererBildNullGeraet)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// A surfaceless GL device of the benchmarks' size; without one, null and the benchmark skipped.
std::unique_ptr<Quarn_GrafikGeraet> GlGeraet(benchmark::State& state)
{
    GeraetModus m;
    m.breite = Breite;
    m.hoehe = Hoehe;
    std::unique_ptr<Quarn_GrafikGeraet> geraet = Quarn_EglGeraet::Erzeuge(m);
    if (!geraet)
        state.SkipWithError("no surfaceless EGL context");
    return geraet;
}

// One frame first, then the timed ones, each finished before the next.
void ZeichneGlBilder(benchmark::State& state, Szene& szene)
{
    uint32_t pixel = 0;
    TBereich eins;
    eins.pixel = reinterpret_cast<uint8_t*>(&pixel);
    eins.breite = eins.hoehe = 1;
    eins.pitch = 4;
    szene.Frame();
    for (auto _ : state)
    {
        szene.Frame();
        // Reading a pixel back waits for the frame to be finished.
        szene.kontext->LiesBildschirmInhalt(eins);
        szene.kontext->Praesentiere();
    }
}

void BM_RendererBildGl(benchmark::State& state)
{
    auto geraet = GlGeraet(state);
    if (!geraet)
        return;
    Szene szene(std::move(geraet), 500);
    ZeichneGlBilder(state, szene);
}
BENCHMARK(BM_RendererBildGl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// The light pass by lit area: lamps (first argument) of a reach in tenths of a tile (second), with shadows or
// without (third), with the half light picture allowed or every frame's light drawn whole (fourth), over the
// 64 x 40-tile view of 500 objects. "Ansichten" is the area the light quads cover, in views; the pass's cost per view
// is the difference to the frame without lamps divided by it.
void BM_LichtPassGl(benchmark::State& state)
{
    auto geraet = GlGeraet(state);
    if (!geraet)
        return;
    Szene szene(std::move(geraet), 500, int(state.range(0)), float(state.range(1)) / 10.0f, int32_t(state.range(2)));
    szene.renderer->halbesLichtErlaubt = state.range(3) != 0;
    ZeichneGlBilder(state, szene);
    state.counters["Lichter"] = double(szene.renderer->lichter.size());
    state.counters["Ansichten"] = szene.renderer->LichtAnsichten();
    state.counters["Halb"] = szene.renderer->lichtHalb ? 1 : 0;
}
BENCHMARK(BM_LichtPassGl)
    ->Args({0, 60, 0, 1})
    ->Args({16, 60, 0, 1})
    ->Args({16, 120, 1, 1})
    ->Args({64, 120, 0, 0})
    ->Args({64, 120, 0, 1})
    ->Args({64, 120, 1, 0})
    ->Args({64, 120, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

void BM_PartikelBewegen(benchmark::State& state)
{
    Partikeleffektdefinition d;
    d.mBremsfaktor = 0.8f;
    d.mAnimFrames = {1, 2, 3};
    d.mAnimFrameLaenge = 0.1f;
    d.mWiederholt = true;
    d.mEinblendzeit = 0.2f;
    d.mAusblendzeit = 0.2f;
    const uint32_t id = Logik::PartikelVerwaltung::AddDefinition("bench", d);
    Quarn_Zeit uhr;
    uhr.letzterSchritt = TZeit::AusSekunden(1.0f / 60.0f);
    Logik::PartikelWelt welt;
    welt.SetUhr(&uhr);
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        Logik::Partikel p;
        p.definitionId = id;
        p.tempo = TVektor(float(i % 7), float(i % 5), 0.1f);
        p.beschleunigung = TVektor(0, 0.5f, 0);
        p.startFarbe = TAlphaFarbe(1, 1, 1, 1);
        p.farbRate = TAlphaFarbe(0, 0, 0, -0.001f);
        p.lebenszeit = TZeit::AusSekunden(1e6f);
        welt.AddPartikel(p);
    }
    for (auto _ : state)
    {
        welt.Bewege();
        uhr.jetzt += uhr.letzterSchritt;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    welt.Leere();
    Logik::PartikelVerwaltung::Leere();
}
BENCHMARK(BM_PartikelBewegen)->Arg(20000)->Unit(benchmark::kMicrosecond);
} // namespace
