// SkriptKompilieren.cpp -- building the story levels' object scripts into a module, as the world builds them, and
// loading the first story level as shipped: with the trial build in a throwaway copy of the small helper the game
// starts, in a copy of the whole process (where no helper runs), and without either (the build alone).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Inhalte/InhalteLader.h"
#include "Kern/Quarn_NullProbelauf.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Logik.h"
#include "Objekte/BasisObjekt.h"
#include "PlattformProbelauf.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptVerwaltung.h"
#include "TestOrdner.h"
#include "Welt/Welt.h"

using namespace Logik;

namespace
{
// Every script beside the level sources as the body of an object script function, as the world writes them.
std::string LevelSkripte()
{
    std::string text;
    int nr = 0;
    for (const auto& eintrag : std::filesystem::directory_iterator(TELLWICK_QUELLE "/Daten/levelquellen"))
        if (eintrag.path().extension() == ".as")
        {
            std::ifstream datei(eintrag.path());
            std::stringstream inhalt;
            inhalt << datei.rdbuf();
            text += "float f_obj_" + std::to_string(nr++) + "( BasisObjekt@ obj, float zeit )\n{\n  " + inhalt.str() +
                    "\n} \n\n";
        }
    return text;
}

// The script engine with the game's interface and the trial build chosen by the benchmark's first argument: 2 in a
// copy of the helper started before the memory below is taken, as the game starts it; 1 in a copy of the whole
// process, the way without a helper; 0 the build alone (the trial is answered at once, as if it had come back). The
// second is the memory in MB the process holds besides, touched, as the game holds its content: a copy of the
// process costs more with it.
struct Umgebung
{
    explicit Umgebung(const benchmark::State& state)
    {
        t_logfile.SetBool(false);
        gPlattformProbelauf.BeendeDienst();
        if (state.range(0) == 2)
            SkriptVerwaltung::StarteProbebauHelfer();
        ballast.assign(size_t(state.range(1)) << 20, 1);
        SkriptVerwaltung::Init();
        SkriptHelfer::RegistriereSpielSchnittstelle();
        ohne.antwort.emplace().ende = Quarn_Probelauf::Ende::Fertig;
        SetProbelauf(state.range(0) ? static_cast<Quarn_Probelauf*>(&gPlattformProbelauf) : &ohne);
    }
    ~Umgebung()
    {
        SetProbelauf(&gPlattformProbelauf);
        gPlattformProbelauf.BeendeDienst();
        SkriptVerwaltung::Schluss();
    }
    std::vector<char> ballast;
    Quarn_NullProbelauf ohne;
};

void Faelle(benchmark::internal::Benchmark* b)
{
    for (const int resident : {0, 300})
        for (const int kopie : {0, 1, 2})
            b->Args({kopie, resident});
    b->ArgNames({"kopie", "MB"});
}

void BM_KompiliereLevelSkripte(benchmark::State& state)
{
    const Umgebung umgebung(state);
    const std::string text = LevelSkripte();
    for (auto _ : state)
    {
        SkriptVerwaltung::ErzeugeModul("bench");
        if (SkriptVerwaltung::Kompiliere("bench", text) < 0)
            state.SkipWithError("not built");
        SkriptVerwaltung::VernichteModul("bench");
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_KompiliereLevelSkripte)->Apply(Faelle)->Unit(benchmark::kMillisecond);

// The first story level read from the shipped data as the game reads it, with the game's content loaded: the map, the
// objects, their scripts built into the level's module, the films.
void BM_LadeStoryLevel(benchmark::State& state)
{
    const Umgebung umgebung(state);
    // The content loader writes its caches beside the data: links to the shipped files in a folder of its own.
    TestOrdner daten;
    for (const auto& eintrag : std::filesystem::directory_iterator(TELLWICK_QUELLE "/Daten"))
        if (eintrag.is_regular_file())
            std::filesystem::create_symlink(eintrag.path(), daten.pfad / eintrag.path().filename());
    const std::string vorher = gDatenVerzeichnis;
    gDatenVerzeichnis = daten.pfad.string() + "/";
    {
        InhalteLader lader;
        lader.Starte();
        size_t objekte = 0;
        for (auto _ : state)
        {
            Welt welt;
            welt.Lade(gDatenVerzeichnis + "story_00.lvl");
            objekte = 0;
            for (const BasisObjekt* o : welt.GetObjekte())
                objekte += o != nullptr;
        }
        state.counters["objects"] = double(objekte);
    }
    gDatenVerzeichnis = vorher;
}
BENCHMARK(BM_LadeStoryLevel)->Apply(Faelle)->Unit(benchmark::kMillisecond);
}
