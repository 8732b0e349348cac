// Bild.cpp -- loading a 2048 x 2048 RGBA PNG (ours beside libpng's own decode of the same file, from the file
// and from memory) and a DXT5 DDS with its mip chain.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <png.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "Bild/Quarn_Bild.h"
#include "Speicher/TSpeicher.h"

namespace
{
constexpr uint32_t Seite = 2048;

struct Dateien
{
    std::filesystem::path ordner, png, dds;
    Dateien()
    {
        ordner = std::filesystem::temp_directory_path() / ("tellwick-bench-bild-" + std::to_string(getpid()));
        std::filesystem::create_directories(ordner);
        png = ordner / "bild.png";
        dds = ordner / "bild.dds";
        // A picture-like image: smooth gradients with a little noise, so the filters and zlib do real work.
        std::vector<uint8_t> rgba(size_t(Seite) * Seite * 4);
        uint32_t zustand = 1;
        for (uint32_t y = 0; y < Seite; ++y)
            for (uint32_t x = 0; x < Seite; ++x)
            {
                zustand = zustand * 214013u + 2531011u;
                const uint8_t rauschen = uint8_t((zustand >> 16) & 7);
                uint8_t* p = &rgba[(size_t(y) * Seite + x) * 4];
                p[0] = uint8_t(x / 8 + rauschen), p[1] = uint8_t(y / 8 + rauschen);
                p[2] = uint8_t((x + y) / 16), p[3] = uint8_t(255 - (x ^ y) / 16);
            }
        png_image bild = {};
        bild.version = PNG_IMAGE_VERSION;
        bild.width = bild.height = Seite;
        bild.format = PNG_FORMAT_RGBA;
        png_image_write_to_file(&bild, png.c_str(), 0, rgba.data(), 0, nullptr);
        const std::string befehl =
            "convert '" + png.string() + "' -define dds:compression=dxt5 -define dds:mipmaps=11 '" + dds.string() + "'";
        if (std::system(befehl.c_str()) != 0)
            std::fprintf(stderr, "convert failed\n");
    }
    ~Dateien() { std::filesystem::remove_all(ordner); }
};

const Dateien& GetDateien()
{
    static Dateien dateien;
    return dateien;
}

// Big blocks come straight from the system and go back to it, so every picture lands on fresh pages, as the
// first load of a picture does; without this the allocator keeps the pages of the last one.
void FrischerSpeicher()
{
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024);
}

void PngLaden(benchmark::State& state)
{
    FrischerSpeicher();
    const auto& d = GetDateien();
    for (auto _ : state)
    {
        Quarn_Bild bild;
        if (!bild.LadeBildAusDatei(d.png))
            state.SkipWithError("PNG not loaded");
        benchmark::DoNotOptimize(bild.pixel);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * Seite * Seite);
}

// libpng's simplified API from wherever `beginne` opens the picture, into a fresh output per image, as a loader
// needs: its page faults are part of loading.
template <class Beginne> void LibpngLesen(benchmark::State& state, Beginne beginne)
{
    FrischerSpeicher();
    for (auto _ : state)
    {
        std::unique_ptr<uint8_t[]> rgba(new uint8_t[size_t(Seite) * Seite * 4]);
        png_image bild = {};
        bild.version = PNG_IMAGE_VERSION;
        if (!beginne(bild))
            state.SkipWithError("libpng refused the picture");
        bild.format = PNG_FORMAT_BGRA; // the engine's in-memory order
        png_image_finish_read(&bild, nullptr, rgba.get(), 0, nullptr);
        benchmark::DoNotOptimize(rgba.get());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * Seite * Seite);
}

void PngLibpng(benchmark::State& state)
{
    const auto& d = GetDateien();
    LibpngLesen(state, [&](png_image& bild) { return png_image_begin_read_from_file(&bild, d.png.c_str()) != 0; });
}

// The file's bytes in memory, read once: both decoders then start from the same bytes.
const TSpeicher& GetPngImSpeicher()
{
    static TSpeicher speicher = [] {
        TSpeicher s;
        if (!s.LadeDatei(GetDateien().png, 0))
            std::fprintf(stderr, "PNG file not read\n");
        return s;
    }();
    return speicher;
}

void PngLadenAusSpeicher(benchmark::State& state)
{
    FrischerSpeicher();
    const TSpeicher& datei = GetPngImSpeicher();
    TSpeicher s;
    s.SchreibeDaten(datei.GetDaten(), datei.GetGroesse());
    for (auto _ : state)
    {
        Quarn_Bild bild;
        s.Zurueckspulen();
        if (!bild.LadePNG(s))
            state.SkipWithError("PNG not loaded");
        benchmark::DoNotOptimize(bild.pixel);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * Seite * Seite);
}

void PngLibpngAusSpeicher(benchmark::State& state)
{
    const TSpeicher& datei = GetPngImSpeicher();
    LibpngLesen(state, [&](png_image& bild) {
        return png_image_begin_read_from_memory(&bild, datei.GetDaten(), datei.GetGroesse()) != 0;
    });
}

void DdsDxt5Laden(benchmark::State& state)
{
    const auto& d = GetDateien();
    for (auto _ : state)
    {
        Quarn_Bild bild;
        if (!bild.LadeBildAusDatei(d.dds) || bild.GetMipMapAnzahl() != 12 || bild.format != PXFMT_DXT5)
            state.SkipWithError("DDS not loaded as DXT5 with 12 levels");
        benchmark::DoNotOptimize(bild.pixel);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * Seite * Seite);
}
} // namespace

BENCHMARK(PngLaden)->Unit(benchmark::kMillisecond);
BENCHMARK(PngLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(PngLadenAusSpeicher)->Unit(benchmark::kMillisecond);
BENCHMARK(PngLibpngAusSpeicher)->Unit(benchmark::kMillisecond);
BENCHMARK(DdsDxt5Laden)->Unit(benchmark::kMillisecond);
