// FilmBefehle.h -- the developer console's film commands "filme", "filmvars" and "such".
#pragma once

#include <string>

class TEigenschaften;

namespace Logik
{
// The running films of the global module and of the current world's: name, step, successor, seconds left.
void Konsolenbefehl_filme(const std::string& argumente);
// The film variables of both modules and the values of the current world's first player.
void Konsolenbefehl_filmvars(const std::string& argumente);
// One argument, searched as text (and, when it is a number, as an id) in the current world's films and
// objects; nothing without a world.
void Konsolenbefehl_such(const std::string& argumente);
// One node per line, "<prefix><name> - <type> - <value>" or "<prefix><name>", children indented by two blanks.
void ZeigeEigenschaftenBaum(const TEigenschaften& knoten, const std::string& praefix);
// Registers the three commands; the logic layer's start-up calls it.
void RegistriereFilmBefehle();
}
