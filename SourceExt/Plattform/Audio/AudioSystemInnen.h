// AudioSystemInnen.h -- the OpenAL state behind AudioSystem (inside the audio layer only).
#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <array>
#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "AudioDecoder.h"
#include "AudioSystem.h"

struct AudioSystem::Innen
{
    // Frames per stream buffer; four are queued, about a third of a second at 44.1 kHz.
    static constexpr int STREAM_BLOCK = 16384;
    static constexpr int STREAM_PUFFER = 4;
    // Frames rendered per loopback call, so streams are refilled between calls.
    static constexpr int RENDER_BLOCK = 1024;

    struct Block
    {
        ALuint puffer;
        int64_t start;
        int64_t frames;
    };

    // One pooled OpenAL source. A voice belongs to the slot while `belegt`; ending it moves the
    // generation on, so older handles no longer match.
    struct Slot
    {
        ALuint quelle = 0;
        uint32_t generation = 1;
        uint32_t gestohlen = 0;
        bool belegt = false;
        bool pausiert = false;
        bool gestartet = false;
        uint64_t startNummer = 0;
        AudioKlang* klang = nullptr;
        AudioGruppe* gruppe = nullptr;
        float lautstaerke = 1.0f;
        // Streams only.
        std::unique_ptr<AudioDecoder> decoder;
        std::array<ALuint, STREAM_PUFFER> streamPuffer{};
        std::vector<ALuint> freiePuffer;
        std::deque<Block> warteschlange;
        int64_t lesePosition = 0;
        bool dateiEnde = false;
    };

    uint32_t nummer = 0;
    AudioSystem* aussen = nullptr;

    // Settings before Init.
    int ausgabe = 0;
    int lautsprecherModus = AUDIO_LAUTSPRECHER_STEREO;
    int mischRate = 0;
    unsigned pufferLaenge = 0;
    bool testbetrieb = false;

    bool treiberGelesen = false;
    std::vector<std::string> treiber;

    bool initialisiert = false;
    bool stumm = false;
    ALCdevice* geraet = nullptr;
    ALCcontext* kontext = nullptr;
    LPALCRENDERSAMPLESSOFT rendereSamples = nullptr;
    int rate = STANDARD_MISCHRATE;
    float rolloff = 1.0f;
    std::vector<Slot> slots;
    uint64_t startZaehler = 0;
    std::vector<std::unique_ptr<AudioGruppe>> gruppen;
    std::vector<AudioKlang*> klaenge;
    std::chrono::steady_clock::time_point letzteZeit;
    std::vector<float> kratzpuffer;
    std::vector<int16_t> lesepuffer;

    void LiesTreiber();
    void Aktiviere();
    void Schliesse();

    // Finds the live voice of a handle; ended voices are reaped here.
    static int Loese(const AudioStimme& stimme, Innen** innen, Slot** slot);
    int Aufloesen(uint32_t index, uint32_t generation, Slot** slot);
    bool IstBeendet(Slot& slot);
    void Beende(Slot& slot, bool gestohlen);
    int FreierSlot();
    void SetzeVerstaerkung(Slot& slot);
    void SetzeRaum2D(Slot& slot, float x, float z);
    void Nachfuellen(Slot& slot);
    void FuelleStreams();
    int64_t StreamPosition(Slot& slot);
    int SucheStream(Slot& slot, int64_t frame);
    void RendereBloecke(float* ziel, int64_t frames);
    void HoleZeitAuf();
    int LadeKlang(AudioDecoder& decoder, AudioKlang& klang);
};
