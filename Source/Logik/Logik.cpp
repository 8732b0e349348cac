// Logik.cpp -- the logic layer's folders.
#include "Logik.h"

namespace Logik
{
std::string gDatenVerzeichnis = "Daten/";

std::string GetDatenVerzeichnis() { return "Daten/"; }
std::string GetSprachVerzeichnis() { return "Sprachen"; }
std::string GetSplashDatei() { return "Daten/logo_ferrowind_splash.png"; }
}
