// ModusHilfe.h -- what the arcade and multiplayer modes share: loading their world, mouse aim for every player,
// the pages they show, the picture-effect fade after a pause and the game-over darkening.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Kern/TVektor.h"
#include "Zeichnen/BildEffekt.h"

namespace Logik
{
class BasisObjekt;
class SpielerObjekt;
class Welt;
class ZeichenDurchgang;
}

namespace Spiel
{
class BasisMenu;
class FortsetzungsMarker;
class ModulSteuerung;
class SpielModus;
class SpielerAnzeige;

// The level files of the data folder with the prefix; none when the folder cannot be read.
std::vector<std::string> ListeModusLevel(const std::string& praefix);
// The arcade and multiplayer modes always play with the basic object definitions.
void WaehleBasisDefinitionen();

// Drops the current world, loads the level file of the data folder into a new one and makes it current; resets
// the global films and the game clock. The loader's Quarn_Ausnahme reaches the caller, nothing is left then.
Logik::Welt* LadeModusWelt(const std::string& datei);
// No current world, no global film, the game clock at its start: what a level leaves for the next one.
void SetzeLevelZustandZurueck();
// Clears the current-world pointer when it names the world, and deletes it.
void EntferneModusWelt(Logik::Welt*& welt);
// Player i's character (0..3) in the world, or null.
Logik::SpielerObjekt* ModusSpieler(const Logik::Welt* welt, int i);
// For each of players 1 to 4 steering with the mouse: the aim from screen pixels to an offset from the player.
void ZieleMitMaus(const Logik::Welt& welt, const Logik::ZeichenDurchgang& ansicht);
// Queues every object attached to the dead player for deletion by the world (the signal comes from inside the
// world's object loop, which must not lose an object under its feet).
void VernichteAngehaengte(Logik::Welt& welt, const Logik::BasisObjekt& tot);
// Shows the page through the owner; a missing page is logged with its name. True when shown.
bool ZeigeModusSeite(ModulSteuerung* owner, BasisMenu* seite, const char* modus, const char* welche);
// Activation of a mode whose pause page resumes it: a paused mode resumes, otherwise a world paused by a page
// runs again unless a global film holds it.
void AktiviereModus(SpielModus& modus, Logik::Welt* welt);
// Pausing stops the markers and pauses the world (true: the caller shows its pause page); resuming starts the
// markers, which let the world run again. Nothing without a world.
bool WechslePause(Logik::Welt* welt, FortsetzungsMarker& marker, bool pausiert, bool spielerFarben);
// The end of a multiplayer match's frame while it is active and not over: player 1's cancel key pauses it (or ends
// a pause that found no page to show), and a match whose time is up ends, paused for its result page.
void PauseOderSpielEnde(SpielModus& modus, bool& spielEnde, bool zeitUm);
// The world through the picture effect with the markers' fade in "gParam", the world's films when asked, then
// the markers.
void ZeichneModusWelt(Logik::Welt& welt, FortsetzungsMarker& marker, Logik::BildEffektParameter& parameter,
                      const TVektor& zentrum, float zoom, const char* effekt, bool mitFilmen);
// The displays of players 1..anzahl in their colours.
void ZeichneSpielerAnzeigen(std::array<SpielerAnzeige, 4>& anzeigen, const Logik::Welt& welt, uint32_t anzahl,
                            bool sichtbar);
// Draws what the HUD queued: the application's atlas and the shared fonts.
void ZeichneHudWarteschlangen();
// 1 without markers; after resuming 1 for two seconds, then fading to 0 over the next two.
float MarkerAbblenden(const FortsetzungsMarker& marker);
// The game-over darkening t seconds after the death: "grenzdunkel" from both sides over the screen.
void ZeichneSpielVorbeiDunkel(float t);
// The growth of the game-over texts: sin(3 pi / 2 x s - pi / 2) with s = clamp((t - ab) x 5 / 3, 0, 1).
float WachsKurve(float t, float ab);
}
