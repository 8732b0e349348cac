// Praeprozessor.cpp -- throughput of the shader preprocessor beside GCC's cpp on a 200 KB shader-like source.
//
// Both read the same files: a main source of about 200 KB that includes a chain of three headers (the
// first one guarded and included from every block) and uses object-like and function-like macros,
// stringizing, pasting and "#if" blocks. cpp runs as a child process ("cpp -P"), so its wall time holds
// the process start; BM_CppLeer measures that start alone on an empty file. The counters kind_cpu_ms
// and kind_MB_s give the CPU time of the child processes (from the system's account of reaped
// children), which a loaded machine disturbs less than the wall time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "Shading/Quarn_Praeprozessor.h"

namespace
{
namespace fs = std::filesystem;

// Compares the throughput of Praeprozessiere with that of cpp on the same generated source. The
// first call of GetVorlage writes the main source, three headers and an empty file to a temporary
// folder and keeps the main source in memory as well. Praeprozessiere runs in this process: it
// takes the main text through Lies and hands its output to Schreibe, and both find their state in
// a Lauf passed as user data. Cpp starts a child process per iteration on a file in that folder
// and adds the CPU time of the children as counters.
struct Vorlage
{
    fs::path ordner;
    std::string quelle;

    Vorlage()
    {
        ordner = fs::temp_directory_path() / "tellwick-bench-praepro";
        fs::create_directories(ordner);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it. The include of licht.h stands inside the guard, so the whole chain is
        // expanded once, although every block includes this header.
        std::ofstream(ordner / "gemeinsam.h")
            << "#ifndef GEMEINSAM_H\n#define GEMEINSAM_H\n"
               "#define DEF_SAMPLER_2D( name) sampler2D name\n"
               "#define SAMPLE_2D( name, tex) tex2D( name, tex)\n"
               "#define SAMPLE_2D_LOD( name, tex, lod) tex2Dlod( name, float4( tex.xy, 0.0f, lod))\n"
               "#define TEXKOORD( tex) tex\n#define CONST static const\n"
               "#define CONST_ARRAY_START( typ, name) static const typ name[] = {\n#define CONST_ARRAY_ENDE }\n"
               "#include \"licht.h\"\n#endif\n";
        // The pasting turns LICHT(12) into licht_12, and STRAHLER( s, 0.5f) becomes float4 s =
        // float4( 0.5f, 0.5f, 0.5f, 1.0f).
        std::ofstream(ordner / "licht.h") << "#define LICHT_ANZAHL 4\n#define LICHT(i) licht_ ## i\n"
                                             "#define STRAHLER(n, f) float4 n = float4( f, f, f, 1.0f)\n"
                                             "#include \"farbe.h\"\n";
        std::ofstream(ordner / "farbe.h") << "#define FARBE(r, g, b) float3( r, g, b)\n#define NAME(x) #x\n"
                                             "#define MISCHE(a, b, t) lerp( a, b, t) /* linear */\n";
        quelle = "#define EFFEKTSTUFE 1\n";
        // The size is tested between blocks, so the source ends with a whole block and exceeds
        // 204800 bytes by less than one block.
        for (int i = 0; quelle.size() < 200 * 1024; ++i)
        {
            // The block number goes into the names of the sampler, the table and the function, so
            // that they differ from block to block.
            const std::string n = std::to_string(i);
            quelle += "#include \"gemeinsam.h\"\n"
                      "// block " +
                      n +
                      ": a sampler, a constant table and a function\n"
                      "DEF_SAMPLER_2D( bild" +
                      n +
                      ");\n"
                      "CONST_ARRAY_START( float3, tabelle" +
                      n +
                      ")\n"
                      "  FARBE( 0.25f, 0.5f, 1.0f), FARBE( 1.0f, 0.75f, 0.5f),\n"
                      "  FARBE( 0.125f, 0.0625f, 0.03125f)\n"
                      "CONST_ARRAY_ENDE;\n"
                      "float4 effekt" +
                      n +
                      "( float2 tex, float4 farbe) {\n"
                      "  STRAHLER( s, 0.5f);\n"
                      "  float4 c = SAMPLE_2D( bild" +
                      n +
                      ", TEXKOORD( tex)) * farbe;\n"
                      "#if EFFEKTSTUFE > 0 && LICHT_ANZAHL >= 4\n"
                      "  c.rgb = MISCHE( c.rgb, tabelle" +
                      n + "[ " + std::to_string(i % 3) + "], 0.5f) * LICHT(" + n +
                      ").rgb;\n"
                      "#elif defined( NIE)\n"
                      "  c = 0;\n"
                      "#else\n"
                      "  c.a = 1.0f;\n"
                      "#endif\n"
                      "  /* " +
                      NameFuer(i) + " */ return c + SAMPLE_2D_LOD( bild" + n +
                      ", tex, 2.0f);\n"
                      "}\n\n";
        }
        std::ofstream(ordner / "haupt.fx") << quelle;
        std::ofstream(ordner / "leer.fx") << "";
    }

