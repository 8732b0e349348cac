// FilmModul.h -- a module of running films on a clock: the films, their element tree, animations and variables.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Film/FilmBasis.h"
#include "Film/FilmParamAnimBasis.h"
#include "Film/LaufenderFilm.h"
#include "Speicher/TEigenschaften.h"

class Quarn_Zeit;
class TSpeicher;

namespace Logik
{
class FilmDef;
class FilmVerwaltung;
class SkriptTor;

// The root of its element tree. The global module (gFilmModul) runs on the game clock and outlives worlds:
// exclusive films run there, and only it draws the letterbox bars and the click hint and takes clicks. Every
// world owns one more on its world clock, saved with the world.
//
// What game modes call, once per frame: Bewege (the global module with whether clicks are allowed), then
// ZeichneAlles after the world; while a click film runs (HatKlickFilm) or the world is paused, the choice
// cursor (SetAuswahlCursor) and SendeKlick. A film is started by name through Logik::Welt::StarteFilm
// (exclusive: in the global module); LaeuftFilm tells whether any runs. Zuruecksetzen at every level start.
//
// Scripts run from inside the module's own loops (a step may start films, send signals, create and destroy
// elements): the loops go by index and read the counts afresh, and nothing is held across a script run that
// a script could destroy.
class FilmModul : public FilmBasis
{
public:
    static constexpr uint32_t Version = 256;

    explicit FilmModul(Quarn_Zeit& uhr);
    ~FilmModul() override;

    // Appends a film at the step and enters that step at once; then every animation is applied once.
    LaufenderFilm* StarteFilm(const FilmDef& film, uint32_t startSchritt);
    // To every running film in list order.
    void SendeSignal(const std::string& signal);
    // 0 the left, 1 the right click: a click film gets "lm"/"rm" and then "el"/"er" with the cursor's third
    // ("l", "m" or "r"); any other film is stopped with its elements.
    void SendeKlick(int knopf);
    // The per-frame update: films, animations, elements, leftovers, the fades.
    void Bewege(bool klicksErlaubt);
    // As the root of its element tree the module has no update of its own.
    void Bewege() override {}
    void Zeichne(const TVektor& position, float rotation, const TVektor& skalierung) override;
    // On the back buffer over the whole screen.
    void ZeichneAlles();
    // Stops every film, destroys every element and animation and empties the variables.
    void Zuruecksetzen();

    // The segment 'FMDL'. Running films are found by name among the definitions; an unknown name throws
    // Quarn_Ausnahme "Unbekannter Film \"<name>\" im Spielstand". A segment without content (written before
    // films were stored) is an empty state.
    void LadeZustand(TSpeicher& speicher, const FilmVerwaltung& filme);
    void SpeichereZustand(TSpeicher& speicher) const;

    // The running film of that number (LaufenderFilm::nummer); null when it has ended.
    LaufenderFilm* FindeFilm(uint64_t nummer) const;
    // Depth-first, the start element (null: the module) first; null when no element has the name.
    FilmBasis* FindeElement(const std::string& name, FilmBasis* start = nullptr);
    // Destroys an element of this module with its subtree; its animations and those of its descendants go
    // with it. The module itself is never destroyed this way.
    void VernichteElement(FilmBasis* element);
    // Takes an element out of every running film's list; every element's destructor calls it.
    void VergissElement(const FilmBasis* element);
    void LoescheAnims(const std::string& name);
    // The animation of exactly that name that ends last (the first on equal ends); null when there is none.
    FilmParamAnimBasis* FindeNeuesteAnim(const std::string& name) const;
    void AddAnim(std::unique_ptr<FilmParamAnimBasis> anim);
    // Stops the running films of these definitions with their elements (the definitions are going away).
    void BeendeFilmeVon(const FilmVerwaltung& filme);

    bool LaeuftFilm() const { return !filme.empty(); }
    // The gate its films' runs pass: a world's module has its world's; the global module none, its films' runs are
    // the playing level's (aktuelleWelt).
    SkriptTor* skriptTor = nullptr;
    // Whether a running film takes clicks as signals: then the game mode feeds it the cursor and clicks.
    bool HatKlickFilm() const;
    // x from -1 (left) to 1 (right). Only x chooses; y is taken and not kept.
    void SetAuswahlCursor(float x, float y);
    float GetAuswahlX() const { return auswahlX; }
    bool IstGlobal() const;

    Quarn_Zeit& GetUhr() const { return uhr; }
    TEigenschaften& GetVariablen() { return variablen; }
    const TEigenschaften& GetVariablen() const { return variablen; }
    const std::vector<std::unique_ptr<LaufenderFilm>>& GetLaufendeFilme() const { return filme; }
    const std::vector<std::unique_ptr<FilmParamAnimBasis>>& GetAnims() const { return anims; }
    float GetFilmBlende() const { return filmBlende; }
    float GetKlickHinweis() const { return klickHinweis; }

private:
    // Destroys the film's elements and then its record.
    void BeendeFilm(LaufenderFilm* film);
    // Every element; with mitAnims through VernichteElement, which takes their animations along.
    void VernichteKinder(bool mitAnims);
    void BewegeElemente(FilmBasis& element);
    void ZeichneBalkenUndHinweis();

    Quarn_Zeit& uhr;
    std::vector<std::unique_ptr<LaufenderFilm>> filme;
    std::vector<std::unique_ptr<FilmParamAnimBasis>> anims;
    TEigenschaften variablen;
    float filmBlende = 0.0f;
    float auswahlX = 0.0f;
    float klickHinweis = 0.0f;
};

// The global film module: made by the logic layer's start-up on the game clock, null before and after.
extern FilmModul* gFilmModul;
}
