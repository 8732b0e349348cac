// AudioSystem.h -- the audio output: device, mixer, voice pool, groups and sounds over OpenAL Soft.
#pragma once

#include <cstdint>
#include <memory>

#include "AudioGruppe.h"
#include "AudioKlang.h"
#include "AudioStimme.h"
#include "AudioVektor.h"
#include "Klang/Quarn_AudioErgebnis.h"

class AudioSystem
{
public:
    // The interface version this layer offers.
    static constexpr unsigned VERSION = 0x00050000;
    static constexpr int STANDARD_MISCHRATE = 44100;

    static int Erzeuge(AudioSystem** system);
    // Stops everything, frees every group, sound and the device, and deletes the object.
    int Release();

    int GetVersion(unsigned* version) const;
    // The playback devices. None are reported when the default device cannot be opened, so the caller
    // can choose the silent output.
    int GetTreiberAnzahl(int* anzahl);
    int GetTreiberInfo(int treiber, char* name, int laenge);
    int GetTreiberFaehigkeiten(int treiber, unsigned* faehigkeiten, int* rate, int* lautsprecherModus);

    // Settings before Init.
    int SetAusgabe(int art);
    int SetLautsprecherModus(int modus);
    int SetPuffer(unsigned laenge, int anzahl);
    int SetMischFormat(int rate, int format, int ausgabeKanaele, int eingabeKanaele, int resampler);

    int Init(int stimmen, unsigned flags, void* treiberDaten);
    int GetMasterGruppe(AudioGruppe** gruppe);
    int Set3DEinstellungen(float doppler, float distanzFaktor, float rolloff);
    int ErzeugeGruppe(const char* name, AudioGruppe** gruppe);
    int ErzeugeKlang(const char* pfad, unsigned modus, void* extra, AudioKlang** klang);
    // Starts the sound on a voice; with `pausiert` it stays silent until SetPausiert(false).
    int SpieleAb(int stimme, AudioKlang* klang, bool pausiert, AudioStimme* ergebnis);
    // Once per frame: refills streams, reaps ended voices, and on the silent output renders the time passed.
    int Update();

    // Tests: systems initialised while this is set mix into the loopback device and advance only through
    // Rendere, so the output is the same on every run and machine.
    static void SetTestbetrieb(bool an);
    // Renders `frames` stereo frames (interleaved float, left first) at the mixing rate. Only in test mode.
    int Rendere(float* ziel, int frames);
    int GetMischRate() const;

    // The live system a handle names, or null.
    static AudioSystem* Finde(uint32_t nummer);
    // The number its voices' handles carry.
    uint32_t GetNummer() const;

    struct Innen;
    Innen& GetInnen() { return *innen; }

private:
    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    std::unique_ptr<Innen> innen;
};
