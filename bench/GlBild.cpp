// GlBild.cpp -- real frames of the shipped game on GL (EGL without a surface; Mesa's llvmpipe on machines without a
// GPU) at 1280 x 720: the idle main menu, and each story level five seconds after its start. Each with the default
// options and with the lowest shadows, lights and picture effects, and each drawn the long way and as the game draws it
// (sparsam 0 and 1). Real time per frame, each frame waited for, and
// the time of each stretch of the frame as counters: "gpu <stretch>" the GPU's own time by timer queries, "allein
// <stretch>" the real time with each stretch drawn alone, in milliseconds. With TELLWICK_GLBILD_ORDNER set, the last
// frame of each case is written there as a PNG. BM_StoryLevelOhneWelt: each level's frame with every pass but none of
// the world's map and objects drawn, the least its frame can cost; BM_HauptmenuBoden likewise for the menu.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_Textur.h"
#include "Logik.h"
#include "Profil/ProfilOptionen.h"
#include "Quarn_EglGeraet.h"
#include "SpielUmgebung.h"
#include "Zeichnen/BildEffektVerwaltung.h"
#include "Zeichnen/Renderer.h"
#include "Zeichnen/Sichtfenster.h"

namespace
{
using namespace spielumgebung;

enum Optionen : int64_t
{
    Standard,
    Niedrigst
};

// The game on GL, once per process; null without a context.
SpielUmgebung* Spiel()
{
    static std::unique_ptr<SpielUmgebung> spiel = []() -> std::unique_ptr<SpielUmgebung> {
        GeraetModus m;
        m.breite = Breite;
        m.hoehe = Hoehe;
        auto geraet = Quarn_EglGeraet::Erzeuge(m);
        if (!geraet)
            return nullptr;
        return std::make_unique<SpielUmgebung>(std::move(geraet));
    }();
    return spiel.get();
}

// The options as the options page applies them: the profile's values, then the renderer and every effect anew.
bool SetzeOptionen(int64_t optionen)
{
    const float stufe = optionen == Niedrigst ? 0.0f : 2.0f;
    Logik::SetKonfigFloat({"konfig.schatten", 2.0f}, stufe);
    Logik::SetKonfigFloat({"konfig.licht", 2.0f}, stufe);
    Logik::SetKonfigFloat({"konfig.bildeff", 1.0f}, optionen == Niedrigst ? 0.0f : 1.0f);
    Logik::Renderer::NeuInit();
    if (Logik::gBildEffektVerwaltung)
        Logik::gBildEffektVerwaltung->LadeAlleNeu();
    return Logik::GetKonfigSchatten() == unsigned(stufe) && Logik::GetKonfigBildeffekt() == (optionen == Standard);
}

// sparsam 1 draws as the game does; 0 the long way, with every shortcut that leaves out work no pixel needs off
// and every sprite filtered as its drawer's sampler says: the frame as it was drawn before the shortcuts.
void SetzeWeg(Quarn_ZeichenKontext& k, int64_t sparsam)
{
    k.SetSparsam(sparsam != 0);
    k.anisotropNurGestreckt = sparsam != 0;
}

// Time per stretch of the frame, summed over frames and reported per frame under a prefix.
struct Messung
{
    std::map<std::string, double> millisekunden;
    int bilder = 0;

