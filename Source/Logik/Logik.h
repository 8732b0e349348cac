// Logik.h -- the logic layer's folders: where data, translations and the splash picture are found.
#pragma once

#include <string>

namespace Logik
{
// The application folder followed by "Daten/"; every data file of the game lies below it. Set at the
// logic layer's start-up; tests point it at their own fixtures.
extern std::string gDatenVerzeichnis;

std::string GetDatenVerzeichnis();
std::string GetSprachVerzeichnis();
std::string GetSplashDatei();
}
