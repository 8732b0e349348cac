// AudioKlang.h -- a loaded sound: a whole decoded buffer, or a file streamed while it plays.
#pragma once

#include <cstdint>
#include <string>

class AudioSystem;

class AudioKlang
{
public:
    // AUDIO_MODUS_SCHLEIFE or AUDIO_MODUS_SCHLEIFE_AUS; voices started afterwards follow it.
    int SetModus(unsigned modus);
    // Stops every voice playing the sound and frees it; the pointer is gone afterwards.
    int Release();

    unsigned GetModus() const { return modus; }
    bool IstStream() const { return stream; }
    int GetRate() const { return rate; }
    int GetKanaele() const { return kanaele; }

    // The layer's own state; only the audio system creates and deletes sounds.
    AudioSystem* system = nullptr;
    unsigned modus = 0;
    bool stream = false;
    int rate = 0;
    int kanaele = 0;
    // Whole sounds: the OpenAL buffer and its length. Streams: the file, opened anew for each voice.
    unsigned puffer = 0;
    int64_t frames = 0;
    std::string pfad;

private:
    friend class AudioSystem;
    AudioKlang() = default;
    ~AudioKlang() = default;
};
