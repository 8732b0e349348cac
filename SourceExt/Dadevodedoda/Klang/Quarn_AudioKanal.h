// Quarn_AudioKanal.h -- a channel group of the audio output: a common volume and stop for its sounds.
#pragma once

class AudioSystem;
class AudioGruppe;

class Quarn_AudioKanal
{
public:
    // Does not own the group: the audio system frees it when it shuts down.
    Quarn_AudioKanal(AudioSystem* system, AudioGruppe* gruppe) : system(system), gruppe(gruppe) {}

    // Refuses volumes outside 0..1 without a log line.
    bool SetLautstaerke(float lautstaerke);
    bool StoppeAlles();

    AudioGruppe* GetGruppe() const { return gruppe; }

private:
    AudioSystem* system;
    AudioGruppe* gruppe;
};
