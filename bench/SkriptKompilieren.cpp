// SkriptKompilieren.cpp -- building the story levels' object scripts into a module, as the world builds them: with the
// trial build in a throwaway copy of the process that the game plugs in, and without it (the build alone).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Kern/Quarn_NullProbelauf.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "PlattformProbelauf.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptVerwaltung.h"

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

// Argument 1: with the trial build in a copy, as the game; 0: the build alone.
void BM_KompiliereLevelSkripte(benchmark::State& state)
{
    t_logfile.SetBool(false);
    SkriptVerwaltung::Init();
    SkriptHelfer::RegistriereSpielSchnittstelle();
    // Without the copy the trial is answered at once, as if it had come back.
    Quarn_NullProbelauf ohne;
    ohne.antwort.emplace().ende = Quarn_Probelauf::Ende::Fertig;
    SetProbelauf(state.range(0) ? static_cast<Quarn_Probelauf*>(&gPlattformProbelauf) : &ohne);
    const std::string text = LevelSkripte();
    for (auto _ : state)
    {
        SkriptVerwaltung::ErzeugeModul("bench");
        if (SkriptVerwaltung::Kompiliere("bench", text) < 0)
            state.SkipWithError("not built");
        SkriptVerwaltung::VernichteModul("bench");
    }
    state.counters["bytes"] = double(text.size());
    SetProbelauf(&gPlattformProbelauf);
    SkriptVerwaltung::Schluss();
}
BENCHMARK(BM_KompiliereLevelSkripte)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}
