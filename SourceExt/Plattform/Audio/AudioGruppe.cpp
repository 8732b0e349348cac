// AudioGruppe.cpp -- group volume and stop over the voices of the pool.
#include "AudioGruppe.h"

#include <cmath>

#include "AudioSystemInnen.h"

int AudioGruppe::SetLautstaerke(float wert)
{
    // Negating the comparison also rejects NaN, which fails every ordering, and isfinite removes
    // infinity.
    if (!(wert >= 0.0f) || !std::isfinite(wert))
        return AUDIO_PARAMETER;
    AudioSystem::Innen& in = system->GetInnen();
    in.Aktiviere();
    lautstaerke = wert;
    if (master)
    {
        alListenerf(AL_GAIN, wert);
        return AUDIO_OK;
    }
    // A source keeps its gain until it is set again, so voices already playing are updated here
    // one by one.
    for (auto& slot : in.slots)
        if (slot.belegt && slot.gruppe == this)
            in.SetzeVerstaerkung(slot);
    return AUDIO_OK;
}

int AudioGruppe::Stopp()
{
    AudioSystem::Innen& in = system->GetInnen();
    in.Aktiviere();
    for (auto& slot : in.slots)
        if (slot.belegt && (master || slot.gruppe == this))
            in.Beende(slot, false);
    return AUDIO_OK;
}
