// ProfilBefehle.h -- the console commands that show and change the current profile.
#pragma once

#include <string>

namespace Logik
{
// "listprofil" [path]: prints the current profile's tree, or the subtree at the one given path.
void Konsolenbefehl_listprofil(const std::string& argumente);
// "setprofil" path [value]: shows one value, or sets it (a number as float, else as text) and saves.
void Konsolenbefehl_setprofil(const std::string& argumente);
// Registers both commands and "resetstats", from the start-up registrations; later calls do nothing. A static initialiser here
// would never run in the game: the linker leaves out a library's file that nothing references.
void RegistriereProfilBefehle();
}
