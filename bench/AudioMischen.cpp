// AudioMischen.cpp -- CPU time of mixing 100 simultaneous sounds on the loopback device, per second of audio.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "AudioSystemGeraet.h"
#include "Klang/Quarn_Audio.h"
#include "TestKlang.h"
#include "TestOrdner.h"

namespace
{
// One iteration renders one second of audio with `streams` of the 100 sounds streamed from OGG Vorbis
// and the rest played from whole 16-bit buffers.
void Mische(benchmark::State& state)
{
    const int streams = static_cast<int>(state.range(0));
    setenv("ALSOFT_DRIVERS", "null", 0);
    AudioSystem::SetTestbetrieb(true);
    TestOrdner ordner;
    const auto wav = ordner.pfad / "ton.wav";
    const auto ogg = ordner.pfad / "musik.ogg";
    testklang::SchreibeTon(wav, testklang::Art::Wav, 44100, 1, 1.0, 440);
    testklang::SchreibeTon(ogg, testklang::Art::Ogg, 44100, 2, 3.0, 330);
    {
        Quarn_Audio audio;
        audio.Init(0, 0);
        Quarn_AudioKanal* gruppe = audio.ErzeugeKanal();
        Quarn_AudioSample* sample = audio.GetSample(audio.ErzeugeSample(wav, false, false));
        Quarn_AudioSample* musik = audio.GetSample(audio.ErzeugeSample(ogg, true, true));
        sample->SetWiederholen(true);
        musik->SetWiederholen(true);
        std::vector<Quarn_AudioSound> sounds;
        for (int i = 0; i < 100; ++i)
        {
            sounds.push_back((i < streams ? musik : sample)->SpieleAb(gruppe, 0.01f));
            sounds.back().SetSeite(static_cast<float>(i % 21 - 10) / 10.0f);
            sounds.back().SetFrequenz(22050.0f + 200.0f * static_cast<float>(i));
        }
        std::vector<float> puffer(2 * 44100);
        for (auto _ : state)
        {
            AudioSystemVon(audio.GetGeraet())->Rendere(puffer.data(), 44100);
            audio.Arbeiten();
            benchmark::DoNotOptimize(puffer.data());
        }
        int aktiv = 0;
        for (auto& s : sounds)
            aktiv += s.IstAktiv();
        state.counters["aktiv"] = aktiv;
    }
    AudioSystem::SetTestbetrieb(false);
}
}

BENCHMARK(Mische)->ArgName("streams")->Arg(0)->Arg(4)->Arg(100)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
