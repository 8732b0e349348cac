// AudioSystemGeraet.h -- the engine's audio device over the layer's AudioSystem, for the application to plug in.
#pragma once

#include <memory>

#include "AudioSystem.h"
#include "Klang/Quarn_AudioGeraet.h"

class AudioSystemGeraet final : public Quarn_AudioGeraet
{
public:
    // Takes the system over; releases it unless Schliesse did.
    explicit AudioSystemGeraet(AudioSystem* system) : system(system) {}
    ~AudioSystemGeraet() override;

    // The system underneath (null once closed), for tests that render the loopback mix.
    AudioSystem* GetSystem() const { return system; }

    int GetVersion(unsigned* version) override;
    int GetTreiberAnzahl(int* anzahl) override;
    int GetTreiberInfo(int treiber, char* name, int laenge) override;
    int GetTreiberFaehigkeiten(int treiber, unsigned* faehigkeiten, int* rate, int* lautsprecherModus) override;
    int SetAusgabe(int art) override;
    int SetLautsprecherModus(int modus) override;
    int SetPuffer(unsigned laenge, int anzahl) override;
    int SetMischFormat(int rate, int format, int ausgabeKanaele, int eingabeKanaele, int resampler) override;
    int Init(int stimmen) override;
    int GetMasterGruppe(Quarn_AudioGruppe** gruppe) override;
    int Set3DEinstellungen(float doppler, float distanzFaktor, float rolloff) override;
    int ErzeugeGruppe(Quarn_AudioGruppe** gruppe) override;
    int ErzeugeKlang(const char* pfad, unsigned modus, Quarn_AudioKlang** klang) override;
    int SpieleAb(Quarn_AudioKlang* klang, bool pausiert, Quarn_AudioStimme* stimme) override;
    int Update() override;
    int Schliesse() override;
    int SetGruppenLautstaerke(Quarn_AudioGruppe* gruppe, float lautstaerke) override;
    int StoppeGruppe(Quarn_AudioGruppe* gruppe) override;
    int SetKlangModus(Quarn_AudioKlang* klang, unsigned modus) override;
    int GibKlangFrei(Quarn_AudioKlang* klang) override;
    uint64_t KlangBytes(const Quarn_AudioKlang* klang) const override;
    int SetGruppe(const Quarn_AudioStimme& stimme, Quarn_AudioGruppe* gruppe) override;
    int SetLautstaerke(const Quarn_AudioStimme& stimme, float lautstaerke) override;
    int SetPausiert(const Quarn_AudioStimme& stimme, bool pausiert) override;
    int GetPausiert(const Quarn_AudioStimme& stimme, bool* pausiert) override;
    int IstAktiv(const Quarn_AudioStimme& stimme, bool* spielt) override;
    int Stopp(const Quarn_AudioStimme& stimme) override;
    int GetPosition(const Quarn_AudioStimme& stimme, unsigned* millisekunden) override;
    int SetPosition(const Quarn_AudioStimme& stimme, unsigned millisekunden) override;
    int SetFrequenz(const Quarn_AudioStimme& stimme, float hz) override;
    int SetPan(const Quarn_AudioStimme& stimme, float pan) override;
    int Set3DAttribute(const Quarn_AudioStimme& stimme, const TVektor& position,
                       const TVektor& geschwindigkeit) override;

private:
    // The layer's handle for one of this device's voices; an empty one names nothing.
    AudioStimme Stimme(const Quarn_AudioStimme& stimme) const;

    AudioSystem* system;
};

// The device source the application plugs into the audio output.
int ErzeugeAudioSystemGeraet(std::unique_ptr<Quarn_AudioGeraet>* geraet);
// The system behind a device this layer made; null for any other device.
AudioSystem* AudioSystemVon(Quarn_AudioGeraet* geraet);
// The layer's group behind a group this layer's device handed out.
inline AudioGruppe* AudioGruppeVon(Quarn_AudioGruppe* gruppe) { return reinterpret_cast<AudioGruppe*>(gruppe); }
