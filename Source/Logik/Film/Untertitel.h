// Untertitel.h -- spoken lines with subtitle panel and speaker portrait, and tutorial panels, built from film elements.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Logik
{
// A rectangle of the screen in pixels, y down.
struct BildBereich
{
    float links, oben, rechts, unten;
};
// Where the game's HUD stands on a screen of that size: the panels of spoken lines and tutorials keep clear of it
// (a subtitle stands above the weapon bar, a tutorial beside the score). The game sets it at its start
// (Spiel::RegistriereStart); unset, the panels stand where their fixed layout puts them.
extern std::function<std::vector<BildBereich>(float breite, float hoehe)> gHudBereiche;

// The elements of a spoken line ("unbla", "blaA" to "blaJ", "untitel", "untitext", "unsprecher"), in the
// current world's film module and then in the global one.
void EntferneUntertitel();
// The visual part of a spoken line: panel, text and (with a speaker) portrait, invisible for `start` seconds,
// then 0.5 s fading in, staying, and faded out `dauer` seconds after it began to appear. The panel stands near the
// picture's lower edge, lifted above the HUD where it would cover it.
void ZeigeUntertitel(const std::string& sprecher, const std::string& text, float start, float dauer);

// The script functions; both act on the film whose script runs and do nothing outside one.
namespace FilmSkript
{
// Removes the previous line, waits start + dauer seconds, plays "Sprache/<key>.ogg" for a "TXT_" key (the key
// without "TXT_" in lower case; the file argument is not used) and shows the subtitle unless the profile
// option "konfig.utitel" is off.
void NeueSprache(float start, float dauer, const std::string& sprecher, const std::string& sprachDatei,
                 const std::string& text);
// A panel with a picture and a text that fades in and out over `dauer` seconds, unless "konfig.tut" is off. It
// stands near the picture's upper edge, moved beside the HUD where it would cover it.
void NeuesTutorial(float dauer, const std::string& text, const std::string& bildDatei);
}
}
