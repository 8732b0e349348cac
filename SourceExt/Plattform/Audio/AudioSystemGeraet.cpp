// AudioSystemGeraet.cpp -- the engine's audio device operations, answered by the layer's system.
#include "AudioSystemGeraet.h"

#include <algorithm>

namespace
{
// Adapts the engine's audio device interface to one AudioSystem. Most calls go straight through
// and return the system's error code. Sounds and groups cross as reinterpreted pointers, so a
// pointer passed back in must be one this device handed out. Voices cross by value: SpieleAb
// stamps them with the device number, and Stimme checks that number and swaps it for the system's
// before a voice call is made. The device owns the system until Schliesse or the destructor
// releases it, and calls that use the system directly belong before Schliesse.
AudioKlang* Klang(Quarn_AudioKlang* klang) { return reinterpret_cast<AudioKlang*>(klang); }
}

int ErzeugeAudioSystemGeraet(std::unique_ptr<Quarn_AudioGeraet>* geraet)
{
    if (!geraet)
        return AUDIO_PARAMETER;
    AudioSystem* system = nullptr;
    // A failure returns before `*geraet` is written, so a device the caller already holds there
    // stays alive.
    if (int fehler = AudioSystem::Erzeuge(&system))
        return fehler;
    *geraet = std::make_unique<AudioSystemGeraet>(system);
    return AUDIO_OK;
}

AudioSystem* AudioSystemVon(Quarn_AudioGeraet* geraet)
{
    // The cast gives null both for a null pointer and for a device of another class, so callers
    // may pass whatever device is plugged in.
    auto* eigenes = dynamic_cast<AudioSystemGeraet*>(geraet);
    return eigenes ? eigenes->GetSystem() : nullptr;
}

AudioSystemGeraet::~AudioSystemGeraet()
{
    // Null here means Schliesse has already released the system; the check keeps it to one
    // release.
    if (system)
        system->Release();
}

AudioStimme AudioSystemGeraet::Stimme(const Quarn_AudioStimme& stimme) const
{
    // Slot numbers repeat between devices: slot 3 of another device could match a live slot 3
    // here. A foreign voice, or one used after closing, therefore becomes an empty handle, which
    // the system rejects.
    if (!system || stimme.geraet != GetNummer())
        return {};
    return AudioStimme{system->GetNummer(), stimme.slot, stimme.generation};
}

