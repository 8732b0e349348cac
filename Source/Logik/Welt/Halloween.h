// Halloween.h -- the seasonal event: pumpkin heads, laughter with dark lights, pumpkin mines at free places.
#pragma once

#include <ctime>
#include <functional>
#include <vector>

#include "Kern/TVektor.h"
#include "Kern/TZeit.h"
#include "Objekte/AnimZustand.h"

namespace Logik
{
class BasisObjekt;
class Welt;

// One instance for the program, zeroed at start. The game modes arm it per level and step it per frame.
struct HalloweenZustand
{
    // Counts down while the event is on; negative during and after the laughter.
    TZeit lachZeit;
    TZeit kuerbisZeit;
    bool halloweenAktiv = false;
    // The engine clock's time at which halloweenAktiv was computed.
    TZeit halloweenStand;
    bool kuerbisKoepfeBereit = false;
    AnimZustand kuerbisKopfAnim;
    // By graphic id of the graphics manager's colour atlas: the head's place on a zombie frame, in tiles
    // from the graphic's centre.
    std::vector<TVektor> kopfVersatz;

    // The system time, in seconds; tests put a fixed date here.
    std::function<std::time_t()> systemZeit = [] { return std::time(nullptr); };
    // Makes a pumpkin mine in the world (it registers itself); the caller places it.
    std::function<BasisObjekt*(Welt&)> erzeugeKuerbis;
};

extern HalloweenZustand gHalloween;

// 29 October to 9 November by the local calendar.
bool IstHalloweenZeit();
bool IstHalloweenZeit(std::time_t zeit);
// The season and the option "konfig.hallo"; computed once per engine-clock time. Prepares the pumpkin heads
// the first time it is on.
bool IstHalloween();
// 1 outside the dark phase of the laughter.
float HalloweenLichtFaktor();
// Arms both timers; without pumpkins (the campaign) their timer never runs out in practice.
void HalloweenStarte(bool mitKuerbissen);
// With the world clock's last step, so a paused world stops the timers.
void HalloweenBewege(TZeit schritt);
void BereiteKuerbiskoepfeVor();
}
