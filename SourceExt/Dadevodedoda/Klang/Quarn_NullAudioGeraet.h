// Quarn_NullAudioGeraet.h -- an audio device without sound: it keeps groups, sounds and voices as a device
// would, records every call by name, and fails any operation with the code a test puts in.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Klang/Quarn_AudioGeraet.h"

class Quarn_NullAudioGeraet final : public Quarn_AudioGeraet
{
public:
    struct Treiber
    {
        std::string name;
        unsigned faehigkeiten = 0;
        int rate = 44100;
        int lautsprecherModus = AUDIO_LAUTSPRECHER_STEREO;
    };
    struct Gruppe
    {
        float lautstaerke = 1.0f;
    };
    struct Klang
    {
        std::string pfad;
        unsigned modus = 0;
    };
    struct Stimme
    {
        uint32_t generation = 0;
        Klang* klang = nullptr; // null: the slot is free
        Gruppe* gruppe = nullptr;
        bool pausiert = false;
        float lautstaerke = 1.0f;
        unsigned position = 0;
        float frequenz = 0.0f;
        float pan = 0.0f;
        TVektor ort;
    };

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

    // The voice a handle names, or null when it has ended or its slot was taken over.
    Stimme* GetStimme(const Quarn_AudioStimme& stimme);

    unsigned version = 0x00050000;
    std::vector<Treiber> treiber{Treiber{"Null", 0, 44100, AUDIO_LAUTSPRECHER_STEREO}};
    // Operation name ("Init", "SpieleAb") -> the code it answers instead of doing anything; every time, or
    // as many times as fehlerAnzahl holds for the name.
    std::map<std::string, int> fehler;
    std::map<std::string, int> fehlerAnzahl;
    // Every call in order, by operation name.
    std::vector<std::string> aufrufe;

    int ausgabe = 0;
    int lautsprecherModus = AUDIO_LAUTSPRECHER_STEREO;
    bool initialisiert = false;
    bool geschlossen = false;
    float rolloff = 0.0f;
    std::vector<std::unique_ptr<Gruppe>> gruppen; // [0] is the master group after Init
    std::vector<std::unique_ptr<Klang>> klaenge;
    std::vector<Stimme> stimmen;

private:
    // Records the call and answers the injected failure, if any.
    int Rufe(const char* name);
    // Rufe, then the operation on the voice of the handle; AUDIO_UNGUELTIGER_HANDLE when there is none.
    template <class Op> int MitStimme(const char* name, const Quarn_AudioStimme& stimme, Op op);

    size_t letzterSlot = 0;
};
