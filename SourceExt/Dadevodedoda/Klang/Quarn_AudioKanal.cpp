// Quarn_AudioKanal.cpp -- group volume and stop, with the audio output's error lines.
#include "Klang/Quarn_AudioKanal.h"

#include "Klang/Quarn_Audio.h"
#include "Klang/Quarn_AudioGeraet.h"

// Passes a volume or a stop for one group to its device and turns the answer into a bool, logging
// each nonzero code. A null group is refused before the device is called.
bool Quarn_AudioKanal::SetLautstaerke(float lautstaerke)
{
    // The negated range test also refuses NaN, which fails both comparisons.
    if (!(lautstaerke >= 0.0f && lautstaerke <= 1.0f) || !gruppe)
        return false;
    if (int fehler = geraet->SetGruppenLautstaerke(gruppe, lautstaerke))
    {
        Quarn_Audio::LogFehler("!Quarn_AudioKanal::SetLautstaerke(): Setzen der Lautstärke eines Kanals gescheitert.",
                               fehler);
        return false;
    }
    return true;
}

bool Quarn_AudioKanal::StoppeAlles()
{
    if (!gruppe)
        return false;
    if (int fehler = geraet->StoppeGruppe(gruppe))
    {
        Quarn_Audio::LogFehler("!Quarn_AudioKanal::StoppeAlles(): Stoppen aller Sounds des Kanals gescheitert.",
                               fehler);
        return false;
    }
    return true;
}
