// Quarn_AudioSample.h -- a loaded sound of the audio output's sample table.
#pragma once

#include <cstdint>

#include "Klang/Quarn_AudioSound.h"

class Quarn_AudioGeraet;
struct Quarn_AudioKlang;
class Quarn_AudioKanal;

class Quarn_AudioSample
{
public:
    explicit Quarn_AudioSample(Quarn_AudioGeraet* geraet) : geraet(geraet) {}
    // Frees the sound; its playing sounds stop.
    ~Quarn_AudioSample();
    Quarn_AudioSample(const Quarn_AudioSample&) = delete;
    Quarn_AudioSample& operator=(const Quarn_AudioSample&) = delete;

    // Plays the sound in a channel group. It starts paused and becomes audible only once it is in its
    // group and at its volume; a volume of 1 or more leaves it at full volume. An empty handle on failure.
    Quarn_AudioSound SpieleAb(Quarn_AudioKanal* kanal, float lautstaerke);
    // Makes the sound loop from now on; the flag is not looked at.
    bool SetWiederholen(bool wiederholen = true);

    void SetKlang(Quarn_AudioKlang* neu)
    {
        klang = neu;
        geladen = neu != nullptr;
    }
    bool IstGeladen() const { return geladen; }
    // What the loaded sound holds in memory, as its device says.
    uint64_t GetBytes() const { return bytes; }
    void SetBytes(uint64_t neu) { bytes = neu; }

private:
    Quarn_AudioGeraet* geraet;
    Quarn_AudioKlang* klang = nullptr;
    bool geladen = false;
    uint64_t bytes = 0;
};
