// Quarn_AudioSound.cpp -- operations on a playing sound; a gone sound answers quietly.
#include "Klang/Quarn_AudioSound.h"

#include <algorithm>

#include "AudioSystem.h"
#include "Klang/Quarn_Audio.h"

bool Quarn_AudioSound::IstAktiv()
{
    if (stimme.IstLeer())
        return false;
    bool spielt = false;
    const int fehler = stimme.IstAktiv(&spielt);
    if (fehler == AUDIO_OK || fehler == AUDIO_STIMME_GESTOHLEN || fehler == AUDIO_UNGUELTIGER_HANDLE)
        return spielt;
    Quarn_Audio::LogFehler("!Quarn_AudioSound::IstAktiv(): Abfrage des Spielstatus gescheitert.", fehler);
    return false;
}

bool Quarn_AudioSound::Stopp()
{
    if (stimme.IstLeer())
        return false;
    if (int fehler = stimme.Stopp())
    {
        Quarn_Audio::LogFehler("!Quarn_AudioSound::Stopp(): Stoppen eines Sounds gescheitert.", fehler);
        return false;
    }
    return true;
}

bool Quarn_AudioSound::SetLautstaerke(float lautstaerke)
{
    if (!IstAktiv())
        return false;
    if (int fehler = stimme.SetLautstaerke(std::clamp(lautstaerke, 0.0f, 1.0f)))
    {
        Quarn_Audio::LogFehler("!Quarn_AudioSound::SetLautstaerke(): Setzen der Lautstärke eines Sounds gescheitert.",
                               fehler);
        return false;
    }
    return true;
}

bool Quarn_AudioSound::Pausiere(bool pause)
{
    if (!IstAktiv())
        return false;
    if (int fehler = stimme.SetPausiert(pause))
    {
        Quarn_Audio::LogFehler("!Quarn_AudioSound::Pausiere(): Anhalten/Fortsetzen eines Sounds gescheitert.", fehler);
        return false;
    }
    return true;
}

bool Quarn_AudioSound::IstPausiert()
{
    if (!IstAktiv())
        return false;
    bool pausiert = false;
    if (int fehler = stimme.GetPausiert(&pausiert))
        Quarn_Audio::LogFehler(
            "!Quarn_AudioSample::IstPausiert(): Ermitteln des Abspielstatus' eines Sounds gescheitert.", fehler);
    return pausiert;
}

unsigned Quarn_AudioSound::GetPosition()
{
    if (!IstAktiv())
        return 0;
    unsigned position = 0;
    if (int fehler = stimme.GetPosition(&position, AUDIO_ZEIT_MS))
    {
        Quarn_Audio::LogFehler(
            "!Quarn_AudioSample::GetPosition(): Ermitteln der Abspielposition eines Sounds gescheitert.", fehler);
        return 0;
    }
    return position;
}

bool Quarn_AudioSound::SetPosition(unsigned millisekunden)
{
    if (!IstAktiv())
        return false;
    if (int fehler = stimme.SetPosition(millisekunden, AUDIO_ZEIT_MS))
    {
        Quarn_Audio::LogFehler(
            "!Quarn_AudioSample::SetPosition(): Bestimmen der Abspielposition eines Sounds gescheitert.", fehler);
        return false;
    }
    return true;
}

void Quarn_AudioSound::SetFrequenz(float hz)
{
    if (!IstAktiv())
        return;
    if (int fehler = stimme.SetFrequenz(std::clamp(hz, 20.0f, 44100.0f)))
        Quarn_Audio::LogFehler("!Quarn_AudioSound::SetFrequenz(): Setzen der Frequenz eines Sounds gescheitert.",
                               fehler);
}

void Quarn_AudioSound::SetSeite(float pan)
{
    if (!IstAktiv())
        return;
    if (int fehler = stimme.SetPan(pan))
        Quarn_Audio::LogFehler("!Quarn_AudioSound::SetSeite(): Setzen der Stereo-Ausrichtung gescheitert.", fehler);
}

void Quarn_AudioSound::Set3DWerte(const TVektor& position, const TVektor& geschwindigkeit)
{
    if (!IstAktiv())
        return;
    const AudioVektor ort{position.x, position.y, position.z};
    const AudioVektor tempo{geschwindigkeit.x, geschwindigkeit.y, geschwindigkeit.z};
    if (int fehler = stimme.Set3DAttribute(&ort, &tempo))
        Quarn_Audio::LogFehler("!Quarn_AudioSound::Set3DWerte(): Setzen der 3D-Werte eines Sounds gescheitert.",
                               fehler);
}
