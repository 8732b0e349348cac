// SoundUntermalung.h -- the game's sound table and player: slots, four kinds with profile volumes, one music.
#pragma once

#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "Kern/TZeit.h"
#include "Klang/Quarn_AudioSound.h"
#include "Speicher/SegmentKennung.h"

class Quarn_AudioKanal;
class Quarn_AudioSample;
class TSpeicher;

namespace Logik
{
// Every sound of the game goes through the one global object below. A slot's index is its identity:
// callers of the fixed sounds keep the number, everything else gets a slot by file name on first use.
// Works against the global audio output `gAudio`; without audio output nothing sounds and nothing fails.
// Main thread only.
class SoundUntermalung
{
public:
    enum SoundTyp : int
    {
        Krach = 0,       // effects
        Hintergrund = 1, // ambience, looped
        Musik = 2,       // one at a time, streamed, looped
        Sprache = 3,     // speech
    };
    static constexpr int AnzahlTypen = 4;
    // 'SOUN': the playing music inside a save game.
    static constexpr uint32_t Kennung = SegmentKennung("SOUN");
    static constexpr uint32_t Version = 256;

    struct SoundEintrag
    {
        std::string datei;
        int sampleIndex = -1;
        Quarn_AudioSample* sample = nullptr;
        SoundTyp typ = Krach;
        TZeit letztesAbspielen;
        // The slot's missing sample has been reported (its file named when the load failed): a sound played
        // every frame must not repeat it.
        bool gemeldet = false;
    };

    // The table with its fixed slots; touches no audio.
    SoundUntermalung();
    SoundUntermalung(const SoundUntermalung&) = delete;
    SoundUntermalung& operator=(const SoundUntermalung&) = delete;

    // The slot of that file; a new one is appended and loaded. An existing slot keeps its kind.
    int HoleSoundIndex(const std::string& datei, SoundTyp typ);
    void LadeSample(int slot);
    void LadeAlleSamples();

    // Creates the four channel groups, applies the profile's volumes and follows every profile change.
    // False when any group is missing (then nothing sounds).
    bool ErstelleKanaele();
    void AktualisiereLautstaerken();
    void SetLautstaerke(SoundTyp typ, float lautstaerke);
    float GetLautstaerke(SoundTyp typ) const;

    // An empty handle when nothing was started. A slot sounds at most once per step of the global clock.
    Quarn_AudioSound SpieleAb(int slot, float lautstaerke, bool wiederholen);
    Quarn_AudioSound SpieleSound(const std::string& datei, SoundTyp typ, float lautstaerke, bool wiederholen);
    // One of `anzahl` numbered variants (at most 9): the first '1' in the name is replaced by '1' .. '0' + anzahl.
    Quarn_AudioSound SpieleSoundVariante(const std::string& datei, unsigned anzahl, float lautstaerke,
                                         bool wiederholen);
    // The current music fades out over a second.
    void StoppeMusik();
    // Once per frame, beside the audio output's own Arbeiten: the fade of the replaced music.
    void Arbeiten();

    // The 'SOUN' record. LadeZustand throws Quarn_Ausnahme (logged) on a malformed record, before
    // changing anything.
    void SpeichereZustand(TSpeicher& speicher);
    void LadeZustand(TSpeicher& speicher);

    // Stops every sound, releases every sample and empties the table.
    void Schluss();

    const std::vector<SoundEintrag>& GetTabelle() const { return tabelle; }
    Quarn_AudioKanal* GetKanal(SoundTyp typ) const;
    int GetMusikSlot() const { return musikSlot; }
    const Quarn_AudioSound& GetMusik() const { return musik; }
    const Quarn_AudioSound& GetAusblendMusik() const { return ausblendMusik; }

private:
    struct Kanal
    {
        Quarn_AudioKanal* kanal = nullptr;
        float lautstaerke = 1.0f;
    };

    bool IstSlot(int slot) const { return slot >= 0 && static_cast<size_t>(slot) < tabelle.size(); }
    // The current music, still playing, becomes the fading one; an older fading music stops at once.
    void BlendeMusikAus();

    std::vector<SoundEintrag> tabelle;
    Kanal kanaele[AnzahlTypen];
    Quarn_AudioSound musik;
    int musikSlot = -1;
    Quarn_AudioSound ausblendMusik;
    TZeit ausblendStart;
    boost::signals2::scoped_connection profilVerbindung;
};

// Constructed by static initialisation; the logic layer's start-up creates its channels and loads it.
extern SoundUntermalung gSoundUntermalung;
}
