// Quarn_AudioSound.h -- the handle of a playing sound, copied by value.
#pragma once

#include "Kern/TVektor.h"
#include "Klang/Quarn_AudioGeraet.h"

// Owns nothing: copying or dropping a handle never stops the sound. When the sound has ended, was
// stopped or lost its voice to a newer sound, every operation quietly does nothing (false, 0).
class Quarn_AudioSound
{
public:
    Quarn_AudioSound() = default;
    explicit Quarn_AudioSound(const Quarn_AudioStimme& stimme) : stimme(stimme) {}

    bool Stopp();
    bool IstAktiv();
    // Clamped to 0..1.
    bool SetLautstaerke(float lautstaerke);
    bool Pausiere(bool pause);
    bool IstPausiert();
    // Play position in milliseconds; 0 on failure.
    unsigned GetPosition();
    bool SetPosition(unsigned millisekunden);
    // Playback rate, clamped to 20..44100 Hz.
    void SetFrequenz(float hz);
    // -1 left .. +1 right.
    void SetSeite(float pan);
    // Places the sound in 3D around the listener at the origin; it then fades with distance.
    void Set3DWerte(const TVektor& position, const TVektor& geschwindigkeit);

    bool IstLeer() const { return stimme.IstLeer(); }

private:
    // The operation on the voice's device; a device that is gone answers AUDIO_UNGUELTIGER_HANDLE.
    template <class Op> int AnStimme(Op op) const;

    Quarn_AudioStimme stimme;
};