int AudioSystemGeraet::GetVersion(unsigned* version) { return system->GetVersion(version); }
int AudioSystemGeraet::GetTreiberAnzahl(int* anzahl) { return system->GetTreiberAnzahl(anzahl); }
int AudioSystemGeraet::GetTreiberInfo(int treiber, char* name, int laenge)
{
    return system->GetTreiberInfo(treiber, name, laenge);
}
int AudioSystemGeraet::GetTreiberFaehigkeiten(int treiber, unsigned* faehigkeiten, int* rate, int* modus)
{
    return system->GetTreiberFaehigkeiten(treiber, faehigkeiten, rate, modus);
}
int AudioSystemGeraet::SetAusgabe(int art) { return system->SetAusgabe(art); }
int AudioSystemGeraet::SetLautsprecherModus(int modus) { return system->SetLautsprecherModus(modus); }
int AudioSystemGeraet::SetPuffer(unsigned laenge, int anzahl) { return system->SetPuffer(laenge, anzahl); }
int AudioSystemGeraet::SetMischFormat(int rate, int format, int ausgabeKanaele, int eingabeKanaele, int resampler)
{
    return system->SetMischFormat(rate, format, ausgabeKanaele, eingabeKanaele, resampler);
}
int AudioSystemGeraet::Init(int stimmen) { return system->Init(stimmen, 0, nullptr); }
int AudioSystemGeraet::GetMasterGruppe(Quarn_AudioGruppe** gruppe)
{
    AudioGruppe* eigene = nullptr;
    // `eigene` starts as null, so the caller's pointer is written on failure too and does not keep
    // an old value.
    const int fehler = system->GetMasterGruppe(&eigene);
    *gruppe = reinterpret_cast<Quarn_AudioGruppe*>(eigene);
    return fehler;
}
int AudioSystemGeraet::Set3DEinstellungen(float doppler, float distanzFaktor, float rolloff)
{
    return system->Set3DEinstellungen(doppler, distanzFaktor, rolloff);
}
int AudioSystemGeraet::ErzeugeGruppe(Quarn_AudioGruppe** gruppe)
{
    AudioGruppe* eigene = nullptr;
    const int fehler = system->ErzeugeGruppe(nullptr, &eigene);
    *gruppe = reinterpret_cast<Quarn_AudioGruppe*>(eigene);
    return fehler;
}
int AudioSystemGeraet::ErzeugeKlang(const char* pfad, unsigned modus, Quarn_AudioKlang** klang)
{
    AudioKlang* eigener = nullptr;
    // When loading fails the system leaves `eigener` null, and that null reaches the caller
    // together with the error code.
    const int fehler = system->ErzeugeKlang(pfad, modus, nullptr, &eigener);
    *klang = reinterpret_cast<Quarn_AudioKlang*>(eigener);
    return fehler;
}
int AudioSystemGeraet::SpieleAb(Quarn_AudioKlang* klang, bool pausiert, Quarn_AudioStimme* stimme)
{
    AudioStimme s;
    // AUDIO_STIMME_FREI is the one slot argument the system accepts; it picks the slot itself.
    const int fehler = system->SpieleAb(AUDIO_STIMME_FREI, Klang(klang), pausiert, &s);
    // Only a started voice is written out; on failure `*stimme` keeps what it held.
    if (fehler == AUDIO_OK)
        *stimme = Quarn_AudioStimme{GetNummer(), s.slot, s.generation};
    return fehler;
}
int AudioSystemGeraet::Update() { return system->Update(); }
int AudioSystemGeraet::Schliesse()
{
    AudioSystem* alt = system;
    // Cleared before the release, so the destructor finds null and does not release a second time.
    system = nullptr;
    return alt->Release();
}
int AudioSystemGeraet::SetGruppenLautstaerke(Quarn_AudioGruppe* gruppe, float lautstaerke)
{
    return AudioGruppeVon(gruppe)->SetLautstaerke(lautstaerke);
}
int AudioSystemGeraet::StoppeGruppe(Quarn_AudioGruppe* gruppe) { return AudioGruppeVon(gruppe)->Stopp(); }
int AudioSystemGeraet::SetKlangModus(Quarn_AudioKlang* klang, unsigned modus) { return Klang(klang)->SetModus(modus); }
int AudioSystemGeraet::GibKlangFrei(Quarn_AudioKlang* klang) { return Klang(klang)->Release(); }
uint64_t AudioSystemGeraet::KlangBytes(const Quarn_AudioKlang* klang) const
{
    // One second of 44.1 kHz stereo counts as 44100 * 2 * 2 = 176400 bytes. Negative frame or
    // channel counts are raised to 0 first, since converting them to unsigned would give a huge
    // size. Null gives 0.
    const auto* k = reinterpret_cast<const AudioKlang*>(klang);
    // A whole sound is held as 16-bit samples; a stream holds only the file it reads from.
    return k && !k->stream ? uint64_t(std::max<int64_t>(k->frames, 0)) * uint64_t(std::max(k->kanaele, 0)) * 2u : 0u;
}
int AudioSystemGeraet::SetGruppe(const Quarn_AudioStimme& stimme, Quarn_AudioGruppe* gruppe)
{
    return Stimme(stimme).SetGruppe(AudioGruppeVon(gruppe));
}
int AudioSystemGeraet::SetLautstaerke(const Quarn_AudioStimme& stimme, float lautstaerke)
{
    return Stimme(stimme).SetLautstaerke(lautstaerke);
}
int AudioSystemGeraet::SetPausiert(const Quarn_AudioStimme& stimme, bool pausiert)
{
    return Stimme(stimme).SetPausiert(pausiert);
}
int AudioSystemGeraet::GetPausiert(const Quarn_AudioStimme& stimme, bool* pausiert)
{
    return Stimme(stimme).GetPausiert(pausiert);
}
int AudioSystemGeraet::IstAktiv(const Quarn_AudioStimme& stimme, bool* spielt)
{
    return Stimme(stimme).IstAktiv(spielt);
}
int AudioSystemGeraet::Stopp(const Quarn_AudioStimme& stimme) { return Stimme(stimme).Stopp(); }
int AudioSystemGeraet::GetPosition(const Quarn_AudioStimme& stimme, unsigned* millisekunden)
{
    // The system takes a unit with each position; the engine's interface deals in milliseconds
    // only, so the unit is fixed here and in SetPosition.
    return Stimme(stimme).GetPosition(millisekunden, AUDIO_ZEIT_MS);
}
int AudioSystemGeraet::SetPosition(const Quarn_AudioStimme& stimme, unsigned millisekunden)
{
    return Stimme(stimme).SetPosition(millisekunden, AUDIO_ZEIT_MS);
}
int AudioSystemGeraet::SetFrequenz(const Quarn_AudioStimme& stimme, float hz) { return Stimme(stimme).SetFrequenz(hz); }
int AudioSystemGeraet::SetPan(const Quarn_AudioStimme& stimme, float pan) { return Stimme(stimme).SetPan(pan); }
int AudioSystemGeraet::Set3DAttribute(const Quarn_AudioStimme& stimme, const TVektor& position,
                                      const TVektor& geschwindigkeit)
{
    // Copied field by field because the engine and the layer have separate vector types; axes and
    // scale stay as they are.
    const AudioVektor ort{position.x, position.y, position.z};
    const AudioVektor tempo{geschwindigkeit.x, geschwindigkeit.y, geschwindigkeit.z};
    return Stimme(stimme).Set3DAttribute(&ort, &tempo);
}
