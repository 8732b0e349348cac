// AudioKlang.cpp -- loop mode and release of a loaded sound.
#include "AudioKlang.h"

#include <algorithm>

#include "AudioSystemInnen.h"

int AudioKlang::SetModus(unsigned neu)
{
    if ((neu & AUDIO_MODUS_SCHLEIFE) && (neu & AUDIO_MODUS_SCHLEIFE_AUS))
        return AUDIO_PARAMETER;
    // Setting one loop bit clears the other. A value with neither bit leaves the mode as it was.
    if (neu & AUDIO_MODUS_SCHLEIFE)
        modus = (modus & ~AUDIO_MODUS_SCHLEIFE_AUS) | AUDIO_MODUS_SCHLEIFE;
    else if (neu & AUDIO_MODUS_SCHLEIFE_AUS)
        modus = (modus & ~AUDIO_MODUS_SCHLEIFE) | AUDIO_MODUS_SCHLEIFE_AUS;
    return AUDIO_OK;
}

int AudioKlang::Release()
{
    AudioSystem::Innen& in = system->GetInnen();
    in.Aktiviere();
    // Voices end first, because OpenAL refuses to delete a buffer that is still attached to a
    // source.
    for (auto& slot : in.slots)
        if (slot.belegt && slot.klang == this)
            in.Beende(slot, false);
    if (puffer)
        alDeleteBuffers(1, &puffer);
    // Schliesse deletes every sound still listed, so a stale entry would be freed twice.
    in.klaenge.erase(std::remove(in.klaenge.begin(), in.klaenge.end(), this), in.klaenge.end());
    delete this;
    return AUDIO_OK;
}