    void Nimm(Quarn_ZeichenKontext& k)
    {
        for (const auto& [name, ns] : k.LiesAbschnitte())
            millisekunden[name] += double(ns) * 1e-6;
        ++bilder;
    }
    void Melde(benchmark::State& state, const std::string& praefix) const
    {
        double summe = 0.0;
        for (const auto& [name, ms] : millisekunden)
        {
            state.counters[praefix + " " + name] = ms / double(std::max(bilder, 1));
            summe += ms;
        }
        state.counters[praefix + " Summe"] = summe / double(std::max(bilder, 1));
    }
};

double ProzessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// The timed frames run with the GPU's timer queries; a few frames more with each stretch drawn alone (waited for
// at every mark) give the real time of each.
constexpr int EinzelBilder = 4;
template <class F> void Miss(benchmark::State& state, Quarn_ZeichenKontext& k, F&& bild)
{
    using Z = Quarn_ZeichenKontext::Zeitmessung;
    k.zeitMessung = Z::GPU_ZEIT;
    k.LiesAbschnitte();
    Messung gpu, allein;
    const double cpuVorher = ProzessCpuMs();
    for (auto _ : state)
    {
        bild();
        gpu.Nimm(k);
    }
    // All threads of the process, the software rasteriser's too: what a frame costs the machine.
    state.counters["cpu ms"] = (ProzessCpuMs() - cpuVorher) / double(std::max<int64_t>(state.iterations(), 1));
    k.zeitMessung = Z::EINZELN;
    k.LiesAbschnitte();
    for (int i = 0; i < EinzelBilder; ++i)
    {
        bild();
        allein.Nimm(k);
    }
    k.zeitMessung = Z::AUS;
    gpu.Melde(state, "gpu");
    allein.Melde(state, "allein");
}

// An idle menu runs as fast as presentation lets it: the cores its frames keep busy on a 60 Hz display.
void MeldeKerneBei60Hz(benchmark::State& state)
{
    state.counters["kerne bei 60 Hz"] = state.counters["cpu ms"] * 60.0 / 1000.0;
}

void SpeichereBild(Quarn_ZeichenKontext& k, const std::string& name)
{
    const char* ordner = std::getenv("TELLWICK_GLBILD_ORDNER");
    if (!ordner || !*ordner)
        return;
    Quarn_Bild bild(Breite, Hoehe, PXFMT_A8R8G8B8, 1);
    TBereich ziel;
    ziel.pixel = bild.pixel;
    ziel.breite = Breite;
    ziel.hoehe = Hoehe;
    ziel.pitch = bild.pitch;
    k.LiesBildschirmInhalt(ziel);
    bild.SpeicherePNG(std::string(ordner) + "/" + name + ".png");
}

// The game on GL with the case's options; null, and the case skipped with the reason, when either is missing.
SpielUmgebung* SpielMitOptionen(benchmark::State& state, int64_t optionen)
{
    SpielUmgebung* spiel = Spiel();
    if (!spiel)
        state.SkipWithError("no surfaceless EGL context");
    else if (!SetzeOptionen(optionen))
        state.SkipWithError("options not applied");
    else
        return spiel;
    return nullptr;
}

const char* OptionenName(int64_t optionen) { return optionen == Niedrigst ? "niedrigst" : "standard"; }

// The main menu as the application shows it at the start, two seconds after it appeared (the pages have faded
// in), nothing touched.
void BM_Hauptmenu(benchmark::State& state)
{
    SpielUmgebung* spiel = SpielMitOptionen(state, state.range(0));
    if (!spiel)
        return;
    Quarn_ZeichenKontext& k = spiel->Kontext();
    SetzeWeg(k, state.range(1));
    Besitzer besitzer;
    Spiel::MenuModul host;
    ZeigeHauptmenu(host, besitzer);
    int nummer = 0;
    for (; nummer < 120; ++nummer)
    {
        NaechsterTakt(nummer);
        MenuBild(k, host);
    }
    Miss(state, k, [&] {
        NaechsterTakt(nummer++);
        MenuBild(k, host);
        k.WarteAufGeraet();
    });
    MeldeKerneBei60Hz(state);
    SpeichereBild(k, std::string("hauptmenu_") + OptionenName(state.range(0)) + "_" + std::to_string(state.range(1)));
    SetzeWeg(k, 1);
}
BENCHMARK(BM_Hauptmenu)
    ->ArgNames({"optionen", "sparsam"})
    ->ArgsProduct({{Standard, Niedrigst}, {0, 1}})
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The least a menu frame can cost: the two passes over the whole screen every menu frame makes, the noise into the
// composition and the composition through the GUI effect onto the screen, with nothing drawn between them, and the
// clear and present of every frame.
void BM_HauptmenuBoden(benchmark::State& state)
{
    SpielUmgebung* spiel = SpielMitOptionen(state, state.range(0));
    if (!spiel)
        return;
    Quarn_ZeichenKontext& k = spiel->Kontext();
    Logik::BildEffektVerwaltung& effekte = *Logik::gBildEffektVerwaltung;
    const int32_t rausch = effekte.GetEffektIndex(Logik::gDatenVerzeichnis + "Rausch.effekt");
    const int32_t gui = effekte.GetEffektIndex(Logik::gDatenVerzeichnis + "Gui.effekt");
    Logik::ZielTextur rauschBild = Logik::ErzeugeZielTextur(16, 16, PXFMT_A8R8G8B8);
    Logik::ZielTextur komposition = Logik::ErzeugeZielTextur(Breite, Hoehe, PXFMT_A8R8G8B8);
    if (rausch < 0 || gui < 0 || !rauschBild.ziel || !komposition.ziel)
    {
        state.SkipWithError("the menu's effects or targets are missing");
        Logik::VernichteZielTextur(rauschBild);
        Logik::VernichteZielTextur(komposition);
        return;
    }
    int nummer = 0;
    Miss(state, k, [&] {
        NaechsterTakt(nummer++);
        const float t = gGlobaleZeit.jetzt.Sekunden();
        k.Abschnitt("Leeren");
        k.SetRenderZiel(nullptr);
        k.Leeren(1, TAlphaFarbe(0.0f, 0.0f, 0.0f, 1.0f));
        effekte.WendeAn(rausch, {rauschBild.textur}, Logik::Sichtfenster{komposition.ziel, 0, 0, 0, 0},
                        {{"gZeit", {0.3f * t, 1.0f, 0.0f, 1.0f}}});
        k.SetRenderZiel(nullptr);
        effekte.WendeAn(gui, {komposition.textur}, Logik::Sichtfenster{}, {{"gAugenParam", {0.0f, 0.0f, 1.0f, 1.0f}}});
        k.Abschnitt("Praesentieren");
        k.Praesentiere();
        k.WarteAufGeraet();
    });
    MeldeKerneBei60Hz(state);
    Logik::VernichteZielTextur(rauschBild);
    Logik::VernichteZielTextur(komposition);
}
BENCHMARK(BM_HauptmenuBoden)
    ->ArgNames({"optionen"})
    ->Arg(Standard)
    ->Arg(Niedrigst)
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

constexpr int StartBilder = 5 * 60;

// A story level five seconds after its start, as bench_Spielbild starts it: player 1 standing and firing every half
// second. The world moves on without pictures until the last frames before the timed ones. With welt false the
// timed frames draw none of the world's map and objects: every pass of the frame with its lights, effects and HUD,
// with nothing in it, the least any frame of the level costs.
void StoryLevel(benchmark::State& state, int64_t level, int64_t optionen, int64_t sparsam, bool welt)
{
    SpielUmgebung* spiel = SpielMitOptionen(state, optionen);
    if (!spiel)
        return;
    Quarn_ZeichenKontext& k = spiel->Kontext();
    SetzeWeg(k, sparsam);
    Besitzer besitzer;
    StarteStory(besitzer, uint32_t(level));
    int nummer = 0;
    for (; nummer < StartBilder; ++nummer)
    {
        UnverwundbarInStory(besitzer);
        Bild(besitzer, k, nummer, nummer >= StartBilder - 3);
    }
    k.WarteAufGeraet();
    if (!welt && Logik::gRenderer)
        Logik::gRenderer->weltMaske = 0;
    uint32_t aufrufe = 0;
    Miss(state, k, [&] {
        k.Abschnitt("Modus");
        aufrufe = Bild(besitzer, k, nummer++);
        k.WarteAufGeraet();
    });
    state.counters["Zeichenaufrufe"] = aufrufe;
    state.counters["Seiten"] = besitzer.seiten;
    state.counters["Lichter"] = double(Logik::gRenderer ? Logik::gRenderer->lichter.size() : 0);
    SpeichereBild(k, "level" + std::to_string(level) + "_" + OptionenName(optionen) + "_" + std::to_string(sparsam) +
                         (welt ? "" : "_ohne_welt"));
    if (Logik::gRenderer)
        Logik::gRenderer->weltMaske = 0xFFFFFFFFu;
    SetzeWeg(k, 1);
}

void BM_StoryLevel(benchmark::State& state) { StoryLevel(state, state.range(0), state.range(1), state.range(2), true); }
BENCHMARK(BM_StoryLevel)
    ->ArgNames({"level", "optionen", "sparsam"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {Standard, Niedrigst}, {0, 1}})
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Each story level's frame without the world's drawing, with the default options, as the game draws it.
void BM_StoryLevelOhneWelt(benchmark::State& state) { StoryLevel(state, state.range(0), Standard, 1, false); }
BENCHMARK(BM_StoryLevelOhneWelt)
    ->ArgName("level")
    ->DenseRange(0, 5, 1)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
}
