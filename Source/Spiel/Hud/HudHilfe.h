// HudHilfe.h -- what the HUD elements share: the "hud" definition, screen size, fades and the setting of fonts.
#pragma once

#include "Kern/TAlphaFarbe.h"
#include "Kern/TZeit.h"

class Quarn_Font3D;

namespace Logik
{
class ObjektDef;
}

namespace Spiel
{
// The definition "hud" of the graphics manager (its default definition when "hud" is missing); an empty
// definition while there is no manager (tools, tests without content). Never null; the manager keeps its
// definitions in place across reloads, so elements may hold the pointer for their whole life.
const Logik::ObjektDef* HudDefinition();

// The share of a duration that has passed, at most 1. A duration of 0 or less has passed at once: the
// layout data decides the durations, and a missing value must not divide by zero.
float Anteil(TZeit vergangen, TZeit dauer);
// The fade step of one frame of dt seconds for a fade over the duration; infinite for a duration of 0 or
// less, so that a fade clamped afterwards jumps to its end.
float BlendSchritt(float dt, TZeit dauer);
// NaN gives 0.
float Klemme01(float wert);

// The screen in pixels.
float BildschirmBreite();
float BildschirmHoehe();

// The frame counter at the top in the middle, which the application writes while `zeigefps` is set: its top edge,
// half the width it may take (a rate of three digits and two decimals), and its lower edge (0 while it is off). What
// the HUD shows at the top in the middle keeps below it.
inline constexpr float ZaehlerOben = 1.0f;
inline constexpr float ZaehlerHalbeBreite = 50.0f;
float ZaehlerUnterkante();

// Writes of a shared font at a size in pixels (its glyphs scaled from its line height), in a colour and
// with an alignment (Quarn_Font3D::Ausrichtung); the rotation is cleared.
void StelleSchrift(Quarn_Font3D& schrift, float groesse, const TAlphaFarbe& farbe, int ausrichtungH, int ausrichtungV);

// Tells the films where the HUD of a single player stands (Logik::gHudBereiche): player 1's display, the score
// with the money, and the frame counter while it is on. Their panels keep clear of it.
void VerbindeHudMitFilmen();

// Writes the text at the font's size and alignment in its colour over a dark rim of `rand` pixels (eight dark
// copies around it): a name over the world stays legible on light ground, in fire and lightning alike.
void SchreibeMitRand(Quarn_Font3D& schrift, float x, float y, const char* text, float rand);
}
