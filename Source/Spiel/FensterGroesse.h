// FensterGroesse.h -- what a window's size from the settings may be: up to the desktop's.
#pragma once

#include <string>

class Quarn_KonsolenVariable;

namespace Spiel
{
// Judges a side of the window from the settings ("displaywidth", "displayheight") against the desktop: 0 takes the
// desktop's, anything else is at most the desktop's side. Without a desktop to ask, only the settings' own range holds.
bool FensterSeitePasst(const Quarn_KonsolenVariable& seite, int wert, std::string* grund);
}
