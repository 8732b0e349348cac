// FilmVerwaltung.h -- the film definitions of one level by name, their generated script module and the segment 'FMVW'.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "Film/FilmDef.h"

class TSpeicher;

namespace Logik
{
class FilmBasis;
class SkriptQuellen;

// One per world, created and destroyed with it. Every step's code becomes a function of one script module
// named "film%03d" (a process-wide count of constructions), compiled once when the definitions are read.
// Films whose name is no script identifier, and films that do not compile on their own, are left out of the
// module with a log line, so the level's other films still get their functions; a left-out film runs without
// functions, one step per frame.
class FilmVerwaltung
{
public:
    static constexpr uint32_t Version = 256;

    // Without a script engine there is no module, and compiling fails with the usual log lines.
    FilmVerwaltung();
    ~FilmVerwaltung();
    FilmVerwaltung(const FilmVerwaltung&) = delete;
    FilmVerwaltung& operator=(const FilmVerwaltung&) = delete;

    // Null for a name no film has (exact match).
    const FilmDef* FindeFilm(const std::string& name) const;
    // In ascending byte order of the names.
    const std::map<std::string, std::unique_ptr<FilmDef>>& GetFilme() const { return filme; }
    const std::string& GetModulName() const { return modulName; }

    // The segment 'FMVW', then ErzeugeSkripte. A repeated name replaces the earlier definition. An empty
    // segment (levels written before films were stored) holds no film.
    void Lade(TSpeicher& speicher);
    void Speichere(TSpeicher& speicher) const;

    // Generates the script text, compiles it and hands every step its functions.
    void ErzeugeSkripte();
    // The text ErzeugeSkripte compiles: per film in name order and per step, "void <film>_Start<i>() {" and
    // "void <film>_BeiSignal<i>(const string signal) {" around the non-empty code.
    std::string ErzeugeSkriptText() const;

    // A new element of the registered class with an empty name below the parent. Throws Quarn_Ausnahme
    // "Unbekannte FilmElement-Klasse \"<name>\"" for a class the factory does not know.
    static FilmBasis* ErstelleFilmElement(const std::string& klasse, FilmBasis* vater);
    // The seven element classes in the film-element factory, and the films' part of the score counter;
    // the first construction calls it, later calls change nothing.
    static void RegistriereElementKlassen();
    // Letters, digits and '_', not beginning with a digit: a film name the generated functions can carry.
    static bool IstBezeichner(const std::string& name);

private:
    // The generated functions of one film.
    static void HaengeFilmAn(SkriptQuellen& text, const FilmDef& film);
    // The text of every film but the left-out ones.
    SkriptQuellen SkriptText(const std::set<std::string>& ausgelassen) const;
    // Compiles the text into the module; false after logging the two lines of a failed build.
    bool Kompiliere(const SkriptQuellen& text) const;
    // Whether the film's functions build in a module of their own.
    bool UebersetztAllein(const FilmDef& film) const;
    void SetzeFunktionen();

    std::map<std::string, std::unique_ptr<FilmDef>> filme;
    std::string modulName;
    bool hatModul = false;
};
}
