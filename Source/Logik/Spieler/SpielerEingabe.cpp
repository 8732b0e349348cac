// SpielerEingabe.cpp -- the four input records and the rule that turns a sampled input into a word.
#include "Spieler/SpielerEingabe.h"

namespace Logik
{
SpielerEingabe gSpielerEingabe[SpielerAnzahlMax];

void AktualisiereAktion(int32_t& wort, bool gedrueckt)
{
    if (gedrueckt)
        wort |= (wort & AKTION_GEHALTEN) ? AKTION_GEHALTEN : (AKTION_RUNTER | AKTION_GEHALTEN);
    else if (wort & AKTION_GEHALTEN)
        wort = (wort & ~AKTION_GEHALTEN) | AKTION_HOCH;
}
}
