// Quarn_AudioGeraet.h -- the audio device the engine's audio output needs: drivers, mixer settings, groups,
// loaded sounds and voices. The application plugs the platform's device in at start; Quarn_NullAudioGeraet
// is its twin without sound.
#pragma once

#include <cstdint>

#include "Kern/TVektor.h"
#include "Klang/Quarn_AudioErgebnis.h"

// A voice named by its device, slot and generation, copied by value. When the voice ends, is stopped or is
// taken over by a newer sound, the device answers AUDIO_UNGUELTIGER_HANDLE or AUDIO_STIMME_GESTOHLEN
// instead of touching the new sound; once the device is gone, Quarn_AudioGeraet::Finde no longer finds it.
struct Quarn_AudioStimme
{
    uint32_t geraet = 0;
    uint32_t slot = 0;
    uint32_t generation = 0;

    bool IstLeer() const { return geraet == 0; }
};

// A group of voices and a loaded sound; both belong to the device that made them.
struct Quarn_AudioGruppe;
struct Quarn_AudioKlang;

// Every operation answers a code of Quarn_AudioErgebnis.h, 0 for success.
class Quarn_AudioGeraet
{
public:
    Quarn_AudioGeraet();
    virtual ~Quarn_AudioGeraet();
    Quarn_AudioGeraet(const Quarn_AudioGeraet&) = delete;
    Quarn_AudioGeraet& operator=(const Quarn_AudioGeraet&) = delete;

    // The number its voices carry, never 0 and never handed out twice in a run.
    uint32_t GetNummer() const { return nummer; }
    // The live device of that number, or null.
    static Quarn_AudioGeraet* Finde(uint32_t nummer);

    virtual int GetVersion(unsigned* version) = 0;
    // The playback drivers; none when the default one cannot be opened, so the caller can choose silence.
    virtual int GetTreiberAnzahl(int* anzahl) = 0;
    virtual int GetTreiberInfo(int treiber, char* name, int laenge) = 0;
    virtual int GetTreiberFaehigkeiten(int treiber, unsigned* faehigkeiten, int* rate, int* lautsprecherModus) = 0;

    // Settings before Init.
    virtual int SetAusgabe(int art) = 0;
    virtual int SetLautsprecherModus(int modus) = 0;
    virtual int SetPuffer(unsigned laenge, int anzahl) = 0;
    virtual int SetMischFormat(int rate, int format, int ausgabeKanaele, int eingabeKanaele, int resampler) = 0;

    virtual int Init(int stimmen) = 0;
    virtual int GetMasterGruppe(Quarn_AudioGruppe** gruppe) = 0;
    virtual int Set3DEinstellungen(float doppler, float distanzFaktor, float rolloff) = 0;
    virtual int ErzeugeGruppe(Quarn_AudioGruppe** gruppe) = 0;
    virtual int ErzeugeKlang(const char* pfad, unsigned modus, Quarn_AudioKlang** klang) = 0;
    // Starts the sound on a free voice (or the oldest); with `pausiert` it stays silent until SetPausiert(false).
    virtual int SpieleAb(Quarn_AudioKlang* klang, bool pausiert, Quarn_AudioStimme* stimme) = 0;
    // Once per frame: refills streams, reaps ended voices, lets a silent output's time pass.
    virtual int Update() = 0;
    // Stops everything and frees every group, sound and the output; nothing works afterwards.
    virtual int Schliesse() = 0;

    virtual int SetGruppenLautstaerke(Quarn_AudioGruppe* gruppe, float lautstaerke) = 0;
    virtual int StoppeGruppe(Quarn_AudioGruppe* gruppe) = 0;
    // AUDIO_MODUS_SCHLEIFE or AUDIO_MODUS_SCHLEIFE_AUS; voices started afterwards follow it.
    virtual int SetKlangModus(Quarn_AudioKlang* klang, unsigned modus) = 0;
    // Stops every voice playing the sound and frees it.
    virtual int GibKlangFrei(Quarn_AudioKlang* klang) = 0;
    // The memory the loaded sound holds (a whole sound's decoded samples; a stream's file is read as it plays): for
    // those who count what a level brought in. 0 where the device cannot say.
    virtual uint64_t KlangBytes(const Quarn_AudioKlang*) const { return 0; }

    virtual int SetGruppe(const Quarn_AudioStimme& stimme, Quarn_AudioGruppe* gruppe) = 0;
    virtual int SetLautstaerke(const Quarn_AudioStimme& stimme, float lautstaerke) = 0;
    virtual int SetPausiert(const Quarn_AudioStimme& stimme, bool pausiert) = 0;
    virtual int GetPausiert(const Quarn_AudioStimme& stimme, bool* pausiert) = 0;
    // AUDIO_OK with *spielt false for a voice that has just run out.
    virtual int IstAktiv(const Quarn_AudioStimme& stimme, bool* spielt) = 0;
    virtual int Stopp(const Quarn_AudioStimme& stimme) = 0;
    // Play position in the sound, in milliseconds.
    virtual int GetPosition(const Quarn_AudioStimme& stimme, unsigned* millisekunden) = 0;
    virtual int SetPosition(const Quarn_AudioStimme& stimme, unsigned millisekunden) = 0;
    // Playback rate in Hz; the sound's own rate plays it unchanged.
    virtual int SetFrequenz(const Quarn_AudioStimme& stimme, float hz) = 0;
    // -1 left .. +1 right for a mono sound.
    virtual int SetPan(const Quarn_AudioStimme& stimme, float pan) = 0;
    // Places the voice in the 3D scene, the listener fixed at the origin.
    virtual int Set3DAttribute(const Quarn_AudioStimme& stimme, const TVektor& position,
                               const TVektor& geschwindigkeit) = 0;

private:
    uint32_t nummer;
};
