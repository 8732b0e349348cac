// WeltDatei.cpp -- saving and loading a level: a 128 x 128 map with 500 objects, to and from a file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "Objekte/BasisObjekt.h"
#include "Speicher/TSpeicher.h"
#include "TestOrdner.h"
#include "Welt/Welt.h"

namespace
{
// Each object is created with the world's pointer and then only moved. Save and load share this
// world, so both measure the same content.
std::unique_ptr<Logik::Welt> GrosseWelt()
{
    auto w = std::make_unique<Logik::Welt>();
    w->karte.SetGroesse(128, 128);
    // Fills the lowest three tile layers with numbers from 0 to 39 that vary between neighbouring
    // cells: cell 17 gets 39, 0 and 1, because 119, 120 and 121 wrap at 40.
    for (uint32_t i = 0; i < w->karte.zellen.size(); ++i)
        for (uint32_t e = 0; e < 3; ++e)
            w->karte.zellen[i].tile[e] = (i * 7 + e) % 40;
    // Integer division puts four objects in a row, and the last one, 499, lands at (115, 124),
    // still inside the map.
    for (int i = 0; i < 500; ++i)
        (new Logik::BasisObjekt(w.get()))->SetPosition(TVektor(float(i % 128), float(i / 4), 0));
    return w;
}

void BM_LevelSpeichern(benchmark::State& state)
{
    const auto welt = GrosseWelt();
    TestOrdner ordner;
    const auto pfad = ordner.pfad / "gross.lvl";
    for (auto _ : state)
    {
        // A fresh buffer per pass, so the time covers serialising as well as writing the file.
        TSpeicher s;
        welt->Speichere(s);
        if (!s.SpeichereDatei(pfad, 0))
            state.SkipWithError("write failed");
    }
    state.counters["bytes"] = double(std::filesystem::file_size(pfad));
}
BENCHMARK(BM_LevelSpeichern)->Unit(benchmark::kMillisecond);

void BM_LevelLaden(benchmark::State& state)
{
    TestOrdner ordner;
    const auto pfad = (ordner.pfad / "gross.lvl").string();
    {
        TSpeicher s;
        GrosseWelt()->Speichere(s);
        s.SpeichereDatei(pfad, 0);
    }
    size_t objekte = 0;
    for (auto _ : state)
    {
        Logik::Welt w;
        w.Lade(pfad);
        // Reset per pass, so the counter reports the last load and not a sum.
        objekte = 0;
        for (const Logik::BasisObjekt* o : w.GetObjekte())
            objekte += o != nullptr;
    }
    state.counters["objects"] = double(objekte);
}
BENCHMARK(BM_LevelLaden)->Unit(benchmark::kMillisecond);
}
