// AudioDecoder.h -- reads WAV and OGG Vorbis files as 16-bit frames (inside the audio layer only).
#pragma once

#include <cstdint>
#include <string>

#include <sndfile.h>

class AudioDecoder
{
public:
    AudioDecoder() = default;
    ~AudioDecoder();
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;

    // Opens and checks the file: one or two channels at a plausible rate, and whole (a file cut short is
    // AUDIO_DATEI_DEFEKT). Returns an AudioErgebnis.
    int Oeffne(const std::string& pfad);
    void Schliesse();

    // Up to `frames` interleaved frames; fewer only at the end of the data (or when the data breaks off).
    int64_t Lies(int16_t* ziel, int64_t frames);
    bool Suche(int64_t frame);

    int kanaele = 0;
    int rate = 0;
    // As the file header claims; the real count may be lower for a truncated file.
    int64_t frames = 0;

private:
    SNDFILE* datei = nullptr;
};
