// AudioStimme.cpp -- operations on a playing voice through its handle.
#include "AudioStimme.h"

#include <algorithm>
#include <cmath>

#include "AudioSystemInnen.h"

using Innen = AudioSystem::Innen;

int AudioStimme::IstAktiv(bool* spielt) const
{
    if (!spielt)
        return AUDIO_PARAMETER;
    Innen* in;
    Innen::Slot* s;
    const int fehler = Innen::Loese(*this, &in, &s);
    *spielt = fehler == AUDIO_OK;
    return fehler;
}

int AudioStimme::Stopp() const
{
    Innen* in;
    Innen::Slot* s;
    if (int fehler = Innen::Loese(*this, &in, &s))
        return fehler;
    in->Beende(*s, false);
    return AUDIO_OK;
}

int AudioStimme::SetGruppe(AudioGruppe* gruppe) const
{
    Innen* in;
    Innen::Slot* s;
    if (int fehler = Innen::Loese(*this, &in, &s))
        return fehler;
    // A group only walks the slots of its own system, so a group of another one could neither
    // scale nor stop this voice.
    if (!gruppe || gruppe->GetSystem() != in->aussen)
        return AUDIO_PARAMETER;
    s->gruppe = gruppe;
    // The new group's volume has to reach a voice that is already playing.
    in->SetzeVerstaerkung(*s);
    return AUDIO_OK;
}

int AudioStimme::SetLautstaerke(float lautstaerke) const
{
    Innen* in;
    Innen::Slot* s;
    if (int fehler = Innen::Loese(*this, &in, &s))
        return fehler;
    if (!(lautstaerke >= 0.0f) || !std::isfinite(lautstaerke))
        return AUDIO_PARAMETER;
    // Kept in the slot as well, so that the gain can be worked out again when the group or its
    // volume changes.
    s->lautstaerke = lautstaerke;
    in->SetzeVerstaerkung(*s);
    return AUDIO_OK;
}

int AudioStimme::SetPausiert(bool pausiert) const
{
    Innen* in;
    Innen::Slot* s;
    if (int fehler = Innen::Loese(*this, &in, &s))
        return fehler;
    ALint zustand = AL_INITIAL;
    alGetSourcei(s->quelle, AL_SOURCE_STATE, &zustand);
    // The flag records the caller's wish, not the state of the source, and GetPausiert answers
    // from it even for a voice that has not started yet.
    s->pausiert = pausiert;
    if (pausiert)
    {
        if (zustand == AL_PLAYING)
            alSourcePause(s->quelle);
    }
    else if (zustand != AL_PLAYING)
    {
        s->gestartet = true;
        // OpenAL stops a source at once if it is played with an empty queue, so a stream needs
        // data first.
        if (s->klang->stream)
            in->Nachfuellen(*s);
        // The state is read again because alSourcePlay on a source that already plays would
        // restart it from the beginning.
        alGetSourcei(s->quelle, AL_SOURCE_STATE, &zustand);
        if (zustand != AL_PLAYING)
            alSourcePlay(s->quelle);
    }
    return AUDIO_OK;
}

int AudioStimme::GetPausiert(bool* pausiert) const
{
    if (!pausiert)
        return AUDIO_PARAMETER;
    Innen* in;
    Innen::Slot* s;
    if (int fehler = Innen::Loese(*this, &in, &s))
        return fehler;
    *pausiert = s->pausiert;
    return AUDIO_OK;
}

int AudioStimme::GetPosition(unsigned* position, unsigned einheit) const
{
    if (!position || einheit != AUDIO_ZEIT_MS)
        return AUDIO_PARAMETER;
    Innen* in;
    Innen::Slot* s;
    if (int fehler = Innen::Loese(*this, &in, &s))
        return fehler;
    // 64 bits, as the multiplication by 1000 below would overflow an int after about 48 seconds at
    // 44100 Hz. Frame 66150 at that rate gives 1500 ms.
    int64_t frame = 0;
    // On a source with queued buffers AL_SAMPLE_OFFSET counts from the start of the queue, not of
    // the file, so streams need their own calculation.
    if (s->klang->stream)
    {
        frame = in->StreamPosition(*s);
    }
    else
    {
        ALint versatz = 0;
        alGetSourcei(s->quelle, AL_SAMPLE_OFFSET, &versatz);
        frame = versatz;
    }
    *position = static_cast<unsigned>(frame * 1000 / s->klang->rate);
    return AUDIO_OK;
}

