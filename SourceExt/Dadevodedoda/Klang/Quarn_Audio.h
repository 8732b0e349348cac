// Quarn_Audio.h -- the audio output: sound drivers, channel groups and the table of loaded samples.
#pragma once

#include <filesystem>
#include <vector>

#include "Kern/TSlotVektor.h"

#include "Klang/Quarn_AudioKanal.h"
#include "Klang/Quarn_AudioSample.h"
#include "Klang/Quarn_AudioSound.h"
#include "Klang/Quarn_AudioTreiber.h"

class AudioSystem;

// Never throws: every failure of the audio system is logged and the operation answers false, null, an
// empty handle or -1, so the game runs on silently without sound.
class Quarn_Audio
{
public:
    // Creates the audio system and lists the drivers; a machine without any gets the silent output.
    Quarn_Audio();
    ~Quarn_Audio();
    Quarn_Audio(const Quarn_Audio&) = delete;
    Quarn_Audio& operator=(const Quarn_Audio&) = delete;

    // Opens the sound output, once. The arguments are not used.
    bool Init(int = 0, int = 0);
    // Deletes every sample and channel group and closes the audio system.
    void Beenden();
    // Once per frame: streams, ended sounds and the silent output's clock.
    void Arbeiten();

    // A new channel group, registered in the channel table; null before Init or on failure.
    Quarn_AudioKanal* ErzeugeKanal();
    // Loads a sound file into the sample table: music as a compressed stream, effects whole.
    // Returns the sample id, or -1 (logged) when the file cannot be loaded or audio is not initialised.
    int ErzeugeSample(const std::filesystem::path& pfad, bool stream, bool komprimiert);
    // Null when the id is outside the table or the slot is empty.
    Quarn_AudioSample* GetSample(int id) const;
    void VernichteSample(int id);

    bool IstInitialisiert() const { return initialisiert; }
    const std::vector<Quarn_AudioTreiber>& GetTreiber() const { return treiber; }
    // Slot 0 holds the master group after a successful Init.
    Quarn_AudioKanal* GetKanal(int id) const;
    // The audio system underneath, for tests that render its mix; null without one.
    AudioSystem* GetSystem() const { return system; }

    // Logs "!" + text, then the error line with the code and its text.
    static void MeldeFehler(const char* text, int code);
    // Logs the text as it is (it carries its own marker), then the error line.
    static void LogFehler(const char* text, int code);

private:
    AudioSystem* system = nullptr;
    std::vector<Quarn_AudioTreiber> treiber;
    // A group's or sample's id is its slot; the objects belong to this table.
    TSlotVektor<Quarn_AudioKanal*> kanaele;
    TSlotVektor<Quarn_AudioSample*> samples;
    bool initialisiert = false;
};

extern Quarn_Audio gAudio;
