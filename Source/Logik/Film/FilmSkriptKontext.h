// FilmSkriptKontext.h -- which module, running film and script context a film script is running for right now.
#pragma once

namespace AngelScript
{
class asIScriptContext;
}

namespace Logik
{
class FilmModul;
class LaufenderFilm;

// Empty except while a film's start or signal function runs. Runs nest (a film script may start another film
// or send signals): each run saves the values it finds and gives them back afterwards. Main thread only.
struct FilmSkriptKontext
{
    static FilmModul* modul;
    static LaufenderFilm* film;
    static AngelScript::asIScriptContext* kontext;

    // Sets the three values for its lifetime.
    class Lauf
    {
    public:
        Lauf(FilmModul* modul, LaufenderFilm* film, AngelScript::asIScriptContext* kontext);
        ~Lauf();
        Lauf(const Lauf&) = delete;
        Lauf& operator=(const Lauf&) = delete;

    private:
        FilmModul* altModul;
        LaufenderFilm* altFilm;
        AngelScript::asIScriptContext* altKontext;
    };
};
}
