// Quarn_Audio.h -- the audio output: sound drivers, channel groups and the table of loaded samples.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "Kern/TSlotVektor.h"

#include "Klang/Quarn_AudioGeraet.h"
#include "Klang/Quarn_AudioKanal.h"
#include "Klang/Quarn_AudioSample.h"
#include "Klang/Quarn_AudioSound.h"
#include "Klang/Quarn_AudioTreiber.h"

// Never throws: every failure of the audio system is logged and the operation answers false, null, an
// empty handle or -1, so the game runs on silently without sound.
class Quarn_Audio
{
public:
    // Makes a device, as the application plugged in to make one. Answers a code of Quarn_AudioErgebnis.h.
    using GeraeteQuelle = int (*)(std::unique_ptr<Quarn_AudioGeraet>* geraet);
    static void SetGeraeteQuelle(GeraeteQuelle quelle);

    // Opens the plugged-in device, when there is one already (an output built before the application
    // plugged it in waits for Oeffne).
    Quarn_Audio();
    // Opens this device.
    explicit Quarn_Audio(std::unique_ptr<Quarn_AudioGeraet> geraet);
    ~Quarn_Audio();
    Quarn_Audio(const Quarn_Audio&) = delete;
    Quarn_Audio& operator=(const Quarn_Audio&) = delete;

    // Makes a device through the plugged-in source and lists its drivers; a machine without any gets the
    // silent output. A device open before is closed first.
    void Oeffne();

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
    // The device underneath, for tests that render its mix; null without one.
    Quarn_AudioGeraet* GetGeraet() const { return geraet.get(); }

    // Logs "!" + text, then the error line with the code and its text.
    static void MeldeFehler(const char* text, int code);
    // Logs the text as it is (it carries its own marker), then the error line.
    static void LogFehler(const char* text, int code);

private:
    void Oeffne(std::unique_ptr<Quarn_AudioGeraet> neu);

    std::unique_ptr<Quarn_AudioGeraet> geraet;
    std::vector<Quarn_AudioTreiber> treiber;
    // A group's or sample's id is its slot; the objects belong to this table.
    TSlotVektor<Quarn_AudioKanal*> kanaele;
    TSlotVektor<Quarn_AudioSample*> samples;
    bool initialisiert = false;
};

extern Quarn_Audio gAudio;
