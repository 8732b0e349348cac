// FilmSkriptFunktionen.cpp -- where the film script interface registers, as the last step of the game's interface.
#include "Skript/SkriptHelfer.h"

namespace Logik
{
// The films' script functions and the enum AnimKurveTyp join here with the film module; until then films
// have no functions of their own to call.
void RegistriereFilmSkriptFunktionen() {}
}
