// WeltVernichten.cpp -- one world update in which one object destroys every other, each asked for twice: the cost
// per destroyed object must not grow with how many go in the same frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "Objekte/BasisObjekt.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace
{
// Updated first: queues every other object of its world for the end of the update, twice over.
class Abraeumer : public Logik::BasisObjekt
{
public:
    explicit Abraeumer(Logik::Welt* welt) : BasisObjekt(welt, Logik::Objekt_IstAllzeitAktiv) {}
    bool Bewege(const TZeit&, const Logik::ZeichenDurchgang&) override
    {
        const auto& objekte = welt->GetObjekte();
        for (int runde = 0; runde < 2; ++runde)
            for (uint32_t i = 0; i < objekte.GetKapazitaet(); ++i)
                if (objekte.IstBelegt(i) && objekte[i] != this)
                    welt->VernichteObjektSpaeter(objekte[i]);
        return true;
    }
};

void MassenVernichtung(benchmark::State& state)
{
    const auto anzahl = int(state.range(0));
    Logik::ZeichenDurchgang ansicht(1.0f, Logik::ZeichenDurchgang::FARBE, TVektor(0, 0, 0));
    ansicht.rechtsUnten = TVektor(100, 100, 0);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto welt = std::make_unique<Logik::Welt>();
        new Abraeumer(welt.get());
        for (int i = 0; i < anzahl; ++i)
            new Logik::BasisObjekt(welt.get());
        state.ResumeTiming();
        welt->Bewege(ansicht);
        state.PauseTiming();
        int uebrig = 0;
        for (const Logik::BasisObjekt* o : welt->GetObjekte())
            uebrig += o != nullptr;
        if (uebrig != 1)
            state.SkipWithError("objects were left over");
        welt.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(anzahl);
}
}

BENCHMARK(MassenVernichtung)->RangeMultiplier(4)->Range(1250, 80000)->Unit(benchmark::kMillisecond)->Complexity();