int AudioStimme::SetPosition(unsigned position, unsigned einheit) const
{
    if (einheit != AUDIO_ZEIT_MS)
        return AUDIO_PARAMETER;
    Innen* in;
    Innen::Slot* s;
    if (int fehler = Innen::Loese(*this, &in, &s))
        return fehler;
    const AudioKlang& klang = *s->klang;
    // Widened before multiplying, then rounded down to a whole frame: 1500 ms at 22050 Hz is frame
    // 33075.
    const int64_t frame = static_cast<int64_t>(position) * klang.rate / 1000;
    // A stream whose header gives no length can only find out by seeking.
    if ((klang.frames > 0 || !klang.stream) && frame >= klang.frames)
        return AUDIO_PARAMETER;
    if (klang.stream)
        return in->SucheStream(*s, frame);
    alSourcei(s->quelle, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
    return alGetError() == AL_NO_ERROR ? AUDIO_OK : AUDIO_PARAMETER;
}

int AudioStimme::SetFrequenz(float hz) const
{
    Innen* in;
    Innen::Slot* s;
    if (int fehler = Innen::Loese(*this, &in, &s))
        return fehler;
    if (!(hz > 0.0f) || !std::isfinite(hz))
        return AUDIO_PARAMETER;
    // AL_PITCH is a ratio to the sound's own rate: 22050 Hz on a 44100 Hz sound gives 0.5, half
    // speed and an octave lower.
    alSourcef(s->quelle, AL_PITCH, hz / static_cast<float>(s->klang->rate));
    return AUDIO_OK;
}

int AudioStimme::SetPan(float pan) const
{
    Innen* in;
    Innen::Slot* s;
    if (int fehler = Innen::Loese(*this, &in, &s))
        return fehler;
    // Only NaN is refused, since clamp would let it through; infinities end up at -1 or +1.
    if (std::isnan(pan))
        return AUDIO_PARAMETER;
    // A point on the unit circle in front of the listener: -1 hard left, 0 ahead, +1 hard right.
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // A pan of 0.6 gives 0.6 and -0.8, negative because OpenAL's listener looks along negative z
    // by default. The distance stays 1 for every pan.
    in->SetzeRaum2D(*s, p, -std::sqrt(1.0f - p * p));
    return AUDIO_OK;
}

int AudioStimme::Set3DAttribute(const AudioVektor* position, const AudioVektor* geschwindigkeit) const
{
    Innen* in;
    Innen::Slot* s;
    if (int fehler = Innen::Loese(*this, &in, &s))
        return fehler;
    // Both vectors are checked before the source is touched, so a bad one changes nothing. A null
    // vector is allowed and keeps the source's present value.
    for (const AudioVektor* v : {position, geschwindigkeit})
        if (v && !(std::isfinite(v->x) && std::isfinite(v->y) && std::isfinite(v->z)))
            return AUDIO_PARAMETER;
    // The voice now has a place in the scene instead of one relative to the listener, and
    // Set3DEinstellungen recognises it by this flag when the rolloff changes.
    alSourcei(s->quelle, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcef(s->quelle, AL_ROLLOFF_FACTOR, in->rolloff);
    if (position)
        alSource3f(s->quelle, AL_POSITION, position->x, position->y, position->z);
    if (geschwindigkeit)
        alSource3f(s->quelle, AL_VELOCITY, geschwindigkeit->x, geschwindigkeit->y, geschwindigkeit->z);
    return AUDIO_OK;
}
