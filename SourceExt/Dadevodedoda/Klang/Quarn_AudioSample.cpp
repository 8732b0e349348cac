// Quarn_AudioSample.cpp -- playing and looping a loaded sound.
#include "Klang/Quarn_AudioSample.h"

#include "Klang/Quarn_Audio.h"
#include "Klang/Quarn_AudioGeraet.h"
#include "Klang/Quarn_AudioKanal.h"
#include "Konsole/Quarn_Konsole.h"

// Starts, loops and finally frees one loaded sound through its device. Starting and looping need
// SetKlang to have stored a non-null sound first. The destructor still calls the device, so the
// device must outlive a sample that holds a sound.
Quarn_AudioSample::~Quarn_AudioSample()
{
    if (klang && geraet->GibKlangFrei(klang) != AUDIO_OK)
        gKonsole.Print("!Quarn_AudioSample::~Quarn_AudioSample(): Freigeben des Audio-Samples fehlgeschlagen");
}

bool Quarn_AudioSample::SetWiederholen(bool)
{
    if (!geladen)
        return false;
    if (int fehler = geraet->SetKlangModus(klang, AUDIO_MODUS_SCHLEIFE))
    {
        Quarn_Audio::LogFehler(
            "!Quarn_AudioSample::SetWiederholen(): Loop-Einstellung setzen eines Sounds gescheitert.", fehler);
        return false;
    }
    return true;
}

Quarn_AudioSound Quarn_AudioSample::SpieleAb(Quarn_AudioKanal* kanal, float lautstaerke)
{
    if (!geladen)
        return {};
    Quarn_AudioStimme stimme;
    if (int fehler = geraet->SpieleAb(klang, true, &stimme))
    {
        Quarn_Audio::LogFehler("!Quarn_AudioSample::SpieleAb(): Abspielen eines Sounds gescheitert.", fehler);
        return {};
    }
    // A voice that cannot be set up is stopped again rather than left paused, holding its slot.
    if (int fehler = geraet->SetGruppe(stimme, kanal ? kanal->GetGruppe() : nullptr))
    {
        Quarn_Audio::LogFehler("!Quarn_AudioSample::SpieleAb(): Kanalzuweisung eines Sounds gescheitert.", fehler);
        geraet->Stopp(stimme);
        return {};
    }
    // Negative volumes and NaN skip the call too, so the voice keeps the volume it started with;
    // 0.5 is set, 1.0 is not.
    if (lautstaerke >= 0.0f && lautstaerke < 1.0f)
    {
        // A failed volume is only logged: the sound still plays and the caller gets its handle,
        // whereas a failed group or pause step stops the voice.
        if (int fehler = geraet->SetLautstaerke(stimme, lautstaerke))
            Quarn_Audio::LogFehler("!Quarn_AudioSample::SpieleAb(): Setzen der Lautstärke eines Sounds gescheitert.",
                                   fehler);
    }
    if (int fehler = geraet->SetPausiert(stimme, false))
    {
        Quarn_Audio::LogFehler("!Quarn_AudioSample::SpieleAb(): Anhalten/Fortsetzen eines Sounds gescheitert.", fehler);
        geraet->Stopp(stimme);
        return {};
    }
    return Quarn_AudioSound(stimme);
}