    static std::string NameFuer(int i)
    {
        // Varies the comment text from block to block: 1 gives 919, 2 gives 838. As 7919 and 1000
        // have no common factor, a number returns only after 1000 blocks.
        return "ein kommentar mit etwas text fuer die zeile " + std::to_string(i * 7919 % 1000);
    }
};

// The static is built on the first call and lives until the program ends, so the files are written
// once per process. A call before the timed loop keeps that work out of the measurement.
const Vorlage& GetVorlage()
{
    static const Vorlage vorlage;
    return vorlage;
}

struct Lauf
{
    // Not owned; the source must outlive the run.
    const std::string* quelle;
    std::size_t pos = 0;
    std::string ausgabe;
};

// Hands out the source in pieces of at most groesse - 1 bytes, without regard to line ends, and
// null once it is used up. With 250 bytes left and groesse 100, the calls give 99, 99 and 52
// bytes. groesse must be at least 2, or pos would not advance.
char* Lies(char* puffer, int groesse, void* daten)
{
    auto* l = static_cast<Lauf*>(daten);
    if (l->pos >= l->quelle->size())
        return nullptr;
    const std::size_t n = std::min(l->quelle->size() - l->pos, static_cast<std::size_t>(groesse - 1));
    std::memcpy(puffer, l->quelle->data() + l->pos, n);
    puffer[n] = 0;
    l->pos += n;
    return puffer;
}

void Schreibe(int zeichen, void* daten) { static_cast<Lauf*>(daten)->ausgabe += static_cast<char>(zeichen); }

void BM_Praeprozessor(benchmark::State& state)
{
    const Vorlage& v = GetVorlage();
    const std::string verzeichnis = v.ordner.string();
    std::size_t ausgabe = 0;
    for (auto _ : state)
    {
        // A new Lauf per iteration starts again at position 0 with empty output. Reserving the
        // size of the source spares most of the regrowing while Schreibe appends single
        // characters.
        Lauf l{&v.quelle, 0, {}};
        l.ausgabe.reserve(v.quelle.size());
        // The list ends with a default-constructed tag. haupt.fx serves as the name of the input
        // here, while its text comes from Lies; the headers are found through the include
        // directory.
        const Quarn_PraeproTag liste[] = {{PRAEPRO_EINGABENAME, "haupt.fx"},
                                          {PRAEPRO_EINGABE, &Lies},
                                          {PRAEPRO_AUSGABE, &Schreibe},
                                          {PRAEPRO_BENUTZERDATEN, static_cast<void*>(&l)},
                                          {PRAEPRO_INCLUDE_VERZEICHNIS, verzeichnis.c_str()},
                                          {PRAEPRO_ZEILENMARKEN, false},
                                          {PRAEPRO_VERSIONSBANNER, false},
                                          Quarn_PraeproTag()};
        benchmark::DoNotOptimize(Praeprozessiere(liste));
        ausgabe = l.ausgabe.size();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * v.quelle.size()));
    state.counters["ausgabe_bytes"] = static_cast<double>(ausgabe);
}
BENCHMARK(BM_Praeprozessor)->Unit(benchmark::kMillisecond)->UseRealTime();

void Cpp(benchmark::State& state, const char* datei, std::size_t bytes)
{
    // The shell returns a nonzero status when cpp is missing; the benchmark is then marked as
    // skipped instead of timing failed starts.
    if (std::system("cpp --version >/dev/null 2>&1") != 0)
    {
        state.SkipWithError("cpp is not installed");
        return;
    }
    const Vorlage& v = GetVorlage();
    // The cd affects the child shell alone, and the quotes allow spaces in the path. -undef and
    // -nostdinc keep out the predefined macros and system headers, and -P leaves out line markers,
    // as the tag list does for Praeprozessiere.
    const std::string befehl = "cd '" + v.ordner.string() + "' && cpp -P -undef -nostdinc -I. " + datei + " -o aus.txt";
    // RUSAGE_CHILDREN adds up user and system time of the children that have ended and been waited
    // for, which std::system does. The sum covers the whole process so far, so a difference of two
    // readings is needed.
    auto kinderSekunden = [] {
        rusage r{};
        getrusage(RUSAGE_CHILDREN, &r);
        return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
               static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) * 1e-6;
    };
    // Read after the version check above, so that its child does not count.
    const double vorher = kinderSekunden();
    for (auto _ : state)
        benchmark::DoNotOptimize(std::system(befehl.c_str()));
    // The mean CPU time of one run, including the shell that starts cpp: 1.5 s over 100 iterations
    // gives 0.015 s, shown as 15 ms.
    const double proLauf = (kinderSekunden() - vorher) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["kind_cpu_ms"] = proLauf * 1e3;
    // Megabytes of 10^6 bytes: 204800 bytes in 0.01 s give 20.48. The test avoids a division by
    // zero when the account shows no time.
    state.counters["kind_MB_s"] = proLauf > 0 ? static_cast<double>(bytes) / proLauf / 1e6 : 0;
}

void BM_Cpp(benchmark::State& state) { Cpp(state, "haupt.fx", GetVorlage().quelle.size()); }
// Real time, because the work happens in a child process and would hardly show in the CPU time of
// this one.
BENCHMARK(BM_Cpp)->Unit(benchmark::kMillisecond)->UseRealTime();

// With 0 bytes both throughput figures are 0; what counts here is the time, which can be set
// against that of BM_Cpp.
void BM_CppLeer(benchmark::State& state) { Cpp(state, "leer.fx", 0); }
BENCHMARK(BM_CppLeer)->Unit(benchmark::kMillisecond)->UseRealTime();
}
