// Quarn_AudioKanal.h -- a channel group of the audio output: a common volume and stop for its sounds.
#pragma once

class Quarn_AudioGeraet;
struct Quarn_AudioGruppe;

class Quarn_AudioKanal
{
public:
    // Does not own the group: the device frees it when it shuts down.
    Quarn_AudioKanal(Quarn_AudioGeraet* geraet, Quarn_AudioGruppe* gruppe) : geraet(geraet), gruppe(gruppe) {}

    // Refuses volumes outside 0..1 without a log line.
    bool SetLautstaerke(float lautstaerke);
    bool StoppeAlles();

    Quarn_AudioGruppe* GetGruppe() const { return gruppe; }

private:
    Quarn_AudioGeraet* geraet;
    Quarn_AudioGruppe* gruppe;
};
