// MenuAnimation.h -- the timing and tiling arithmetic of the menu look, apart from any drawing.
#pragma once

#include <cstdint>

#include "Kern/TZeit.h"

namespace Gui
{
class Basis;
class Oberflaeche;
}

namespace Spiel::MenuAnimation
{
// The strength of the focus marks: two quick flickers within 0.3 s of gaining the focus, then steady; after
// losing it a bouncing fade-out over 0.3 s. The same with the times and flag of a check mark or a table line
// (dauer 0.2 s for those).
float Hervorhebung(TZeit jetzt, TZeit gewonnen, TZeit verloren, bool an, float dauer = 0.3f);
// Without flicker: a plain rise while on and a plain fade-out (sliders).
float SanfteHervorhebung(TZeit jetzt, TZeit gewonnen, TZeit verloren, bool an);

// How a strip of length `laenge` is cut from caps of natural lengths a and e and a repeated middle m:
// n middle pieces and the factor every piece is stretched by so the pieces fill the length exactly.
struct Teilung
{
    int mitte = 0;
    float faktor = 1.0f;
};
Teilung TeileLeiste(float laenge, float a, float m, float e);

// 1 while the element (and everything above it) has been shown for a transition length, or while less than
// that has passed since it was hidden after being shown that long; 0 otherwise.
float Sichtbarkeit(const Gui::Basis& element, TZeit jetzt);
// The theme's transition length as seen from the element, 0.2 s by default.
float WechselDauer(const Gui::Basis& element);

// The GUI's overall opacity from its pages: a closing page fades it out over one transition length, a newly
// shown one fades it in over the next.
float Deckkraft(const Gui::Oberflaeche& oberflaeche, TZeit jetzt);

// The idle glow, g seconds after its start: strength rising over 3 s and falling to 0 within 0.5 s.
float GlanzStaerke(float g);
// The glow's effect parameters (x, y, opacity) for glow age g, clock time t and GUI opacity m.
struct GlanzParameter
{
    float x = 0.0f, y = 0.0f, deckkraft = 0.0f;
};
GlanzParameter Glanz(float g, float t, float m);
// The next glow starts 13 to 22 s after `ab`, by one random number 0..32767.
TZeit NaechsterGlanz(TZeit ab, uint32_t zufall);
}
