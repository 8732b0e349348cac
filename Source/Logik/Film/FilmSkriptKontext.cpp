// FilmSkriptKontext.cpp -- the film script context, saved and restored around every film script run.
#include "Film/FilmSkriptKontext.h"

namespace Logik
{
FilmModul* FilmSkriptKontext::modul = nullptr;
LaufenderFilm* FilmSkriptKontext::film = nullptr;
AngelScript::asIScriptContext* FilmSkriptKontext::kontext = nullptr;

FilmSkriptKontext::Lauf::Lauf(FilmModul* m, LaufenderFilm* f, AngelScript::asIScriptContext* k)
    : altModul(modul), altFilm(film), altKontext(kontext)
{
    modul = m;
    film = f;
    kontext = k;
}

FilmSkriptKontext::Lauf::~Lauf()
{
    modul = altModul;
    film = altFilm;
    kontext = altKontext;
}
}
