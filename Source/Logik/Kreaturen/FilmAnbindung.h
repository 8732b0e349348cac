// FilmAnbindung.h -- what creatures need of the films: sending a film signal, and the float variables of a world's
// film module.
#pragma once

#include <functional>
#include <string>

namespace Logik
{
class Welt;

// The cutscene module plugs itself in here when it starts; until then signals reach nobody and variables read 0
// and keep nothing. Tests put recorders in.
struct FilmAnbindung
{
    // To every running film of the current world's film module, then of the global one.
    std::function<void(const std::string& signal)> sendeSignal;
    // A float variable of the world's own film module; 0 when missing.
    std::function<float(Welt& welt, const std::string& name)> liesVariable;
    std::function<void(Welt& welt, const std::string& name, float wert)> setzeVariable;
};
extern FilmAnbindung gFilmAnbindung;

// Nothing for an empty name.
void SendeFilmSignal(const std::string& signal);
float LiesFilmVariable(Welt& welt, const std::string& name);
void SetzeFilmVariable(Welt& welt, const std::string& name, float wert);
}
