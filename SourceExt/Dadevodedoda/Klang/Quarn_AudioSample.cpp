// Quarn_AudioSample.cpp -- playing and looping a loaded sound.
#include "Klang/Quarn_AudioSample.h"

#include "AudioSystem.h"
#include "Klang/Quarn_Audio.h"
#include "Klang/Quarn_AudioKanal.h"
#include "Konsole/Quarn_Konsole.h"

Quarn_AudioSample::~Quarn_AudioSample()
{
    if (klang && klang->Release() != AUDIO_OK)
        gKonsole.Print("!Quarn_AudioSample::~Quarn_AudioSample(): Freigeben des Audio-Samples fehlgeschlagen");
}

bool Quarn_AudioSample::SetWiederholen(bool)
{
    if (!geladen)
        return false;
    if (int fehler = klang->SetModus(AUDIO_MODUS_SCHLEIFE))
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
    AudioStimme stimme;
    if (int fehler = system->SpieleAb(AUDIO_STIMME_FREI, klang, true, &stimme))
    {
        Quarn_Audio::LogFehler("!Quarn_AudioSample::SpieleAb(): Abspielen eines Sounds gescheitert.", fehler);
        return {};
    }
    // A voice that cannot be set up is stopped again rather than left paused, holding its slot.
    if (int fehler = stimme.SetGruppe(kanal ? kanal->GetGruppe() : nullptr))
    {
        Quarn_Audio::LogFehler("!Quarn_AudioSample::SpieleAb(): Kanalzuweisung eines Sounds gescheitert.", fehler);
        stimme.Stopp();
        return {};
    }
    if (lautstaerke >= 0.0f && lautstaerke < 1.0f)
    {
        if (int fehler = stimme.SetLautstaerke(lautstaerke))
            Quarn_Audio::LogFehler("!Quarn_AudioSample::SpieleAb(): Setzen der Lautstärke eines Sounds gescheitert.",
                                   fehler);
    }
    if (int fehler = stimme.SetPausiert(false))
    {
        Quarn_Audio::LogFehler("!Quarn_AudioSample::SpieleAb(): Anhalten/Fortsetzen eines Sounds gescheitert.", fehler);
        stimme.Stopp();
        return {};
    }
    return Quarn_AudioSound(stimme);
}
