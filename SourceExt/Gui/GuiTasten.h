// GuiTasten.h -- the key codes the toolkit gives a meaning; the host maps its input onto them.
#pragma once

namespace Gui
{
// 0..255 carry no meaning of their own and serve as further hotkeys.
enum Taste : int
{
    TASTE_MAUS1 = 256, // primary button: activates what has the focus
    TASTE_MAUS2 = 257, // secondary button: choices step back, sliders step
    TASTE_MAUS3 = 258, // third button: only its held state counts (dragging a scroll area)
    TASTE_SCROLL_HOCH = 259,
    TASTE_SCROLL_RUNTER = 260,
    TASTE_HOCH = 261,
    TASTE_RUNTER = 262,
    TASTE_RECHTS = 263,
    TASTE_LINKS = 264,
    TASTE_BESTAETIGEN = 265,
    TASTE_ZURUECK = 266,
    TASTE_LOESCHEN_VOR = 267,  // the character before the cursor
    TASTE_LOESCHEN_NACH = 268, // the character after the cursor
    TASTE_MODIFIKATOR = 269,   // while held, deleting reaches the start or end of the text
    TASTE_KEINE = 270,         // an unbound hotkey; never delivered
    ANZAHL_TASTEN = 270,
};

// Key states as the surface stores them: a press keeps 3 (pressed and held), a release 4.
constexpr int TASTE_ZUSTAND_GEHALTEN = 2;
}
