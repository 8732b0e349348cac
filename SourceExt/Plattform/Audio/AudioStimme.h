// AudioStimme.h -- a handle of one playing voice of the audio layer, copied by value.
#pragma once

#include <cstdint>

#include "AudioVektor.h"

class AudioGruppe;

// Names a voice by system, slot and generation. When the voice ends, is stopped or is taken over by a
// newer sound, the generation moves on and every operation answers AUDIO_UNGUELTIGER_HANDLE or
// AUDIO_STIMME_GESTOHLEN instead of touching the new sound. A default handle names nothing.
class AudioStimme
{
public:
    bool IstLeer() const { return system == 0; }

    int SetGruppe(AudioGruppe* gruppe) const;
    int SetLautstaerke(float lautstaerke) const;
    int SetPausiert(bool pausiert) const;
    int GetPausiert(bool* pausiert) const;
    // AUDIO_OK with *spielt false for a voice that has just run out.
    int IstAktiv(bool* spielt) const;
    int Stopp() const;
    // Play position in the sound, in milliseconds (AUDIO_ZEIT_MS is the only unit).
    int GetPosition(unsigned* position, unsigned einheit) const;
    int SetPosition(unsigned position, unsigned einheit) const;
    // Playback rate in Hz; the sound's own rate plays it unchanged.
    int SetFrequenz(float hz) const;
    // -1 left .. +1 right for a mono sound (stereo sounds keep their channels).
    int SetPan(float pan) const;
    // Places the voice in the 3D scene, the listener fixed at the origin.
    int Set3DAttribute(const AudioVektor* position, const AudioVektor* geschwindigkeit) const;

    uint32_t system = 0;
    uint32_t slot = 0;
    uint32_t generation = 0;
};
