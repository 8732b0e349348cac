// LaufenderFilm.h -- one playing instance of a film inside a film module: its step, successor and due time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Kern/TZeit.h"

class TSpeicher;

namespace AngelScript
{
class asIScriptFunction;
}

namespace Logik
{
class FilmBasis;
class FilmDef;
class FilmModul;
class SkriptTor;

// Owned by its module. At most one step is entered per update; a step whose script sets no wait lets the
// next one run in the following frame. Scripts move the due time (Warte, animations) and the successor
// (SetNachfolger, WechsleZu). Its steps and signals pass the gate of the level's runs (SkriptTor): a step that must
// wait holds the film where it is until its turn, in a later frame, and is entered then only if the film is still
// there; a signal that must wait reaches the film as it stands when its turn comes.
class LaufenderFilm
{
public:
    static constexpr uint32_t Version = 257;

    // Step and successor the start step, due 100 s before the clock's zero: the first update enters it.
    LaufenderFilm(FilmModul& modul, const FilmDef& film, uint32_t startSchritt);

    // False once the film has stepped past its last step.
    bool Bewege();
    // Enters the next step and runs its start function, now; false past the last step.
    bool BetritSchritt();
    // Runs the current step's signal function with the text; nothing when the step is out of range.
    void SendeSignal(const std::string& signal);

    // The segment 'FZST' (version 256 is read too). Elements are found by name in the module's tree, which
    // is read before; names that are not found are skipped.
    void Lade(TSpeicher& speicher);
    void Speichere(TSpeicher& speicher) const;

    // The current step's signal code, empty when the step is out of range.
    const std::string& GetSignalCode() const;
    uint32_t AnzahlSchritte() const;

    FilmModul* modul;
    const FilmDef* film;
    uint32_t schritt;
    uint32_t naechster;
    TZeit faellig;
    // The top-level elements the film created; destroyed when it ends.
    std::vector<FilmBasis*> elemente;
    // Tells the film apart from every other of the process (FilmModul::FindeFilm).
    const uint64_t nummer;

private:
    // Runs a step function with the film script context set; failures are logged, aborts count as success.
    void FuehreAus(AngelScript::asIScriptFunction* funktion, const std::string* signal);
    // The gate its runs pass: its module's world's; for the global module's, the playing level's. Null without a
    // level (tools, a film outside any): its runs are made at once.
    SkriptTor* Tor() const;

    // Expires with the film: a run of it that waits asks whether it is still there.
    const std::shared_ptr<LaufenderFilm*> marke = std::make_shared<LaufenderFilm*>(this);
};
}
