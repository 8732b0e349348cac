// FensterGroesse.h -- what a window's size may be: from the smallest the pages are laid out for up to the desktop's.
#pragma once

#include <string>

class Quarn_KonsolenVariable;

namespace Spiel
{
// The smallest window the pages are laid out for.
constexpr int KleinsteFensterBreite = 960, KleinsteFensterHoehe = 540;

// Judges a side of the window from the settings ("displaywidth", "displayheight") against the desktop: 0 takes the
// desktop's, anything else lies between the smallest window (or the desktop's side, where that is smaller) and the
// desktop's side. Without a desktop to ask, only the settings' own range holds.
bool FensterSeitePasst(const Quarn_KonsolenVariable& seite, int wert, std::string* grund);
}
