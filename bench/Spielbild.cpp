// Spielbild.cpp -- whole frames of the shipped levels as the game plays them, headless: the game's own start-up on
// the null device, each story level in the campaign at its busiest point, and the survival map with 100, 400 and
// 1,600 zombies hunting the player; CPU time per frame of the mode's update and drawing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Grafik/Quarn_NullGeraet.h"
#include "Modi/ArcadeSurvivalModus.h"
#include "Objekte/ObjekteHelfer.h"
#include "SpielUmgebung.h"

namespace
{
using namespace spielumgebung;

// Draw calls that reached the device in the last frame.
uint32_t gZeichenaufrufe = 0;

// The game on the null device, once per process.
SpielUmgebung& Spiel()
{
    static SpielUmgebung spiel = [] {
        auto geraet = std::make_unique<Quarn_NullGeraet>();
        geraet->aufzeichnen = false;
        return SpielUmgebung(std::move(geraet));
    }();
    return spiel;
}

// What the last frame showed and how far the world's clock has run.
void Zaehle(benchmark::State& state, const Logik::Welt* welt)
{
    state.counters["Zeichenaufrufe"] = gZeichenaufrufe;
    state.counters["Weltzeit"] = welt ? double(welt->zeit.jetzt.Sekunden()) : 0.0;
}

size_t Objekte(const Logik::Welt* welt)
{
    size_t n = 0;
    if (welt)
        for (const Logik::BasisObjekt* o : welt->GetObjekte())
            n += o != nullptr;
    return n;
}

constexpr int SuchBilder = 30 * 60;

// A story level's busiest point: of its first 30 s with player 1 standing and firing, the frame with the most
// objects in the world. The level is started again and played to that frame, then frames are timed from there.
void BM_StoryLevel(benchmark::State& state)
{
    SpielUmgebung& spiel = Spiel();
    const uint32_t level = uint32_t(state.range(0));
    int spitze = 0;
    size_t meiste = 0;
    {
        Besitzer suche;
        StarteStory(suche, level);
        for (int i = 0; i < SuchBilder; ++i)
        {
            UnverwundbarInStory(suche);
            gZeichenaufrufe = Bild(suche, spiel.Kontext(), i);
            if (const size_t n = Objekte(StoryWelt(suche)); n > meiste)
                meiste = n, spitze = i;
        }
    }
    Besitzer besitzer;
    StarteStory(besitzer, level);
    int nummer = 0;
    for (; nummer <= spitze; ++nummer)
    {
        UnverwundbarInStory(besitzer);
        gZeichenaufrufe = Bild(besitzer, spiel.Kontext(), nummer);
    }
    for (auto _ : state)
        gZeichenaufrufe = Bild(besitzer, spiel.Kontext(), nummer++);
    Zaehle(state, StoryWelt(besitzer));
    state.counters["Sekunde"] = double(spitze) * Schritt;
    state.counters["Objekte"] = double(Objekte(StoryWelt(besitzer)));
    state.counters["Seiten"] = double(besitzer.seiten);
}
BENCHMARK(BM_StoryLevel)->DenseRange(0, 5)->Iterations(120)->Unit(benchmark::kMillisecond);

// The survival map with zombies made by the object factory as a level file names them, spread over its free floor
// away from the player; they hunt him from the first frame. Two seconds pass before the frames are timed.
void BM_SurvivalZombies(benchmark::State& state)
{
    SpielUmgebung& spiel = Spiel();
    SetzeZufallsZustand(1);
    Besitzer besitzer;
    auto* modus = new Spiel::ArcadeSurvivalModus("surv_hof");
    besitzer.SetzeModus(modus);
    Logik::Welt* welt = modus->GetWelt();
    Logik::SpielerObjekt* spieler = modus->Spieler1();
    if (!welt || !spieler)
    {
        state.SkipWithError("survival map without world or player");
        return;
    }
    Unverwundbar(spieler);
    const Logik::Karte& karte = welt->karte;
    const TVektor mitte = spieler->GetPosition();
    // Cells of free floor at least 6 tiles from the player, visited in a fixed scattered order, a zombie on each
    // until there are enough; a full round places the next ones a quarter tile aside.
    const int64_t anzahl = state.range(0);
    const uint32_t zellen = karte.breite * karte.hoehe;
    int64_t gesetzt = 0;
    for (uint32_t runde = 0; runde < 16 && gesetzt < anzahl; ++runde)
        for (uint32_t k = 0; k < zellen && gesetzt < anzahl; ++k)
        {
            const uint32_t i = uint32_t((uint64_t(k) * 7919u) % zellen);
            const uint32_t x = i % karte.breite, y = i / karte.breite;
            const auto& zelle = const_cast<Logik::Karte&>(karte).GetZelle(x, y);
            if (zelle.tile[0] == 0 || zelle.tile[4] != 0)
                continue;
            const TVektor wo(float(x) + 0.25f + 0.125f * float(runde % 4), float(y) + 0.25f + 0.125f * float(runde / 4),
                             0.0f);
            if ((wo - mitte).Laenge() < 6.0f)
                continue;
            Logik::ObjekteHelfer::ErstelleObjekt("ZombieObjekt", welt)->SetPosition(wo);
            ++gesetzt;
        }
    int nummer = 0;
    for (; nummer < 120; ++nummer)
    {
        Unverwundbar(modus->Spieler1());
        gZeichenaufrufe = Bild(besitzer, spiel.Kontext(), nummer);
    }
    for (auto _ : state)
        gZeichenaufrufe = Bild(besitzer, spiel.Kontext(), nummer++);
    Zaehle(state, welt);
    size_t zombies = 0;
    for (const Logik::BasisObjekt* o : welt->GetObjekte())
        if (const char* klasse = o ? Logik::ObjekteHelfer::GetKlassenName(o) : nullptr)
            zombies += std::string(klasse) == "ZombieObjekt";
    state.counters["Zombies"] = double(zombies);
    state.counters["Objekte"] = double(Objekte(welt));
    state.counters["Seiten"] = double(besitzer.seiten);
}
BENCHMARK(BM_SurvivalZombies)->Arg(100)->Arg(400)->Arg(1600)->Iterations(120)->Unit(benchmark::kMillisecond);
}
