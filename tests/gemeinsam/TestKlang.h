// TestKlang.h -- sound fixtures written with libsndfile, and measurements on rendered sample buffers.
#pragma once

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// libsndfile 1.2.0 does not free its Vorbis state when a damaged OGG file fails to open; that leak is
// the library's, not ours, and the leak checker is told so.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() { return "leak:vorbis_info_init\n"; }

namespace testklang
{
// The rate the audio tests write their tone files at and render the loopback device at.
inline constexpr int RATE = 44100;

enum class Art
{
    Wav,
    Ogg
};

// Writes a tone file; `hz(t)` gives the frequency at time t, so a file can change pitch halfway.
// Stereo files carry the same tone on both channels.
inline bool SchreibeTon(const std::filesystem::path& pfad, Art art, int rate, int kanaele, double sekunden,
                        const std::function<double(double)>& hz, double amplitude = 0.5)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = kanaele;
    info.format = art == Art::Wav ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16) : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    SNDFILE* datei = sf_open(pfad.c_str(), SFM_WRITE, &info);
    if (!datei)
        return false;
    const long frames = static_cast<long>(sekunden * rate);
    std::vector<float> daten(static_cast<size_t>(frames) * kanaele);
    double phase = 0;
    for (long i = 0; i < frames; ++i)
    {
        phase += 2 * M_PI * hz(static_cast<double>(i) / rate) / rate;
        const float wert = static_cast<float>(amplitude * std::sin(phase));
        for (int k = 0; k < kanaele; ++k)
            daten[i * kanaele + k] = wert;
    }
    const bool ok = sf_writef_float(datei, daten.data(), frames) == frames;
    sf_close(datei);
    return ok;
}

inline bool SchreibeTon(const std::filesystem::path& pfad, Art art, int rate, int kanaele, double sekunden, double hz,
                        double amplitude = 0.5)
{
    return SchreibeTon(
        pfad, art, rate, kanaele, sekunden, [hz](double) { return hz; }, amplitude);
}

// One channel (0 left, 1 right) of an interleaved stereo buffer.
inline std::vector<float> Kanal(const std::vector<float>& stereo, int kanal)
{
    std::vector<float> ergebnis(stereo.size() / 2);
    for (size_t i = 0; i < ergebnis.size(); ++i)
        ergebnis[i] = stereo[2 * i + kanal];
    return ergebnis;
}

// Frequency from upward zero crossings.
inline double Frequenz(const std::vector<float>& signal, int rate)
{
    int kreuzungen = 0;
    size_t erste = 0, letzte = 0;
    for (size_t i = 1; i < signal.size(); ++i)
        if (signal[i - 1] < 0 && signal[i] >= 0)
        {
            if (kreuzungen == 0)
                erste = i;
            letzte = i;
            ++kreuzungen;
        }
    if (kreuzungen < 2)
        return 0;
    return (kreuzungen - 1) * static_cast<double>(rate) / static_cast<double>(letzte - erste);
}

inline double Effektivwert(const std::vector<float>& signal)
{
    double summe = 0;
    for (float s : signal)
        summe += static_cast<double>(s) * s;
    return signal.empty() ? 0 : std::sqrt(summe / signal.size());
}

inline float Spitze(const std::vector<float>& signal)
{
    float spitze = 0;
    for (float s : signal)
        spitze = std::max(spitze, std::fabs(s));
    return spitze;
}
}
