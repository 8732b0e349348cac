// SpielerEingabe.h -- the per-player input record that objects, modes and the HUD read instead of devices.
#pragma once

#include <cstdint>

#include "Kern/TVektor.h"

namespace Logik
{
// Bits of an action state word. A word is 3 when its input goes on, 4 when it goes off; bits 1 and 4
// last one frame only.
enum AktionsBit : int32_t
{
    AKTION_RUNTER = 1,   // went down this frame
    AKTION_GEHALTEN = 2, // held
    AKTION_HOCH = 4,     // released this frame
};

// Indices of SpielerEingabe::aktionen. 11 to 13 are never set; 14 to 17 only in player 1's record.
enum SpielerAktion : int
{
    SPIELER_SCHUSS = 0,
    SPIELER_WURF = 1,
    SPIELER_WAFFEWEITER = 2,
    SPIELER_WAFFEZURUECK = 3,
    SPIELER_WAFFE1 = 4, // weapon n (1..7) is SPIELER_WAFFE1 + n - 1
    SPIELER_WAFFE7 = 10,
    SPIELER_ABBRUCH = 14,
    SPIELER_LADEN = 15,
    SPIELER_SPEICHERN = 16,
    SPIELER_SCREENSHOT = 17,
    SPIELER_AKTIONEN = 18,
};

struct SpielerEingabe
{
    struct Stick
    {
        float x = 0.0f;
        float y = 0.0f; // positive downwards
    };

    // Mouse player: the cursor in screen pixels (z 0). Pad player: the aim stick's direction, as long as
    // 30 times its larger component.
    TVektor ziel;
    bool zielPerStick = true;
    // Each component in -1..1, 0 inside the dead zone.
    Stick bewegung;
    // Move relative to the view direction; the player object interprets it.
    bool nachBlick = false;
    int32_t aktionen[SPIELER_AKTIONEN] = {};

    bool IstRunter(int aktion) const { return (aktionen[aktion] & AKTION_RUNTER) != 0; }
    bool IstGehalten(int aktion) const { return (aktionen[aktion] & AKTION_GEHALTEN) != 0; }
    bool IstHoch(int aktion) const { return (aktionen[aktion] & AKTION_HOCH) != 0; }
};

// Players 1 to 4 (index 0 to 3), filled once per frame by the controls.
constexpr int SpielerAnzahlMax = 4;
extern SpielerEingabe gSpielerEingabe[SpielerAnzahlMax];

// The update rule of a word whose input is sampled every frame: pressed keeps or starts the hold (3 on
// the first frame), not pressed ends it (4 once).
void AktualisiereAktion(int32_t& wort, bool gedrueckt);
// The start of a frame: the one-frame bits go, the hold stays.
inline void LoescheFlanken(int32_t& wort) { wort &= ~(AKTION_RUNTER | AKTION_HOCH); }
// Someone else took this press (a film skipped by the click): the word reads as up until its input goes off
// and on again. The controls write a word only when its input changes, so the hold does not come back.
inline void VerschluckeDruck(int32_t& wort) { wort &= ~(AKTION_RUNTER | AKTION_GEHALTEN); }
}
