// Logik.cpp -- the logic layer's folders and shared globals.
#include "Logik.h"

#include "Schrift/Quarn_Font3D.h"

namespace Logik
{
// Starting values of the shared globals: the data path is relative until Init puts the application
// folder before it, and the fonts are null until ErstelleFonts.
std::string gDatenVerzeichnis = "Daten/";
bool audioBereit = false;

std::shared_ptr<Quarn_Font3D> gSchriftKlein;
std::shared_ptr<Quarn_Font3D> gSchriftMittel;
std::shared_ptr<Quarn_Font3D> gSchriftGross;
std::shared_ptr<Quarn_Font3D> gPartikelSchrift;

std::string GetDatenVerzeichnis() { return "Daten/"; }
std::string GetSprachVerzeichnis() { return "Sprachen"; }
std::string GetSplashDatei() { return "Daten/logo_ferrowind_splash.png"; }
}
