// FilmAnbindung.cpp -- the creatures' way to the films.
#include "Kreaturen/FilmAnbindung.h"

namespace Logik
{
// Passes film signals and variables on through exchangeable functions. Each call first checks that
// its function is set, because calling an empty std::function would throw.
FilmAnbindung gFilmAnbindung;

void SendeFilmSignal(const std::string& signal)
{
    if (!signal.empty() && gFilmAnbindung.sendeSignal)
        gFilmAnbindung.sendeSignal(signal);
}

float LiesFilmVariable(Welt& welt, const std::string& name)
{
    return gFilmAnbindung.liesVariable ? gFilmAnbindung.liesVariable(welt, name) : 0.0f;
}

void SetzeFilmVariable(Welt& welt, const std::string& name, float wert)
{
    if (gFilmAnbindung.setzeVariable)
        gFilmAnbindung.setzeVariable(welt, name, wert);
}
}
