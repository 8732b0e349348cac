// Quarn_AudioSound.cpp -- operations on a playing sound; a gone sound answers quietly.
#include "Klang/Quarn_AudioSound.h"

#include <algorithm>

#include "Klang/Quarn_Audio.h"

// Forwards operations on a playing sound to the device that owns its voice. The handle holds
// numbers and no pointer, so AnStimme looks the device up again on each call and runs the
// operation only if it is still alive. Apart from Stopp, which checks only for an empty handle,
// the operations ask IstAktiv first and return without calling further when the voice is gone.
template <class Op> int Quarn_AudioSound::AnStimme(Op op) const
{
    Quarn_AudioGeraet* geraet = Quarn_AudioGeraet::Finde(stimme.geraet);
    return geraet ? op(*geraet) : AUDIO_UNGUELTIGER_HANDLE;
}

bool Quarn_AudioSound::IstAktiv()
{
    if (stimme.IstLeer())
        return false;
    bool spielt = false;
    const int fehler = AnStimme([&](Quarn_AudioGeraet& g) { return g.IstAktiv(stimme, &spielt); });
    // A stolen or ended voice is the normal end of a sound, so these codes are not logged. If the
    // device is gone the lambda never runs and spielt keeps its false.
    if (fehler == AUDIO_OK || fehler == AUDIO_STIMME_GESTOHLEN || fehler == AUDIO_UNGUELTIGER_HANDLE)
        return spielt;
    Quarn_Audio::LogFehler("!Quarn_AudioSound::IstAktiv(): Abfrage des Spielstatus gescheitert.", fehler);
    return false;
}

bool Quarn_AudioSound::Stopp()
{
    if (stimme.IstLeer())
        return false;
    if (int fehler = AnStimme([&](Quarn_AudioGeraet& g) { return g.Stopp(stimme); }))
    {
        Quarn_Audio::LogFehler("!Quarn_AudioSound::Stopp(): Stoppen eines Sounds gescheitert.", fehler);
        return false;
    }
    return true;
}

bool Quarn_AudioSound::SetLautstaerke(float lautstaerke)
{
    // IstAktiv has already logged an unexpected code, so this exit adds no line of its own.
    if (!IstAktiv())
        return false;
    if (int fehler = AnStimme(
            [&](Quarn_AudioGeraet& g) { return g.SetLautstaerke(stimme, std::clamp(lautstaerke, 0.0f, 1.0f)); }))
    {
        Quarn_Audio::LogFehler("!Quarn_AudioSound::SetLautstaerke(): Setzen der Lautstärke eines Sounds gescheitert.",
                               fehler);
        return false;
    }
    return true;
}

bool Quarn_AudioSound::Pausiere(bool pause)
{
    // A paused voice must count as active on the device, or Pausiere(false) could never resume it.
    if (!IstAktiv())
        return false;
    if (int fehler = AnStimme([&](Quarn_AudioGeraet& g) { return g.SetPausiert(stimme, pause); }))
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
    // A failure is logged but not told apart in the result: unless the device wrote to pausiert,
    // the caller gets false, as for a running sound.
    if (int fehler = AnStimme([&](Quarn_AudioGeraet& g) { return g.GetPausiert(stimme, &pausiert); }))
        Quarn_Audio::LogFehler(
            "!Quarn_AudioSample::IstPausiert(): Ermitteln des Abspielstatus' eines Sounds gescheitert.", fehler);
    return pausiert;
}

unsigned Quarn_AudioSound::GetPosition()
{
    if (!IstAktiv())
        return 0;
    unsigned position = 0;
    if (int fehler = AnStimme([&](Quarn_AudioGeraet& g) { return g.GetPosition(stimme, &position); }))
    {
        Quarn_Audio::LogFehler(
            "!Quarn_AudioSample::GetPosition(): Ermitteln der Abspielposition eines Sounds gescheitert.", fehler);
        // 0 is also the position of a sound at its start, so the value alone does not show a
        // failure.
        return 0;
    }
    return position;
}

bool Quarn_AudioSound::SetPosition(unsigned millisekunden)
{
    if (!IstAktiv())
        return false;
    // The position goes to the device unchecked; whether it fits the sound's length is for the
    // device to answer.
    if (int fehler = AnStimme([&](Quarn_AudioGeraet& g) { return g.SetPosition(stimme, millisekunden); }))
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
    // A rate of 5 reaches the device as 20, and 60000 as 44100.
    if (int fehler =
            AnStimme([&](Quarn_AudioGeraet& g) { return g.SetFrequenz(stimme, std::clamp(hz, 20.0f, 44100.0f)); }))
        Quarn_Audio::LogFehler("!Quarn_AudioSound::SetFrequenz(): Setzen der Frequenz eines Sounds gescheitert.",
                               fehler);
}

void Quarn_AudioSound::SetSeite(float pan)
{
    if (!IstAktiv())
        return;
    // Unlike volume and frequency, pan is passed on as given, without a clamp.
    if (int fehler = AnStimme([&](Quarn_AudioGeraet& g) { return g.SetPan(stimme, pan); }))
        Quarn_Audio::LogFehler("!Quarn_AudioSound::SetSeite(): Setzen der Stereo-Ausrichtung gescheitert.", fehler);
}

void Quarn_AudioSound::Set3DWerte(const TVektor& position, const TVektor& geschwindigkeit)
{
    if (!IstAktiv())
        return;
    if (int fehler =
            AnStimme([&](Quarn_AudioGeraet& g) { return g.Set3DAttribute(stimme, position, geschwindigkeit); }))
        Quarn_Audio::LogFehler("!Quarn_AudioSound::Set3DWerte(): Setzen der 3D-Werte eines Sounds gescheitert.",
                               fehler);
}
