// BasisObjektSound.cpp -- an object's sounds, fading with the distance to player 1.
#include <algorithm>
#include <cmath>

#include "Objekte/BasisObjekt.h"
#include "Ton/SoundUntermalung.h"
#include "Welt/Welt.h"

namespace Logik
{
// An object's sounds share one loudness that falls by 0.05 per unit of distance to player 1, so 10
// units give 0.5 and from 20 on both play methods return without starting anything. With no world
// or no player 1 it is a fixed 0.5.
float BasisObjekt::GetSoundLautstaerke() const
{
    const BasisObjekt* spieler1 = welt ? welt->spieler[0] : nullptr;
    if (!spieler1)
        return 0.5f;
    const TVektor d = position - spieler1->GetPosition();
    const float abstand = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return std::max(0.0f, 1.0f - 0.05f * abstand);
}

void BasisObjekt::SpieleSoundEffekt(int soundSlot)
{
    const float lautstaerke = GetSoundLautstaerke();
    if (lautstaerke <= 0.0f)
        return;
    gSoundUntermalung.SpieleAb(soundSlot, lautstaerke, false);
}

void BasisObjekt::SpieleSound(const std::string& datei, unsigned anzahlVarianten, float relLautstaerke)
{
    const float lautstaerke = GetSoundLautstaerke();
    if (lautstaerke <= 0.0f)
        return;
    // Scaled only after the cutoff, so a large factor cannot bring back a sound that is out of
    // range.
    gSoundUntermalung.SpieleSoundVariante(datei, anzahlVarianten, lautstaerke * relLautstaerke, false);
}
}
